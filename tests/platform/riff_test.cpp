// Chunk-wise reading of RIFF files: finding, ascending past padding, bounds.
#include <gtest/gtest.h>

#include "platform/audio/riff.h"
#include "tests/support/wave_files.h"

using namespace platform::audio;

namespace {

std::unique_ptr<RiffFile> OpenBytes(const char* name, const test::Bytes& bytes,
                                    size_t buffer = 64) {
  return RiffFile::Open(test::WriteFile(test::TempFolder() + "/" + name, bytes), buffer);
}

RiffChunk Wanted(const char* id) {
  RiffChunk c;
  c.id = FourCc(*reinterpret_cast<const char(*)[5]>(id));
  return c;
}

}  // namespace

TEST(RiffFile, FindsChunksPastOddSizedOnes) {
  auto file =
      OpenBytes("find.wav", test::Riff("WAVE", {test::Chunk("junk", test::Bytes(3, 7)),
                                                test::Chunk("data", test::Bytes{1, 2, 3, 4})}));
  ASSERT_TRUE(file);
  RiffChunk riff;
  riff.form_type = FourCc("WAVE");
  ASSERT_TRUE(file->Descend(riff, RiffFind::Riff));
  RiffChunk data = Wanted("data");
  ASSERT_TRUE(file->Descend(data, RiffFind::Chunk));
  EXPECT_EQ(data.size, 4u);
  uint8_t bytes[8] = {};
  EXPECT_EQ(file->Read(bytes, 8), 4);  // the file ends behind the chunk
  EXPECT_EQ(bytes[3], 4);
  RiffChunk missing = Wanted("fmt ");
  ASSERT_TRUE(file->Seek(long(riff.data_offset) + 4, SEEK_SET) >= 0);
  EXPECT_FALSE(file->Descend(missing, RiffFind::Chunk));
}

TEST(RiffFile, AscendMovesBehindTheChunk) {
  auto file = OpenBytes("ascend.wav", test::Riff("WAVE", {test::Chunk("aaaa", test::Bytes(5, 1)),
                                                          test::Chunk("bbbb", test::Bytes(2, 9))}));
  RiffChunk riff, first;
  ASSERT_TRUE(file->Descend(riff, RiffFind::First));
  ASSERT_TRUE(file->Descend(first, RiffFind::First));
  EXPECT_EQ(first.id, FourCc("aaaa"));
  ASSERT_TRUE(file->Ascend(first));
  RiffChunk second;
  ASSERT_TRUE(file->Descend(second, RiffFind::First));
  EXPECT_EQ(second.id, FourCc("bbbb"));
}

TEST(RiffFile, AChunkLongerThanTheFileIsNotFound) {
  test::Bytes bytes = test::Riff("WAVE", {test::Chunk("data", test::Bytes(100, 1))});
  bytes.resize(bytes.size() - 10);  // truncated
  auto file = OpenBytes("short.wav", bytes);
  RiffChunk riff;
  ASSERT_TRUE(file->Descend(riff, RiffFind::First));
  EXPECT_EQ(riff.size, bytes.size() - 8);  // the container is cut to what is there
  RiffChunk data = Wanted("data");
  EXPECT_FALSE(file->Descend(data, RiffFind::Chunk));
}

TEST(RiffFile, TheBufferCanBeWalkedAndRefilled) {
  test::Bytes body(200);
  for (size_t i = 0; i < body.size(); ++i) body[i] = uint8_t(i);
  auto file = OpenBytes("walk.bin", body, 64);
  size_t seen = 0;
  while (file->Next() < file->End() || file->Advance()) {
    for (const uint8_t* p = file->Next(); p < file->End(); ++p) EXPECT_EQ(*p, uint8_t(seen++));
    file->Consume(size_t(file->End() - file->Next()));
  }
  EXPECT_EQ(seen, 200u);
  EXPECT_FALSE(file->Advance());
}

TEST(RiffFile, MissingFilesAndFoldersDoNotOpen) {
  EXPECT_FALSE(RiffFile::Open(test::TempFolder() + "/none.wav", 64));
  EXPECT_FALSE(RiffFile::Open(test::TempFolder(), 64));
}
