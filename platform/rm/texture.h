// Textures: pictures read from BMP files, sampled at the nearest texel with
// repeating coordinates. Under decal transparency texels of the transparent
// colour (black unless set) are not drawn.
#pragma once
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/rm/object.h"

namespace rm {

class Texture : public Object {
 public:
  static Texture* Load(
      std::string_view name);  // decoded from a BMP file (engine file name); null when unreadable
  static Texture* Create(int width, int height,
                         std::vector<uint32_t> texels);  // from 0x00RRGGBB texels, top row first

  void SetDecalTransparency(bool on) { transparent_ = on; }
  void SetDecalTransparentColor(uint32_t color) {
    key_ = color & 0xFFFFFF;
  }  // 0x??RRGGBB; the top byte is ignored
  bool DecalTransparency() const { return transparent_; }
  uint32_t TransparentColor() const { return key_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  const uint32_t* Texels() const { return texels_.data(); }

 private:
  Texture(int width, int height, std::vector<uint32_t> texels)
      : width_(width), height_(height), texels_(std::move(texels)) {}
  int width_, height_;
  std::vector<uint32_t> texels_;
  bool transparent_ = false;
  uint32_t key_ = 0;
};

}  // namespace rm
