#include "platform/rm/texture.h"

#include "platform/display/bmp.h"

namespace rm {

Texture* Texture::Create(int width, int height, std::vector<uint32_t> texels) {
  if (width <= 0 || height <= 0 || texels.size() != size_t(width) * size_t(height)) return nullptr;
  return new Texture(width, height, std::move(texels));
}

Texture* Texture::Load(std::string_view name) {
  platform::DecodedBitmap bitmap;
  if (!platform::LoadBmpFile(name, bitmap)) return nullptr;
  return Create(bitmap.width, bitmap.height, std::move(bitmap.pixels));
}

}  // namespace rm
