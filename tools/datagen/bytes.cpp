#include "bytes.h"

namespace datagen {

void ByteWriter::U16(uint16_t v) {
  U8(uint8_t(v));
  U8(uint8_t(v >> 8));
}

void ByteWriter::U32(uint32_t v) {
  U16(uint16_t(v));
  U16(uint16_t(v >> 16));
}

void ByteWriter::U16Big(uint16_t v) {
  U8(uint8_t(v >> 8));
  U8(uint8_t(v));
}

void ByteWriter::U32Big(uint32_t v) {
  U16Big(uint16_t(v >> 16));
  U16Big(uint16_t(v));
}

void ByteWriter::Text(std::string_view s) { bytes_.insert(bytes_.end(), s.begin(), s.end()); }

void ByteWriter::Append(const std::vector<uint8_t>& more) {
  bytes_.insert(bytes_.end(), more.begin(), more.end());
}

}  // namespace datagen
