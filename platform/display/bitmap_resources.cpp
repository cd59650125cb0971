#include "platform/display/bitmap_resources.h"

#include <strings.h>

#include <string>

namespace platform {

namespace {
const BitmapResource* resources = nullptr;
size_t resource_count = 0;
}  // namespace

void SetBitmapResources(const BitmapResource* table, size_t count) {
  resources = table;
  resource_count = table != nullptr ? count : 0;
}

bool LoadBitmapResource(std::string_view name, DecodedBitmap& out) {
  const std::string wanted(name);
  for (size_t i = 0; i < resource_count; ++i)
    if (strcasecmp(resources[i].name, wanted.c_str()) == 0)
      return DecodeBmp(resources[i].data, resources[i].size, out);
  return false;
}

}  // namespace platform
