#include "logo.h"

namespace datagen {

MetalFinish ChromeFinish(float bevel_width, float rim_width, float glow_radius) {
  MetalFinish finish;
  finish.face = {
      {0.00f, FromHex(0xF4FBFF)}, {0.22f, FromHex(0xA8D4FF)}, {0.47f, FromHex(0x3B62C8)},
      {0.50f, FromHex(0x141A4A)}, {0.53f, FromHex(0x7A3A70)}, {0.70f, FromHex(0xF08A3C)},
      {1.00f, FromHex(0xFFF4D0)},
  };
  finish.rim = FromHex(0x0A0E2A);
  finish.rim_width = rim_width;
  finish.bevel_width = bevel_width;
  finish.glow = FromHex(0x3AA0FF);
  finish.glow_radius = glow_radius;
  finish.glow_strength = 0.55f;
  return finish;
}

MetalFinish PanelFinish() {
  MetalFinish finish;
  finish.face = {{0, FromHex(0x9AE6FF)}, {1, FromHex(0x3C8CD8)}};
  finish.glow = FromHex(0x2C8CFF);
  finish.glow_radius = 3;
  finish.glow_strength = 0.35f;
  return finish;
}

}  // namespace datagen
