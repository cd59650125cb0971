// The compressed forms: after the header a 32-bit size of the whole inflated
// file, then blocks of a 16-bit inflated size, a 16-bit compressed size, "CK"
// and a raw deflate stream that may refer back into the previous block's output.
#include <zlib.h>

#include <cstring>

#include "platform/rm/xfile/reader.h"

namespace rm::xfile {
namespace {

constexpr size_t kWindow = 32768;  // how far back a deflate stream may refer

uint16_t Word(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

// A raw inflater kept for all blocks of one file, reset before each.
class Inflater {
 public:
  Inflater() { ready_ = inflateInit2(&stream_, -15) == Z_OK; }
  ~Inflater() {
    if (ready_) inflateEnd(&stream_);
  }
  Inflater(const Inflater&) = delete;
  Inflater& operator=(const Inflater&) = delete;

  // Inflates one block of exactly `expected` bytes onto the end of `out`.
  bool Block(const uint8_t* data, size_t size, size_t expected, std::vector<uint8_t>& out,
             size_t history_start, Failure& failure) {
    if (!ready_ || inflateReset(&stream_) != Z_OK) return failure.Set("inflater unavailable", 0);
    const size_t history = std::min(kWindow, out.size() - history_start);
    if (history > 0 &&
        inflateSetDictionary(&stream_, out.data() + out.size() - history, uInt(history)) != Z_OK)
      return failure.Set("inflater refused the previous block", 0);
    const size_t start = out.size();
    out.resize(start + expected);
    stream_.next_in = const_cast<uint8_t*>(data);
    stream_.avail_in = uInt(size);
    stream_.next_out = out.data() + start;
    stream_.avail_out = uInt(expected);
    const int result = inflate(&stream_, Z_FINISH);
    if (result != Z_STREAM_END || stream_.avail_out != 0) {
      out.resize(start);
      return false;
    }
    return true;
  }

 private:
  z_stream stream_{};
  bool ready_ = false;
};

}  // namespace

bool InflateMsZip(const uint8_t* data, size_t size, std::vector<uint8_t>& out, Failure& failure) {
  size_t pos = kHeaderBytes;
  if (size - pos < 4) return failure.Set("the compressed file has no size", pos);
  uint32_t total;
  std::memcpy(&total, data + pos, 4);
  pos += 4;
  const size_t cap = std::min(kMaxInflated, kMaxInflateRatio * size);
  if (total < kHeaderBytes || total > cap)
    return failure.Set("inflated size " + std::to_string(total) + " beyond what is allowed", pos);
  out.assign(data, data + kHeaderBytes);  // the inflated body follows a copy of the header
  out.reserve(total);
  Inflater inflater;
  while (pos < size) {
    if (size - pos < 6) return failure.Set("the file ends inside a block header", pos);
    const size_t inflated = Word(data + pos), compressed = Word(data + pos + 2);
    if (compressed < 2 || compressed > size - pos - 4)
      return failure.Set("a block longer than the bytes left", pos);
    if (data[pos + 4] != 'C' || data[pos + 5] != 'K')
      return failure.Set("a block without its signature", pos);
    if (inflated > total - out.size())
      return failure.Set("blocks inflate past the stated size", pos);
    if (!inflater.Block(data + pos + 6, compressed - 2, inflated, out, kHeaderBytes, failure))
      return failure.Set("a block does not inflate to its stated size", pos);
    pos += 4 + compressed;
  }
  if (out.size() != total) return failure.Set("blocks end before the stated size", pos);
  return true;
}

}  // namespace rm::xfile
