#include "platform/display/bitmap_resources.h"

#include "platform/os/resources.h"

namespace platform {

bool LoadBitmapResource(std::string_view name, DecodedBitmap& out) {
  const os::Resource* resource = os::FindResource(name, "BITMAP");
  return resource != nullptr && DecodeBmp(resource->data.data(), resource->data.size(), out);
}

}  // namespace platform
