#include <string>

#include "finish.h"
#include "lettering.h"
#include "pictures.h"

namespace datagen {
namespace {

constexpr int kCell = 16;

// One glyph per 16 x 16 cell, with a dark rim so that it reads over the stars. Nothing
// glows past the rim, so no cell leaks into its neighbours.
void PaintCell(Canvas& canvas, char glyph, int cellX, int cellY, const MetalFinish& finish) {
  TextStyle style;
  style.unitX = 2.3f;
  style.unitY = 1.85f;
  style.halfWidth = 1.25f;
  const float left = float(cellX * kCell) + 3.4f, top = float(cellY * kCell) + 2.2f;
  PaintMetal(canvas, LayOutText(std::string(1, glyph), left, top, style), finish);
}

MetalFinish Finish(uint32_t topColour, uint32_t bottomColour) {
  MetalFinish finish;
  finish.face = {{0, FromHex(topColour)}, {1, FromHex(bottomColour)}};
  // The rim stays clear of pure black, which is the picture's transparent colour.
  finish.rim = FromHex(0x141C40);
  finish.rimWidth = 1.1f;
  finish.bevelWidth = 0.9f;
  finish.bevelStrength = 0.35f;
  return finish;
}

}  // namespace

Canvas PaintNumbers() {
  Canvas canvas(10 * kCell, 2 * kCell);
  const MetalFinish digits = Finish(0xFFFFFF, 0x78C4FF);
  for (int d = 0; d < 10; ++d) PaintCell(canvas, char('0' + d), d, 0, digits);
  const MetalFinish label = Finish(0xFFF6C8, 0xFFA030);
  const std::string stage = "STAGE";
  for (size_t i = 0; i < stage.size(); ++i) PaintCell(canvas, stage[i], int(i), 1, label);
  return canvas;
}

}  // namespace datagen
