#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "data_files.h"
#include "platform/display/bmp.h"

namespace datatest {
namespace {

Picture Load(const std::string& name) {
  Picture picture;
  const std::vector<uint8_t> bytes = ReadDataFile("bmp/" + name);
  EXPECT_TRUE(DecodeBmp24(bytes, picture)) << name << " is missing or not a 24-bit BMP";
  if (!bytes.empty()) {
    EXPECT_EQ(U32(bytes, 2), bytes.size()) << name << ": the header's file size";
    EXPECT_EQ(U32(bytes, 34), bytes.size() - U32(bytes, 10)) << name << ": the header's image size";
  }
  return picture;
}

// Pixels of a rectangle that are not the transparent black.
int Ink(const Picture& p, int left, int top, int right, int bottom) {
  int count = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) count += !p.At(x, y).Black();
  return count;
}

float MeanLuminance(const Picture& p, int left, int top, int right, int bottom) {
  float sum = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) sum += p.At(x, y).Luminance();
  return sum / float((right - left) * (bottom - top));
}

struct Size {
  const char* name;
  int width, height;
};

void PrintTo(const Size& s, std::ostream* out) { *out << s.name; }

class PictureSize : public testing::TestWithParam<Size> {};

TEST_P(PictureSize, HasItsLayout) {
  const Picture picture = Load(GetParam().name);
  EXPECT_EQ(picture.width, GetParam().width);
  EXPECT_EQ(picture.height, GetParam().height);
}

TEST_P(PictureSize, ReadsTheSameThroughTheEngineDecoder) {
  const Picture picture = Load(GetParam().name);
  const std::vector<uint8_t> bytes = ReadDataFile(std::string("bmp/") + GetParam().name);
  platform::DecodedBitmap decoded;
  ASSERT_TRUE(platform::DecodeBmp(bytes.data(), bytes.size(), decoded));
  ASSERT_EQ(decoded.width, picture.width);
  ASSERT_EQ(decoded.height, picture.height);
  for (size_t i = 0; i < picture.pixels.size(); ++i) {
    const Rgb8& p = picture.pixels[i];
    ASSERT_EQ(decoded.pixels[i], uint32_t(p.r) << 16 | uint32_t(p.g) << 8 | p.b) << "pixel " << i;
  }
}

std::string FileLabel(const testing::TestParamInfo<Size>& info) {
  std::string label;
  for (const char* c = info.param.name; *c && *c != '.'; ++c) label += *c;
  return label;
}

INSTANTIATE_TEST_SUITE_P(Pictures, PictureSize,
                         testing::Values(Size{"LOADING.BMP", 368, 60}, Size{"TITLE.BMP", 640, 480},
                                         Size{"number.BMP", 160, 32}, Size{"MASK.BMP", 640, 48}),
                         FileLabel);

// Textures: square sides that are powers of two, as texture loaders want.
INSTANTIATE_TEST_SUITE_P(Textures, PictureSize,
                         testing::Values(Size{"enemy0.BMP", 64, 64}, Size{"enemy1.BMP", 64, 64},
                                         Size{"enemy2.BMP", 64, 64}, Size{"enemy3.BMP", 64, 64},
                                         Size{"boss.BMP", 128, 128}, Size{"bomb.BMP", 32, 32}),
                         FileLabel);

TEST(FadeMask, TilesGrowFromSparseToFullAndNest) {
  const Picture mask = Load("MASK.BMP");
  ASSERT_EQ(mask.width, 640);
  const int tileArea = 64 * 48;
  int previous = 0;
  for (int tile = 0; tile < 10; ++tile) {
    const int covered = Ink(mask, tile * 64, 0, tile * 64 + 64, 48);
    EXPECT_GT(covered, previous) << "tile " << tile;
    previous = covered;
    if (tile == 0) {
      EXPECT_LT(covered, tileArea / 5);
      continue;
    }
    // A pixel covered by one tile stays covered in the next, so piled-up tiles darken evenly.
    for (int y = 0; y < 48; ++y) {
      for (int x = 0; x < 64; ++x) {
        if (!mask.At((tile - 1) * 64 + x, y).Black()) {
          ASSERT_FALSE(mask.At(tile * 64 + x, y).Black())
              << "tile " << tile << " at " << x << "," << y;
        }
      }
    }
  }
  EXPECT_EQ(previous, tileArea) << "the last tile covers everything";
}

