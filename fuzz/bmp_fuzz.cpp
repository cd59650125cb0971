// BMP pictures, through the decoder the picture and texture loaders use.
#include <cstddef>
#include <cstdint>

#include "fuzz/harness.h"
#include "platform/display/bmp.h"

int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::DecodedBitmap bitmap;
  if (platform::DecodeBmp(data, size, bitmap) &&
      bitmap.pixels.size() != size_t(bitmap.width) * size_t(bitmap.height))
    __builtin_trap();  // a picture whose pixels disagree with its size
  return 0;
}
