#include "platform/rm/xfile.h"

#include <cstring>
#include <fstream>
#include <vector>

#include "platform/files/paths.h"
#include "platform/rm/xfile/reader.h"

namespace rm {
namespace {

constexpr size_t kMaxFileBytes = 32u << 20;  // far beyond any model of the game

enum class Encoding { Text, Binary };

// "xof 0303txt 0032": magic, version, format, float size.
bool ReadHeader(const uint8_t* p, size_t size, Encoding& encoding, bool& compressed,
                size_t& float_bytes, xfile::Failure& failure) {
  if (size < xfile::kHeaderBytes || std::memcmp(p, "xof ", 4) != 0)
    return failure.Set("not an X file", 0);
  const char* format = reinterpret_cast<const char*>(p + 8);
  if (!std::memcmp(format, "txt ", 4) || !std::memcmp(format, "tzip", 4))
    encoding = Encoding::Text;
  else if (!std::memcmp(format, "bin ", 4) || !std::memcmp(format, "bzip", 4))
    encoding = Encoding::Binary;
  else
    return failure.Set("unknown X file format", 8);
  compressed = format[1] == 'z';
  if (!std::memcmp(p + 12, "0032", 4))
    float_bytes = 4;
  else if (!std::memcmp(p + 12, "0064", 4))
    float_bytes = 8;
  else
    return failure.Set("unknown float size", 12);
  return true;
}

bool Parse(const uint8_t* bytes, size_t size, MeshGeometry& out, xfile::Failure& failure) {
  if (size > kMaxFileBytes) return failure.Set("file too large", 0);
  Encoding encoding = Encoding::Text;
  bool compressed = false;
  size_t float_bytes = 4;
  if (!ReadHeader(bytes, size, encoding, compressed, float_bytes, failure)) return false;
  std::vector<uint8_t> inflated;
  if (compressed) {
    if (!xfile::InflateMsZip(bytes, size, inflated, failure)) return false;
    bytes = inflated.data();
    size = inflated.size();
  }
  auto tokens = encoding == Encoding::Text ? xfile::TextTokens(bytes, size)
                                           : xfile::BinaryTokens(bytes, size, float_bytes);
  xfile::Model model;
  if (!xfile::ReadObjects(*tokens, model)) {
    failure = tokens->failure;
    return false;
  }
  MeshGeometry geometry;
  if (!xfile::Assemble(model, geometry, failure)) return false;
  if (geometry.faces.empty()) return failure.Set("no faces to draw", 0);
  out = std::move(geometry);
  return true;
}

bool Report(bool read, const xfile::Failure& failure, std::string* why) {
  if (!read && why)
    *why = failure.reason +
           (failure.offset ? " (at byte " + std::to_string(failure.offset) + ")" : std::string());
  return read;
}

}  // namespace

bool ParseXFile(const void* data, size_t size, MeshGeometry& out, std::string* why) {
  xfile::Failure failure;
  return Report(Parse(static_cast<const uint8_t*>(data), size, out, failure), failure, why);
}

bool LoadXFile(std::string_view name, MeshGeometry& out, std::string* why) {
  xfile::Failure failure;
  std::ifstream file(platform::ResolvePath(name), std::ios::binary | std::ios::ate);
  if (!file) return Report(failure.Set("cannot open the file", 0), failure, why);
  std::streamoff size = file.tellg();
  if (size <= 0 || size_t(size) > kMaxFileBytes)
    return Report(failure.Set(size <= 0 ? "empty file" : "file too large", 0), failure, why);
  std::vector<char> bytes(static_cast<size_t>(size));
  file.seekg(0);
  if (!file.read(bytes.data(), size))
    return Report(failure.Set("cannot read the file", 0), failure, why);
  return ParseXFile(bytes.data(), bytes.size(), out, why);
}

}  // namespace rm
