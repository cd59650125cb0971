#include "platform/rm/xfile_check.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace rm {
namespace {

constexpr size_t kHeaderBytes = 16;

// Counts up to this many items cost little whatever the file; beyond it a
// count must not exceed the file's size, as every item takes a byte at least.
size_t CountLimit(size_t size) { return std::max<size_t>(size, 1u << 16); }

bool IsNameChar(uint8_t c) { return std::isalnum(c) || c == '_' || c == '-'; }

// Whole numbers of the text outside comments; those inside names, GUIDs and
// floating-point numbers are no counts.
bool TextPlausible(const uint8_t* p, size_t size) {
  const size_t limit = CountLimit(size);
  for (size_t i = kHeaderBytes; i < size;) {
    if (p[i] == '#' || (p[i] == '/' && i + 1 < size && p[i + 1] == '/')) {
      while (i < size && p[i] != '\n') ++i;
      continue;
    }
    if (!std::isdigit(p[i])) {
      ++i;
      continue;
    }
    size_t start = i;
    uint64_t value = 0;
    while (i < size && std::isdigit(p[i]))
      value = std::min<uint64_t>(value * 10 + (p[i++] - '0'), UINT32_MAX + 1ull);
    bool part_of_word = start > 0 && (IsNameChar(p[start - 1]) || p[start - 1] == '.');
    bool part_of_float =
        i < size && (p[i] == '.' || p[i] == 'e' || p[i] == 'E' || IsNameChar(p[i]));
    if (!part_of_word && !part_of_float && value > limit) return false;
  }
  return true;
}

uint32_t Dword(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

// Binary tokens: a 16-bit code, then the payload its code implies.
bool BinaryPlausible(const uint8_t* p, size_t size, size_t float_bytes) {
  const size_t limit = CountLimit(size);
  size_t i = kHeaderBytes;
  auto room = [&](size_t bytes) { return bytes <= size - i; };
  while (i < size) {
    if (!room(2)) return false;
    uint16_t token = uint16_t(p[i] | p[i + 1] << 8);
    i += 2;
    switch (token) {
      case 1:    // name: count, characters
      case 2: {  // string: count, characters, terminating token
        if (!room(4)) return false;
        size_t length = Dword(p + i);
        i += 4;
        if (length > size - i || !room(length + (token == 2 ? 4 : 0))) return false;
        i += length + (token == 2 ? 4 : 0);
        break;
      }
      case 3:  // integer
        if (!room(4) || Dword(p + i) > limit) return false;
        i += 4;
        break;
      case 5:  // GUID
        if (!room(16)) return false;
        i += 16;
        break;
      case 6:    // integer list
      case 7: {  // float list
        if (!room(4)) return false;
        size_t count = Dword(p + i), item = token == 6 ? 4 : float_bytes;
        i += 4;
        if (count > (size - i) / item) return false;
        if (token == 6)
          for (size_t k = 0; k < count; ++k)
            if (Dword(p + i + 4 * k) > limit) return false;
        i += count * item;
        break;
      }
      default:  // braces, separators, keywords: no payload
        break;
    }
  }
  return true;
}

}  // namespace

bool XFileCountsPlausible(const uint8_t* data, size_t size) {
  if (size < kHeaderBytes) return false;
  const char* format = reinterpret_cast<const char*>(data + 8);
  size_t float_bytes = std::memcmp(data + 12, "0064", 4) == 0 ? 8 : 4;
  if (std::memcmp(format, "txt ", 4) == 0) return TextPlausible(data, size);
  if (std::memcmp(format, "bin ", 4) == 0) return BinaryPlausible(data, size, float_bytes);
  return true;  // compressed: only the importer can tell
}

}  // namespace rm
