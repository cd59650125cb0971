#include <string>

#include "finish.h"
#include "lettering.h"
#include "pictures.h"

namespace datagen {
namespace {

constexpr int kCell = 16;

// One glyph per 16 x 16 cell, with a dark rim so that it reads over the stars. Nothing
// glows past the rim, so no cell leaks into its neighbours.
void PaintCell(Canvas& canvas, char glyph, int cell_x, int cell_y, const MetalFinish& finish) {
  TextStyle style;
  style.unit_x = 2.3f;
  style.unit_y = 1.85f;
  style.half_width = 1.25f;
  const float left = float(cell_x * kCell) + 3.4f, top = float(cell_y * kCell) + 2.2f;
  PaintMetal(canvas, LayOutText(std::string(1, glyph), left, top, style), finish);
}

MetalFinish Finish(uint32_t top_colour, uint32_t bottom_colour) {
  MetalFinish finish;
  finish.face = {{0, FromHex(top_colour)}, {1, FromHex(bottom_colour)}};
  // The rim stays clear of pure black, which is the picture's transparent colour.
  finish.rim = FromHex(0x141C40);
  finish.rim_width = 1.1f;
  finish.bevel_width = 0.9f;
  finish.bevel_strength = 0.35f;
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
