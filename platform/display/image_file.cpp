// PNG (stored, uncompressed deflate blocks) and 24-bit BMP writers; a file is
// written whole or not at all.
#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "platform/display/image_file.h"
#include "platform/files/whole_file.h"

namespace platform {

namespace {

using Bytes = std::vector<uint8_t>;

void Put32BigEndian(Bytes& out, uint32_t v) {
  for (int shift : {24, 16, 8, 0}) out.push_back(uint8_t(v >> shift));
}

void Put32LittleEndian(Bytes& out, uint32_t v) {
  for (int shift : {0, 8, 16, 24}) out.push_back(uint8_t(v >> shift));
}

uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  crc = ~crc;
  for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

void PutChunk(Bytes& out, const char* type, const Bytes& body) {
  Put32BigEndian(out, uint32_t(body.size()));
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), body.begin(), body.end());
  Put32BigEndian(out, Crc32(out.data() + start, out.size() - start));
}

// zlib stream of stored deflate blocks holding `raw`.
Bytes StoredZlib(const Bytes& raw) {
  Bytes z = {0x78, 0x01};
  uint32_t a = 1, b = 0;
  for (uint8_t byte : raw) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  size_t at = 0;
  do {
    const size_t n = std::min<size_t>(raw.size() - at, 65535);
    z.push_back(at + n == raw.size() ? 1 : 0);
    z.push_back(uint8_t(n));
    z.push_back(uint8_t(n >> 8));
    z.push_back(uint8_t(~n));
    z.push_back(uint8_t(~n >> 8));
    z.insert(z.end(), raw.begin() + long(at), raw.begin() + long(at + n));
    at += n;
  } while (at < raw.size());
  Put32BigEndian(z, b << 16 | a);
  return z;
}

Bytes EncodePng(const DecodedBitmap& p) {
  Bytes raw;
  raw.reserve(size_t(p.height) * (size_t(p.width) * 3 + 1));
  for (int y = 0; y < p.height; ++y) {
    raw.push_back(0);  // no filter
    for (int x = 0; x < p.width; ++x) {
      const uint32_t c = p.pixels[size_t(y) * p.width + x];
      raw.insert(raw.end(), {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)});
    }
  }
  Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Bytes header;
  Put32BigEndian(header, uint32_t(p.width));
  Put32BigEndian(header, uint32_t(p.height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filter, no interlace
  PutChunk(out, "IHDR", header);
  PutChunk(out, "IDAT", StoredZlib(raw));
  PutChunk(out, "IEND", {});
  return out;
}

Bytes EncodeBmp(const DecodedBitmap& p) {
  const uint32_t stride = (uint32_t(p.width) * 3 + 3) & ~3u;
  const uint32_t image = stride * uint32_t(p.height);
  Bytes out = {'B', 'M'};
  Put32LittleEndian(out, 54 + image);
  Put32LittleEndian(out, 0);
  Put32LittleEndian(out, 54);
  Put32LittleEndian(out, 40);
  Put32LittleEndian(out, uint32_t(p.width));
  Put32LittleEndian(out, uint32_t(p.height));  // bottom-up
  out.insert(out.end(), {1, 0, 24, 0});
  for (uint32_t v : {0u, image, 2835u, 2835u, 0u, 0u}) Put32LittleEndian(out, v);
  for (int y = p.height - 1; y >= 0; --y) {
    for (int x = 0; x < p.width; ++x) {
      const uint32_t c = p.pixels[size_t(y) * p.width + x];
      out.insert(out.end(), {uint8_t(c), uint8_t(c >> 8), uint8_t(c >> 16)});
    }
    out.resize(out.size() + (stride - uint32_t(p.width) * 3), 0);
  }
  return out;
}

bool EndsWithBmp(std::string_view path) {
  if (path.size() < 4) return false;
  std::string end(path.substr(path.size() - 4));
  for (char& c : end) c = char(std::tolower(static_cast<unsigned char>(c)));
  return end == ".bmp";
}

}  // namespace

bool WriteImageFile(std::string_view path, const DecodedBitmap& picture, std::string* reason) {
  std::string why;
  bool ok = picture.width > 0 && picture.height > 0 &&
            picture.pixels.size() == size_t(picture.width) * size_t(picture.height);
  if (!ok) {
    why = "no picture";
  } else {
    const Bytes bytes = EndsWithBmp(path) ? EncodeBmp(picture) : EncodePng(picture);
    ok = WriteWholeFile(std::string(path),
                        {reinterpret_cast<const char*>(bytes.data()), bytes.size()}, why);
  }
  if (reason) *reason = why;
  return ok;
}

}  // namespace platform
