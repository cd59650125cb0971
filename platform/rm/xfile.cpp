#include "platform/rm/xfile.h"

#include <cstring>
#include <vector>

#include "platform/files/paths.h"
#include "platform/files/read.h"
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

// A file that cannot be read, or read as a model, is named with its reason on stderr.
bool LoadXFile(std::string_view name, MeshGeometry& out, std::string* why) {
  const std::string path = platform::ResolvePath(name);
  std::vector<uint8_t> bytes;
  std::string reason;
  if (!platform::ReadRegularFile(path, kMaxFileBytes, bytes, reason)) {
    platform::ReportUnreadable(path, reason);
    if (why) *why = "cannot read the file: " + reason;
    return false;
  }
  if (ParseXFile(bytes.data(), bytes.size(), out, &reason)) return true;
  platform::ReportUnreadable(path, "not an X model this program reads: " + reason);
  if (why) *why = reason;
  return false;
}

}  // namespace rm
