#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/display/bmp.h"

namespace {

namespace fs = std::filesystem;
const fs::path kSuite = fs::path(SKYFANG_TEST_DATA) / "bmpsuite";

std::vector<uint8_t> ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Binary PPM (P6, maxval 255) as 0x00RRGGBB pixels.
platform::DecodedBitmap ReadPpm(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int max = 0;
  platform::DecodedBitmap ppm;
  in >> magic >> ppm.width >> ppm.height >> max;
  in.get();
  for (int i = 0; i < ppm.width * ppm.height; ++i) {
    uint8_t rgb[3];
    in.read(reinterpret_cast<char*>(rgb), 3);
    ppm.pixels.push_back(uint32_t(rgb[0]) << 16 | rgb[1] << 8 | rgb[2]);
  }
  return ppm;
}

std::vector<std::string> FilesIn(const char* folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(kSuite / folder))
    names.push_back(entry.path().stem().string());
  return names;
}

// Channels of 16-bit sources are widened from 5 or 6 bits; the reference
// decoder may round one step differently.
bool Close(uint32_t a, uint32_t b, int tolerance) {
  for (int shift : {0, 8, 16}) {
    int d = int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF);
    if (std::abs(d) > tolerance) return false;
  }
  return true;
}

// Test names allow letters, digits and underscores only.
std::string TestName(std::string name) {
  for (char& c : name)
    if (!isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

class GoodBmp : public testing::TestWithParam<std::string> {};

TEST_P(GoodBmp, MatchesReferencePicture) {
  const std::string name = GetParam();
  const auto bytes = ReadAll(kSuite / "g" / (name + ".bmp"));
  const auto want = ReadPpm(kSuite / "ref" / (name + ".ppm"));
  platform::DecodedBitmap got;
  ASSERT_TRUE(platform::DecodeBmp(bytes.data(), bytes.size(), got));
  ASSERT_EQ(got.width, want.width);
  ASSERT_EQ(got.height, want.height);
  ASSERT_EQ(got.pixels.size(), want.pixels.size());
  const int tolerance = name.rfind("rgb16", 0) == 0 ? 1 : 0;
  for (size_t i = 0; i < want.pixels.size(); ++i)
    ASSERT_TRUE(Close(got.pixels[i], want.pixels[i], tolerance))
        << name << " pixel " << i % want.width << "," << i / want.width << ": got " << std::hex
        << got.pixels[i] << " want " << want.pixels[i];
}

INSTANTIATE_TEST_SUITE_P(Suite, GoodBmp, testing::ValuesIn(FilesIn("g")),
                         [](const auto& info) { return TestName(info.param); });

// Bad and questionable files: each is refused, or read into a picture whose
// size agrees with its pixels. Every file sits in a buffer of exactly its own
// size, so a read past the end shows under the address sanitizer.
class OddBmp : public testing::TestWithParam<std::string> {};

TEST_P(OddBmp, RefusedOrReadSafely) {
  const auto bytes = ReadAll(kSuite / GetParam());
  platform::DecodedBitmap got;
  if (platform::DecodeBmp(bytes.data(), bytes.size(), got)) {
    EXPECT_GT(got.width, 0);
    EXPECT_GT(got.height, 0);
    EXPECT_EQ(got.pixels.size(), size_t(got.width) * size_t(got.height));
  }
}

std::vector<std::string> OddFiles() {
  std::vector<std::string> paths;
  for (const char* folder : {"b", "q"})
    for (const auto& name : FilesIn(folder))
      paths.push_back(std::string(folder) + "/" + name + ".bmp");
  return paths;
}

INSTANTIATE_TEST_SUITE_P(Suite, OddBmp, testing::ValuesIn(OddFiles()),
                         [](const auto& info) { return TestName(info.param); });

TEST(BmpRefusal, ClearlyInvalidFilesAreRefused) {
  for (const char* name : {"badbitcount", "badheadersize", "badplanes", "badwidth", "reallybig",
                           "rletopdown", "shortfile"}) {
    const auto bytes = ReadAll(kSuite / "b" / (std::string(name) + ".bmp"));
    platform::DecodedBitmap got;
    EXPECT_FALSE(platform::DecodeBmp(bytes.data(), bytes.size(), got)) << name;
  }
}

// Every truncation of a plain file that cuts into its pixel rows, and every
// truncation of a run-length file before its end code, is refused.
TEST(BmpRefusal, TruncatedFilesAreRefused) {
  for (const char* name :
       {"pal1", "pal8", "rgb16", "rgb24", "rgb32bf", "pal8os2", "pal4rle", "pal8rle"}) {
    const auto bytes = ReadAll(kSuite / "g" / (std::string(name) + ".bmp"));
    for (size_t size = 0; size + 4 < bytes.size(); size += 7) {
      std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + long(size));
      platform::DecodedBitmap got;
      ASSERT_FALSE(platform::DecodeBmp(cut.data(), cut.size(), got)) << name << " at " << size;
    }
  }
}

TEST(BmpRefusal, FailureLeavesTheOutputAlone) {
  platform::DecodedBitmap out;
  out.width = 3;
  const uint8_t junk[] = {'B', 'M', 0, 0};
  EXPECT_FALSE(platform::DecodeBmp(junk, sizeof junk, out));
  EXPECT_FALSE(platform::DecodeBmp(nullptr, 0, out));
  EXPECT_EQ(out.width, 3);
}

TEST(BmpFile, LoadsThroughTheProgramFolder) {
  platform::DecodedBitmap got;
  EXPECT_TRUE(platform::LoadBmpFile((kSuite / "g" / "PAL8.BMP").string(), got) ||
              platform::LoadBmpFile((kSuite / "g" / "pal8.bmp").string(), got));
  EXPECT_EQ(got.width, 127);
  EXPECT_FALSE(platform::LoadBmpFile((kSuite / "g" / "missing.bmp").string(), got));
}

}  // namespace
