#include "mszip.h"

#include <algorithm>
#include <cstring>

namespace datagen {
namespace {

constexpr size_t kHeaderBytes = 16;
constexpr size_t kSearch = 4096;  // of the 32 KB a deflate stream may reach back
constexpr size_t kMinMatch = 3, kMaxMatch = 258;

constexpr uint16_t kLengthBase[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                    31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr uint8_t kLengthExtra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                    2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr uint16_t kDistanceBase[] = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr uint8_t kDistanceExtra[] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                      6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Bits of a deflate stream, least significant first.
class BitWriter {
 public:
  void Bits(uint32_t value, int count) {
    for (int i = 0; i < count; ++i) Bit((value >> i) & 1);
  }
  void Code(uint32_t code, int length) {  // Huffman codes go most significant bit first
    for (int i = length - 1; i >= 0; --i) Bit((code >> i) & 1);
  }
  std::vector<uint8_t> Finish() {
    if (used_) bytes_.push_back(current_);
    return std::move(bytes_);
  }

 private:
  void Bit(uint32_t bit) {
    current_ = uint8_t(current_ | bit << used_);
    if (++used_ == 8) {
      bytes_.push_back(current_);
      current_ = 0;
      used_ = 0;
    }
  }
  std::vector<uint8_t> bytes_;
  uint8_t current_ = 0;
  int used_ = 0;
};

// The fixed Huffman code of a literal or length symbol.
void Symbol(BitWriter& out, int symbol) {
  if (symbol < 144)
    out.Code(0x30 + symbol, 8);
  else if (symbol < 256)
    out.Code(0x190 + symbol - 144, 9);
  else if (symbol < 280)
    out.Code(symbol - 256, 7);
  else
    out.Code(0xC0 + symbol - 280, 8);
}

void Match(BitWriter& out, size_t length, size_t distance) {
  int l = int(std::size(kLengthBase)) - 1;
  while (kLengthBase[l] > length) --l;
  Symbol(out, 257 + l);
  out.Bits(uint32_t(length - kLengthBase[l]), kLengthExtra[l]);
  int d = int(std::size(kDistanceBase)) - 1;
  while (kDistanceBase[d] > distance) --d;
  out.Code(uint32_t(d), 5);
  out.Bits(uint32_t(distance - kDistanceBase[d]), kDistanceExtra[d]);
}

// One final block with fixed codes for data[begin, end); matches may reach back
// into the window before `begin`.
std::vector<uint8_t> Deflate(const uint8_t* data, size_t begin, size_t end) {
  BitWriter out;
  out.Bits(1, 1);  // the final block
  out.Bits(1, 2);  // fixed Huffman codes
  for (size_t i = begin; i < end;) {
    size_t best = 0, distance = 0;
    const size_t reach = std::min(kMaxMatch, end - i);  // searched only 4 KB back, which is quick
    for (size_t from = i - std::min(i, kSearch); from < i && reach >= kMinMatch; ++from) {
      size_t n = 0;
      while (n < reach && data[from + n] == data[i + n]) ++n;
      if (n >= kMinMatch && n >= best) best = n, distance = i - from;
    }
    if (best >= kMinMatch) {
      Match(out, best, distance);
      i += best;
    } else {
      Symbol(out, data[i++]);
    }
  }
  Symbol(out, 256);  // end of block
  return out.Finish();
}

void Append16(std::vector<uint8_t>& out, size_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}

}  // namespace

std::vector<uint8_t> CompressXFile(const std::vector<uint8_t>& file, size_t block_bytes) {
  std::vector<uint8_t> out(file.begin(), file.begin() + kHeaderBytes);
  std::memcpy(out.data() + 8, file[8] == 't' ? "tzip" : "bzip", 4);
  const uint32_t total = uint32_t(file.size());
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(total >> (8 * i)));
  const uint8_t* body = file.data() + kHeaderBytes;
  const size_t size = file.size() - kHeaderBytes;
  for (size_t begin = 0; begin < size; begin += block_bytes) {
    const size_t end = std::min(size, begin + block_bytes);
    const std::vector<uint8_t> block = Deflate(body, begin, end);
    Append16(out, end - begin);
    Append16(out, block.size() + 2);
    out.push_back('C');
    out.push_back('K');
    out.insert(out.end(), block.begin(), block.end());
  }
  return out;
}

}  // namespace datagen