TEST(FadeMask, CoveredPixelsSurviveSixteenBitKeying) {
  const Picture mask = Load("MASK.BMP");
  for (const Rgb8& pixel : mask.pixels) {
    if (!pixel.Black()) {
      ASSERT_TRUE(pixel.Visible565());
    }
  }
}

TEST(NumberPicture, DigitsFillTheirOwnCells) {
  const Picture numbers = Load("number.BMP");
  ASSERT_EQ(numbers.width, 160);
  std::set<std::vector<bool>> shapes;
  for (int d = 0; d < 10; ++d) {
    EXPECT_GT(Ink(numbers, 16 * d + 1, 1, 16 * d + 15, 15), 40) << "digit " << d;
    // The cell's outermost columns stay clear, so neighbouring digits never touch.
    EXPECT_EQ(Ink(numbers, 16 * d, 0, 16 * d + 1, 16), 0) << "digit " << d;
    std::vector<bool> shape;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) shape.push_back(numbers.At(16 * d + x, y).Luminance() > 0.5f);
    shapes.insert(shape);
  }
  EXPECT_EQ(shapes.size(), 10u) << "every digit has a shape of its own";
}

TEST(NumberPicture, StageLabelSitsBelowTheDigits) {
  const Picture numbers = Load("number.BMP");
  ASSERT_EQ(numbers.height, 32);
  EXPECT_GT(Ink(numbers, 0, 16, 80, 32), 5 * 40);
  EXPECT_EQ(Ink(numbers, 80, 16, 160, 32), 0) << "nothing beside the label";
}

TEST(TitlePicture, KeepsTheMenuAreaCalmUnderABrightLogo) {
  const Picture title = Load("TITLE.BMP");
  ASSERT_EQ(title.width, 640);
  const float menu = MeanLuminance(title, 250, 280, 420, 385);
  EXPECT_LT(menu, 0.12f) << "white and yellow menu text must stand out";
  EXPECT_GT(MeanLuminance(title, 40, 90, 600, 180), 3 * menu) << "the logo";
}

// The full-screen pictures hold only colours that a 5-6-5 display keeps exactly, so their
// gradients show dithered, as painted, rather than banded by the display's conversion.
TEST(FullScreenPictures, HoldOnlySixteenBitColours) {
  for (const char* name : {"TITLE.BMP", "LOADING.BMP"}) {
    const Picture picture = Load(name);
    for (const Rgb8& p : picture.pixels) {
      const auto expand5 = [](int v) { return (v >> 3) * 255 / 31; };
      const auto expand6 = [](int v) { return (v >> 2) * 255 / 63; };
      ASSERT_LE(std::abs(p.r - expand5(p.r)), 1) << name;
      ASSERT_LE(std::abs(p.g - expand6(p.g)), 1) << name;
      ASSERT_LE(std::abs(p.b - expand5(p.b)), 1) << name;
    }
  }
}

TEST(LoadingPicture, ShowsABannerAcrossItsWholeRectangle) {
  const Picture loading = Load("LOADING.BMP");
  ASSERT_EQ(loading.width, 368);
  EXPECT_GT(Ink(loading, 0, 0, 368, 60), 368 * 60 * 9 / 10);
  EXPECT_GT(MeanLuminance(loading, 60, 10, 308, 36), 0.2f) << "the lettering";
}

}  // namespace
}  // namespace datatest
