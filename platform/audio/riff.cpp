#include "platform/audio/riff.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/diagnostics.h"
#include "platform/files/read.h"

namespace platform::audio {

namespace {

constexpr uint32_t kRiff = FourCc("RIFF");
constexpr uint32_t kList = FourCc("LIST");

uint32_t Le32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

}  // namespace

std::unique_ptr<RiffFile> RiffFile::Open(const std::string& path, size_t buffer_size,
                                         std::string* reason) {
  std::string why;
  std::FILE* file = OpenRegularFile(path, why);
  if (reason) *reason = why;
  if (!file) return nullptr;
  struct stat st;
  if (fstat(fileno(file), &st) != 0) {
    if (reason) *reason = std::strerror(errno);
    std::fclose(file);
    return nullptr;
  }
  return std::unique_ptr<RiffFile>(
      new RiffFile(file, uint64_t(st.st_size), std::max<size_t>(buffer_size, 16)));
}

RiffFile::RiffFile(std::FILE* file, uint64_t size, size_t buffer_size)
    : file_(file), file_size_(size), buffer_(buffer_size) {}

RiffFile::~RiffFile() { std::fclose(file_); }

void RiffFile::Consume(size_t bytes) { next_ += std::min(bytes, end_ - next_); }

bool RiffFile::Advance() {
  uint64_t position = Position();
  buffer_start_ = position;
  next_ = end_ = 0;
  if (position >= file_size_) return false;
  if (fseeko(file_, off_t(position), SEEK_SET) != 0) {
    Debug("fseeko: %s", std::strerror(errno));
    return false;
  }
  end_ = std::fread(buffer_.data(), 1, buffer_.size(), file_);
  if (end_ == 0 && std::ferror(file_)) Debug("fread: %s", std::strerror(errno));
  return end_ > 0;
}

long RiffFile::Read(void* out, long bytes) {
  auto* dst = static_cast<uint8_t*>(out);
  long done = 0;
  while (done < bytes) {
    if (next_ == end_ && !Advance()) break;
    size_t n = std::min<size_t>(end_ - next_, size_t(bytes - done));
    std::memcpy(dst + done, buffer_.data() + next_, n);
    next_ += n;
    done += long(n);
  }
  return done;
}

long RiffFile::Seek(long offset, int origin) {
  int64_t base = origin == SEEK_CUR   ? int64_t(Position())
                 : origin == SEEK_END ? int64_t(file_size_)
                                      : 0;
  int64_t target = base + offset;
  if (target < 0) return -1;
  if (uint64_t(target) >= buffer_start_ && uint64_t(target) <= buffer_start_ + end_) {
    next_ = size_t(uint64_t(target) - buffer_start_);
  } else {
    buffer_start_ = uint64_t(target);
    next_ = end_ = 0;
  }
  return long(target);
}

// Reads the chunk header at the position; the chunk must end inside the file.
// A RIFF or LIST container that claims more than is there is cut to what is.
bool RiffFile::ReadHeader(RiffChunk& chunk) {
  uint8_t header[8];
  if (Position() + 8 > file_size_ || Read(header, 8) != 8) return false;
  chunk.id = Le32(header);
  chunk.size = Le32(header + 4);
  chunk.data_offset = uint32_t(Position());
  uint64_t available = file_size_ - chunk.data_offset;
  if (chunk.id == kRiff || chunk.id == kList) {
    uint8_t form[4];
    if (available < 4 || Read(form, 4) != 4) return false;
    chunk.form_type = Le32(form);
    chunk.size = uint32_t(std::clamp<uint64_t>(chunk.size, 4, available));
    return true;
  }
  return chunk.size <= available;
}

bool RiffFile::Descend(RiffChunk& chunk, RiffFind find) {
  const uint32_t wanted_id = find == RiffFind::Riff ? kRiff : chunk.id;
  const uint32_t wanted_form = chunk.form_type;
  for (;;) {
    RiffChunk found;
    if (!ReadHeader(found)) return false;
    bool match =
        find == RiffFind::First ||
        (found.id == wanted_id && (find != RiffFind::Riff || found.form_type == wanted_form));
    if (match) {
      chunk = found;
      return true;
    }
    if (!Ascend(found)) return false;
  }
}

bool RiffFile::Ascend(const RiffChunk& chunk) {
  uint64_t behind = uint64_t(chunk.data_offset) + chunk.size + (chunk.size & 1);
  return Seek(long(std::min(behind, file_size_)), SEEK_SET) >= 0;
}

}  // namespace platform::audio
