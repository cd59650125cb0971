// Bitmap resources of the program's own module: BMP files compiled into the
// program, found by name with letter case not distinguishing names.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/display/bmp.h"

namespace platform {

struct BitmapResource {
  const char* name;     // the resource name, as the engine asks for it
  const uint8_t* data;  // a whole BMP file
  size_t size;
};

// Replaces the program's table (empty unless the program or a test sets one).
void SetBitmapResources(const BitmapResource* table, size_t count);
// Decodes the resource of that name; false when there is none or it is unreadable.
bool LoadBitmapResource(std::string_view name, DecodedBitmap& out);

}  // namespace platform
