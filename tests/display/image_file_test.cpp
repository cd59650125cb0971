#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/display/bmp.h"
#include "platform/display/image_file.h"
#include "platform/files/write.h"

namespace {

std::vector<uint8_t> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

platform::DecodedBitmap Sample() {
  platform::DecodedBitmap p;
  p.width = 3;
  p.height = 2;
  p.pixels = {0xFF0000, 0x00FF00, 0x0000FF, 0x123456, 0xFFFFFF, 0x000000};
  return p;
}

TEST(ImageFile, BmpReadsBackAsWritten) {
  const std::string path = testing::TempDir() + "shot.BMP";
  ASSERT_TRUE(platform::WriteImageFile(path, Sample()));
  const auto bytes = ReadAll(path);
  platform::DecodedBitmap back;
  ASSERT_TRUE(platform::DecodeBmp(bytes.data(), bytes.size(), back));
  EXPECT_EQ(back.width, 3);
  EXPECT_EQ(back.pixels, Sample().pixels);
}

TEST(ImageFile, PngHasHeaderAndStoredRows) {
  const std::string path = testing::TempDir() + "shot.png";
  ASSERT_TRUE(platform::WriteImageFile(path, Sample()));
  const auto bytes = ReadAll(path);
  ASSERT_GT(bytes.size(), 8u + 25 + 12);
  EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 4), "PNG");
  EXPECT_EQ(std::string(bytes.begin() + 12, bytes.begin() + 16), "IHDR");
  EXPECT_EQ(bytes[19], 3);  // width
  EXPECT_EQ(bytes[23], 2);  // height
  // The IDAT chunk holds a zlib header, one stored block and the rows, each
  // led by its filter byte: 2 * (1 + 3 * 3) bytes.
  const size_t idat = 8 + 25;
  EXPECT_EQ(std::string(bytes.begin() + idat + 4, bytes.begin() + idat + 8), "IDAT");
  const size_t data = idat + 8 + 2 + 5;
  EXPECT_EQ(bytes[data], 0);         // filter of row 0
  EXPECT_EQ(bytes[data + 1], 0xFF);  // red of pixel 0
  EXPECT_EQ(bytes[data + 10], 0);    // filter of row 1
  EXPECT_EQ(bytes[data + 11], 0x12);
  EXPECT_FALSE(platform::WriteImageFile("/nonexistent-dir/x.png", Sample()));
}

}  // namespace

namespace {

// A disk that fills during the write keeps the old picture whole and leaves no part behind.
TEST(ImageFile, AFullDiskLeavesTheOldFileWholeAndNoPartBehind) {
  const std::string folder = testing::TempDir() + "full-disk-" + std::to_string(getpid());
  std::filesystem::create_directories(folder);
  const std::string path = folder + "/shot.png";
  ASSERT_TRUE(platform::WriteImageFile(path, Sample()));
  const auto before = ReadAll(path);
  platform::DecodedBitmap large = Sample();
  large.width = 300;
  large.height = 200;
  large.pixels.assign(300 * 200, 0x336699);
  std::string reason;
  platform::SimulateFullDisk(1000);
  EXPECT_FALSE(platform::WriteImageFile(path, large, &reason));
  platform::SimulateFullDisk(-1);
  EXPECT_NE(reason.find("No space left on device"), std::string::npos) << reason;
  EXPECT_EQ(ReadAll(path), before);
  size_t entries = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    entries += !entry.is_directory();
  EXPECT_EQ(entries, 1u);
  std::filesystem::remove_all(folder);
}

}  // namespace
