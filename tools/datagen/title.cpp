#include <cmath>

#include "lettering.h"
#include "logo.h"
#include "noise.h"
#include "pictures.h"
#include "space.h"

namespace datagen {
namespace {

// The menu is printed at (250, 280) to (420, 385); the panel frames it with a margin.
constexpr float kPanelLeft = 216, kPanelTop = 266, kPanelRight = 438, kPanelBottom = 398;

void PaintMenuPanel(Canvas& canvas) {
  const Rgb shade = FromHex(0x040818);
  for (int y = int(kPanelTop) - 8; y < int(kPanelBottom) + 8; ++y) {
    for (int x = int(kPanelLeft) - 8; x < int(kPanelRight) + 8; ++x) {
      const float d = RoundedBoxDistance(float(x) + 0.5f, float(y) + 0.5f, kPanelLeft, kPanelTop,
                                         kPanelRight, kPanelBottom, 10);
      canvas.Blend(x, y, shade, Coverage(d) * 0.72f);
      // A thin bright frame with a soft glow on both sides.
      const float line = std::fabs(d + 1.5f);
      canvas.Add(x, y, FromHex(0x5CC8FF),
                 Coverage(line - 0.7f) * 0.75f + std::exp(-line / 2.5f) * 0.12f);
    }
  }
  // Corner brackets of brighter light.
  StrokeShape brackets;
  const float l = kPanelLeft - 5, t = kPanelTop - 5, r = kPanelRight + 5, b = kPanelBottom + 5,
              a = 22;
  brackets.AddPolyline({{l, t + a}, {l, t}, {l + a, t}}, false, 1.3f);
  brackets.AddPolyline({{r - a, t}, {r, t}, {r, t + a}}, false, 1.3f);
  brackets.AddPolyline({{l, b - a}, {l, b}, {l + a, b}}, false, 1.3f);
  brackets.AddPolyline({{r - a, b}, {r, b}, {r, b - a}}, false, 1.3f);
  PaintMetal(canvas, brackets, PanelFinish());
}

void PaintLogo(Canvas& canvas) {
  TextStyle style;
  style.unit_x = 14.2f;
  style.unit_y = 16.5f;
  style.half_width = 9.5f;
  style.gap = 1.75f;
  style.slant = 0.22f;
  const char* name = "SKYFANG";
  const float width = SlantedTextWidth(name, style);
  const float left = (640 - width) / 2, top = 84;
  PaintMetal(canvas, LayOutText(name, left, top, style), ChromeFinish(6.5f, 4.5f, 11));

  // A streak of light along the chrome's horizon, and a glint where it leaves the logo.
  const float horizon = top + 3 * style.unit_y;
  for (int x = 0; x < canvas.Width(); ++x) {
    const float along = std::exp(-std::pow((float(x) - 470) / 190, 2.0f));
    for (int dy = -3; dy <= 3; ++dy)
      canvas.Add(x, int(horizon) + dy, FromHex(0xFFE6C8),
                 along * std::exp(-std::fabs(float(dy)) / 0.9f) * 0.5f);
  }
  PaintGlint(canvas, left + width - 20, top + 4, 9, FromHex(0xFFFFFF), 0.9f);

  TextStyle small;
  small.unit_x = 3.4f;
  small.unit_y = 3.2f;
  small.half_width = 1.25f;
  small.gap = 2.4f;
  const char* tagline = "3D SPACE SHOOTING";
  MetalFinish finish = PanelFinish();
  finish.face = {{0, FromHex(0xE8F6FF)}, {1, FromHex(0x8CC4F0)}};
  PaintMetal(canvas, LayOutText(tagline, (640 - TextWidth(tagline, small)) / 2, 214, small),
             finish);
}

}  // namespace

Canvas PaintTitle() {
  Canvas canvas(640, 480);
  PaintDeepSpace(canvas, 11);
  PaintStars(canvas, 420, 12);
  PaintPlanet(canvas, 700, 700, 350, 13);
  // A flight of three fighters streaking away past the planet.
  PaintStreak(canvas, 20, 470, 168, 338, FromHex(0xFFC890));
  PaintStreak(canvas, 4, 440, 142, 322, FromHex(0x9CD8FF));
  PaintStreak(canvas, 46, 478, 184, 362, FromHex(0x9CD8FF));
  PaintMenuPanel(canvas);
  PaintLogo(canvas);
  return canvas;
}

}  // namespace datagen
