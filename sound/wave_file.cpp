// DirectSound::ReadWaveFile: a RIFF WAVE file read chunk by chunk, "fmt "
// and "data" in either order.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/audio/riff.h"
#include "platform/files/paths.h"
#include "platform/files/read.h"
#include "sound/directsound.h"

using platform::audio::FourCc;
using platform::audio::RiffChunk;
using platform::audio::RiffFile;
using platform::audio::RiffFind;
using platform::audio::WaveFormat;

namespace {

constexpr size_t kIoBufferBytes = 8192;
constexpr uint32_t kFormatBlockBytes = sizeof(WaveFormat);  // 16 PCM bytes and the extra count

// The format block: the 16 PCM bytes, the extra count, the extra bytes.
WaveFormat* ReadFormat(RiffFile& file) {
  RiffChunk fmt;
  fmt.id = FourCc("fmt ");
  if (!file.Descend(fmt, RiffFind::Chunk) || fmt.size < platform::audio::kWaveFormatPcmBytes)
    return nullptr;
  uint8_t pcm[platform::audio::kWaveFormatPcmBytes];
  if (file.Read(pcm, sizeof pcm) != long(sizeof pcm)) return nullptr;
  uint16_t extra = 0;
  if ((pcm[0] | pcm[1] << 8) != platform::audio::kWaveFormatPcm) {
    uint8_t count[2];
    if (file.Read(count, 2) != 2) return nullptr;
    extra = uint16_t(count[0] | count[1] << 8);
    if (kFormatBlockBytes + extra > fmt.size) return nullptr;  // more than the chunk holds
  }
  auto* block = static_cast<uint8_t*>(std::malloc(kFormatBlockBytes + extra));
  if (!block) return nullptr;
  std::memcpy(block, pcm, sizeof pcm);
  std::memcpy(block + sizeof pcm, &extra, 2);
  if (file.Read(block + kFormatBlockBytes, extra) != extra || !file.Ascend(fmt)) {
    std::free(block);
    return nullptr;
  }
  return reinterpret_cast<WaveFormat*>(block);
}

// The "data" chunk, copied out through the I/O buffer.
uint8_t* ReadData(RiffFile& file, const RiffChunk& riff, uint32_t& size) {
  RiffChunk data;
  data.id = FourCc("data");
  if (file.Seek(long(riff.data_offset) + 4, SEEK_SET) < 0 || !file.Descend(data, RiffFind::Chunk))
    return nullptr;
  auto* samples = static_cast<uint8_t*>(std::malloc(data.size ? data.size : 1));
  if (!samples) return nullptr;
  for (uint32_t done = 0; done < data.size;) {
    if (file.Next() == file.End() && !file.Advance()) {
      std::free(samples);
      return nullptr;
    }
    size_t n = std::min<size_t>(size_t(file.End() - file.Next()), data.size - done);
    std::memcpy(samples + done, file.Next(), n);
    file.Consume(n);
    done += uint32_t(n);
  }
  size = data.size;
  return samples;
}

}  // namespace

int32_t DirectSound::ReadWaveFile(const char* path, uint32_t* bytes, WaveFormat** format,
                                  uint8_t** data) {
  *bytes = 0;
  *format = nullptr;
  *data = nullptr;
  const std::string full_path = platform::ResolvePath(path);
  std::string reason;
  auto file = RiffFile::Open(full_path, kIoBufferBytes, &reason);
  // Every failure names the file, so that the box that follows can be traced to it.
  auto unreadable = [&](const char* why) {
    platform::ReportUnreadable(full_path, why);
    return 1;
  };
  if (!file) return unreadable(reason.c_str());
  RiffChunk riff;
  if (!file->Descend(riff, RiffFind::First) || riff.id != FourCc("RIFF") ||
      riff.form_type != FourCc("WAVE"))
    return unreadable("not a RIFF WAVE file");
  WaveFormat* found_format = ReadFormat(*file);
  if (!found_format) return unreadable("no usable format chunk");
  uint32_t size = 0;
  uint8_t* samples = ReadData(*file, riff, size);
  if (!samples) {
    std::free(found_format);
    return unreadable("no whole data chunk");
  }
  *bytes = size;
  *format = found_format;
  *data = samples;
  return 0;
}
