#include <gtest/gtest.h>

#include "canvas.h"
#include "platform/gdi/pixel_codec.h"
#include "tests/support/contract.h"

using gdi::Rgb;

struct RoundTrip {
  const char* name;
  platform::PixelFormat format;
  gdi::Color in;
  gdi::Color out;
};

void PrintTo(const RoundTrip& c, std::ostream* os) { *os << c.name; }

class PixelRoundTrip : public testing::TestWithParam<RoundTrip> {};

TEST_P(PixelRoundTrip, ReadsBackTheStoredColour) {
  const RoundTrip& c = GetParam();
  Canvas canvas(4, 3, c.format);
  EXPECT_EQ(gdi::SetPixel(canvas.context, 2, 1, c.in), c.out);
  EXPECT_EQ(canvas.At(2, 1), c.out);
  EXPECT_EQ(canvas.At(1, 1), 0u);
  EXPECT_TRUE(canvas.GuardsIntact());
}

INSTANTIATE_TEST_SUITE_P(
    Formats, PixelRoundTrip,
    testing::Values(
        RoundTrip{"yellow565", platform::kFormat565, Rgb(255, 255, 0), Rgb(255, 255, 0)},
        RoundTrip{"white565", platform::kFormat565, 0xFFFFFF, 0xFFFFFF},
        // 5 and 6 bits widened by repeating their top bits
        RoundTrip{"mixed565", platform::kFormat565, Rgb(100, 150, 200), Rgb(99, 150, 206)},
        RoundTrip{"mixed555", platform::kFormat555, Rgb(100, 150, 200), Rgb(99, 148, 206)},
        RoundTrip{"mixed24", platform::kFormat888, Rgb(100, 150, 200), Rgb(100, 150, 200)},
        RoundTrip{"mixed32", platform::kFormat8888, Rgb(1, 2, 3), Rgb(1, 2, 3)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Pixels, RawLayoutFollowsTheMasks) {
  Canvas canvas(2, 1);
  gdi::SetPixel(canvas.context, 0, 0, Rgb(255, 0, 0));
  gdi::SetPixel(canvas.context, 1, 0, Rgb(0, 0, 255));
  EXPECT_EQ(canvas.buffer.Row16(0)[0], 0xF800);
  EXPECT_EQ(canvas.buffer.Row16(0)[1], 0x001F);
}

TEST(Pixels, PointsOutsideAreInvalidAndUntouched) {
  Canvas canvas(4, 4);
  for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {4, 0}, {0, 4}, {1 << 30, 1 << 30}}) {
    EXPECT_EQ(canvas.At(x, y), gdi::kInvalidColor);
    EXPECT_EQ(gdi::SetPixel(canvas.context, x, y, 0xFFFFFF), gdi::kInvalidColor);
  }
  EXPECT_EQ(canvas.Count(0), 16);
  EXPECT_TRUE(canvas.GuardsIntact());
}

TEST(Pixels, ContextWithoutMemoryReadsInvalid) {
  gdi::Context* context = gdi::OpenContext(platform::PixelBuffer{});
  EXPECT_EQ(gdi::GetPixel(context, 0, 0), gdi::kInvalidColor);
  gdi::DrawRectangle(context, {0, 0, 10, 10});  // must not crash
  gdi::CloseContext(context);
}

TEST(Pixels, InvertFlipsColourBitsAndTwiceRestores) {
  Canvas canvas(8, 8, platform::kFormat555);
  gdi::SetPixel(canvas.context, 3, 3, Rgb(255, 0, 0));
  gdi::InvertRect(canvas.context, {2, 2, 6, 6});
  EXPECT_EQ(canvas.At(3, 3), Rgb(0, 255, 255));
  EXPECT_EQ(canvas.At(2, 2), 0xFFFFFFu);
  EXPECT_EQ(canvas.At(6, 6), 0u);
  EXPECT_EQ(canvas.buffer.Row16(2)[2] & 0x8000, 0);  // the unused top bit stays clear
  gdi::InvertRect(canvas.context, {-5, -5, 100, 100});
  gdi::InvertRect(canvas.context, {-5, -5, 100, 100});
  gdi::InvertRect(canvas.context, {2, 2, 6, 6});
  EXPECT_EQ(canvas.At(3, 3), Rgb(255, 0, 0));
  EXPECT_EQ(canvas.Count(0), 63);
  EXPECT_TRUE(canvas.GuardsIntact());
}

TEST(PixelsDeathTest, RawAccessOutsideTheBufferBreaksTheContract) {
  Canvas canvas(4, 3);
  const gdi::PixelCodec codec(canvas.buffer);
  const uint8_t coverage[3] = {255, 255, 255};
  const gdi::PixelCodec::Ink ink = codec.MakeInk(0xFFFFFF);
  EXPECT_CONTRACT_BROKEN(codec.Load(4, 0));
  EXPECT_CONTRACT_BROKEN(codec.Store(0, -1, 0));
  EXPECT_CONTRACT_BROKEN(codec.BlendRow(2, 2, coverage, 3, ink));
}
