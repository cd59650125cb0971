#include <cmath>

#include "lettering.h"
#include "logo.h"
#include "pictures.h"

namespace datagen {
namespace {

constexpr int kWidth = 368, kHeight = 60;

void PaintPanel(Canvas& canvas) {
  const Rgb top = FromHex(0x0E1C44), bottom = FromHex(0x060A20), frame = FromHex(0x5CC8FF);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const float d =
          RoundedBoxDistance(float(x) + 0.5f, float(y) + 0.5f, 2, 2, kWidth - 2, kHeight - 2, 9);
      canvas.Blend(x, y, Mix(top, bottom, float(y) / kHeight), Coverage(d));
      const float line = std::fabs(d + 2);
      canvas.Add(x, y, frame, Coverage(line - 0.6f) * 0.8f + std::exp(-line / 2) * 0.15f);
    }
  }
}

// A full progress bar of glowing segments: the loading is as good as done.
void PaintBar(Canvas& canvas) {
  constexpr int kLeft = 44, kRight = kWidth - 44, kTop = 43, kBottom = 50, kSegments = 28;
  const float step = float(kRight - kLeft) / kSegments;
  for (int y = kTop - 3; y < kBottom + 3; ++y) {
    for (int x = kLeft - 3; x < kRight + 3; ++x) {
      const float px = float(x) + 0.5f, py = float(y) + 0.5f;
      const float in_segment = std::fmod(px - kLeft, step);
      const float d = RoundedBoxDistance(px, py, kLeft, kTop, kRight, kBottom, 2);
      if (d > 0) {
        canvas.Add(x, y, FromHex(0x2C9CFF), std::exp(-d / 1.5f) * 0.4f);
        continue;
      }
      const bool gap = in_segment > step - 2;
      const float t = (py - kTop) / (kBottom - kTop);
      const Rgb lit = Mix(FromHex(0xE8FBFF), FromHex(0x38A8F0), t);
      canvas.Blend(x, y, gap ? FromHex(0x0A1838) : lit, Coverage(d));
    }
  }
}

}  // namespace

Canvas PaintLoading() {
  Canvas canvas(kWidth, kHeight);
  PaintPanel(canvas);
  TextStyle style;
  style.unit_x = 4.2f;
  style.unit_y = 4.0f;
  style.half_width = 2.2f;
  style.gap = 1.8f;
  style.slant = 0.15f;
  const char* text = "NOW LOADING";
  const float left = (kWidth - SlantedTextWidth(text, style)) / 2;
  PaintMetal(canvas, LayOutText(text, left, 11, style), ChromeFinish(1.6f, 1.5f, 3));
  PaintBar(canvas);
  return canvas;
}

}  // namespace datagen
