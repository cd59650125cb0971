// DirectSound::ReadWaveFile: chunk order, format blocks, and files that
// must fail cleanly.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "sound/directsound.h"
#include "tests/support/wave_files.h"

using platform::audio::WaveFormat;
using test::Bytes;
using test::Chunk;

namespace {

struct Read {
  int32_t result;
  uint32_t bytes;
  WaveFormat* format;
  uint8_t* data;
  ~Read() {
    std::free(format);
    std::free(data);
  }
};

Read ReadBytes(const Bytes& file, const char* name = "sound.wav") {
  std::string path = test::WriteFile(test::TempFolder() + "/" + name, file);
  Read r{};
  r.result = DirectSound::ReadWaveFile(path.c_str(), &r.bytes, &r.format, &r.data);
  return r;
}

Bytes Samples() { return test::Pcm16({1, -2, 3, -4, 5, -6}); }
Bytes Fmt() { return Chunk("fmt ", test::FormatBody(1, 1, 22050, 16)); }

Bytes WithExtra(uint16_t tag, uint16_t count, size_t bytes_there) {
  Bytes body = test::FormatBody(tag, 1, 22050, 16);
  body.push_back(uint8_t(count));
  body.push_back(uint8_t(count >> 8));
  for (size_t i = 0; i < bytes_there; ++i) body.push_back(uint8_t(0xA0 + i));
  return Chunk("fmt ", body);
}

}  // namespace

TEST(ReadWaveFile, ReadsFormatAndSamplesInEitherOrder) {
  for (bool data_first : {false, true}) {
    Bytes file =
        data_first
            ? test::Riff("WAVE", {Chunk("data", Samples()), Fmt()})
            : test::Riff("WAVE", {Chunk("LIST", Bytes(7, 0)), Fmt(), Chunk("data", Samples())});
    Read r = ReadBytes(file);
    ASSERT_EQ(r.result, 0) << data_first;
    EXPECT_EQ(r.bytes, 12u);
    EXPECT_EQ(r.format->samples_per_sec, 22050u);
    EXPECT_EQ(r.format->block_align, 2);
    EXPECT_EQ(r.format->extra_size, 0);
    EXPECT_EQ(std::memcmp(r.data, Samples().data(), 12), 0);
  }
}

// The RIFF chunk's own size does not bound its chunks, the bytes present do:
// a file whose RIFF size is too small still reads.
TEST(ReadWaveFile, ARiffSizeTooSmallStillReadsTheChunksPresent) {
  for (uint32_t riff_size : {0u, 4u, 20u, 30u}) {
    Bytes file = test::WaveFile(1, 22050, 16, Samples());
    for (int k = 0; k < 4; ++k) file[4 + k] = uint8_t(riff_size >> (8 * k));
    Read r = ReadBytes(file);
    ASSERT_EQ(r.result, 0) << riff_size;
    EXPECT_EQ(r.bytes, 12u);
    EXPECT_EQ(r.format->samples_per_sec, 22050u);
    EXPECT_EQ(std::memcmp(r.data, Samples().data(), 12), 0);
  }
}

TEST(ReadWaveFile, NonPcmFormatsKeepTheirExtraBytes) {
  Read r = ReadBytes(test::Riff("WAVE", {WithExtra(2, 4, 4), Chunk("data", Samples())}));
  ASSERT_EQ(r.result, 0);
  EXPECT_EQ(r.format->format_tag, 2);
  EXPECT_EQ(r.format->extra_size, 4);
  const uint8_t* extra = reinterpret_cast<const uint8_t*>(r.format) + sizeof(WaveFormat);
  EXPECT_EQ(extra[0], 0xA0);
  EXPECT_EQ(extra[3], 0xA3);
}

TEST(ReadWaveFile, MalformedFilesFailWithNothingHandedOut) {
  Bytes good = test::WaveFile(1, 22050, 16, Samples());
  Bytes rifx = good;
  rifx[3] = 'X';
  Bytes avi = good;
  std::memcpy(avi.data() + 8, "AVI ", 4);
  struct Case {
    const char* what;
    Bytes file;
  } cases[] = {
      {"empty", {}},
      {"not RIFF", rifx},
      {"not WAVE", avi},
      {"no fmt", test::Riff("WAVE", {Chunk("data", Samples())})},
      {"no data", test::Riff("WAVE", {Fmt()})},
      {"short fmt", test::Riff("WAVE", {Chunk("fmt ", Bytes(14, 1)), Chunk("data", Samples())})},
      {"extra count beyond fmt",
       test::Riff("WAVE", {WithExtra(2, 400, 4), Chunk("data", Samples())})},
      {"extra count missing", test::Riff("WAVE", {Chunk("fmt ", test::FormatBody(2, 1, 22050, 16)),
                                                  Chunk("data", Samples())})},
  };
  for (const Case& c : cases) {
    Read r = ReadBytes(c.file);
    EXPECT_EQ(r.result, 1) << c.what;
    EXPECT_EQ(r.bytes, 0u) << c.what;
    EXPECT_EQ(r.format, nullptr) << c.what;
    EXPECT_EQ(r.data, nullptr) << c.what;
  }
}

TEST(ReadWaveFile, EveryTruncationFailsCleanly) {
  Bytes good = test::WaveFile(1, 22050, 16, test::Pcm16(test::ConstantSamples(100, 7)));
  for (size_t size = 0; size < good.size(); ++size) {
    Read r = ReadBytes(Bytes(good.begin(), good.begin() + long(size)));
    EXPECT_EQ(r.result, 1) << size;
    EXPECT_EQ(r.data, nullptr) << size;
  }
}

TEST(ReadWaveFile, AnEnormousDataSizeIsRefusedBeforeAllocating) {
  Bytes file = test::WaveFile(1, 22050, 16, Samples());
  size_t size_at = file.size() - 12 - 4;  // the data chunk's size field
  file[size_at] = file[size_at + 1] = file[size_at + 2] = 0xFF;
  file[size_at + 3] = 0x7F;
  Read r = ReadBytes(file);
  EXPECT_EQ(r.result, 1);
  EXPECT_EQ(r.data, nullptr);
}

TEST(ReadWaveFile, AMissingFileFails) {
  Read r{};
  r.result = DirectSound::ReadWaveFile((test::TempFolder() + "/nothing.wav").c_str(), &r.bytes,
                                       &r.format, &r.data);
  EXPECT_EQ(r.result, 1);
}
