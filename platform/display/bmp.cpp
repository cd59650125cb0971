// BMP decoding entry points: the layout decides between plain rows and runs.
#include "platform/display/bmp.h"

#include "platform/display/bmp_layout.h"
#include "platform/files/paths.h"
#include "platform/files/read.h"

namespace platform {

bool DecodeBmp(const uint8_t* data, size_t size, DecodedBitmap& out) {
  if (data == nullptr) return false;
  const bmp::Bytes file{data, size};
  bmp::Layout layout;
  if (!bmp::ReadLayout(file, layout)) return false;
  DecodedBitmap decoded;
  const bool rle = layout.compression == bmp::kRle8 || layout.compression == bmp::kRle4;
  if (!(rle ? bmp::DecodeRle(file, layout, decoded) : bmp::DecodeRows(file, layout, decoded)))
    return false;
  out = std::move(decoded);
  return true;
}

namespace {
constexpr size_t kMaxFileBytes = uintmax_t{1} << 28;  // larger files are not pictures we load
}

bool LoadBmpFile(std::string_view name, DecodedBitmap& out) {
  const std::string path = ResolvePath(name);
  std::vector<uint8_t> bytes;
  std::string reason;
  if (!ReadRegularFile(path, kMaxFileBytes, bytes, reason)) {
    ReportUnreadable(path, reason);
    return false;
  }
  if (DecodeBmp(bytes.data(), bytes.size(), out)) return true;
  ReportUnreadable(path, "not a BMP picture this program reads");
  return false;
}

}  // namespace platform
