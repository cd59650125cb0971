// Little- and big-endian byte output for the file writers.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace datagen {

class ByteWriter {
 public:
  void U8(uint8_t v) { bytes_.push_back(v); }
  void U16(uint16_t v);                           // little-endian
  void U32(uint32_t v);                           // little-endian
  void U16Big(uint16_t v);                        // big-endian
  void U32Big(uint32_t v);                        // big-endian
  void Text(std::string_view s);                  // raw characters, no terminator
  void Append(const std::vector<uint8_t>& more);  // bytes as they are
  size_t Size() const { return bytes_.size(); }
  std::vector<uint8_t> Take() {
    return std::move(bytes_);
  }  // everything written, moved out: the last use

 private:
  std::vector<uint8_t> bytes_;
};

}  // namespace datagen
