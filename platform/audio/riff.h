// Buffered reading of RIFF files by chunks: open with an I/O buffer, descend
// into a chunk or find one by id, ascend out of it, read, seek, and walk the
// I/O buffer directly. Every chunk found is checked to lie inside the file, so
// sizes can be trusted before anything is allocated; as with the multimedia
// file layer, a container's own size does not bound the chunks in it (a RIFF
// size too small for its chunks still reads).
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace platform::audio {

constexpr uint32_t FourCc(const char (&id)[5]) {
  return uint32_t(uint8_t(id[0])) | uint32_t(uint8_t(id[1])) << 8 | uint32_t(uint8_t(id[2])) << 16 |
         uint32_t(uint8_t(id[3])) << 24;
}

struct RiffChunk {
  uint32_t id = 0;           // chunk id; the id looked for when finding
  uint32_t size = 0;         // bytes of chunk data (form type included for RIFF/LIST)
  uint32_t form_type = 0;    // form type of a RIFF or LIST chunk; the form looked for
  uint32_t data_offset = 0;  // file offset of the chunk's data
};

enum class RiffFind { First, Chunk, Riff };  // next chunk / chunk with `id` / RIFF with `form_type`

class RiffFile {
 public:
  // A regular file opened for reading; null when it cannot be, with the reason when asked.
  static std::unique_ptr<RiffFile> Open(const std::string& path, size_t buffer_size,
                                        std::string* reason = nullptr);
  ~RiffFile();

  bool Descend(RiffChunk& chunk, RiffFind find);  // enter a chunk at the position
  bool Ascend(const RiffChunk& chunk);            // move behind the chunk (and its pad byte)
  long Read(void* out, long bytes);               // bytes read, fewer at the end of the file
  long Seek(long offset, int origin);             // new position (SEEK_SET/CUR/END), -1 on failure

  // The I/O buffer: bytes [Next(), End()) are read ahead of the position.
  const uint8_t* Next() const { return buffer_.data() + next_; }
  const uint8_t* End() const { return buffer_.data() + end_; }
  void Consume(size_t bytes);  // take bytes from the buffer, moving the position on
  bool Advance();              // refill the buffer from the position; false when nothing came

 private:
  RiffFile(std::FILE* file, uint64_t size, size_t buffer_size);
  uint64_t Position() const { return buffer_start_ + next_; }
  bool ReadHeader(RiffChunk& chunk);

  std::FILE* file_;
  uint64_t file_size_;
  std::vector<uint8_t> buffer_;
  uint64_t buffer_start_ = 0;  // file offset of buffer_[0]
  size_t next_ = 0;
  size_t end_ = 0;
};

}  // namespace platform::audio
