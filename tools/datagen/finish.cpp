#include "finish.h"

#include <algorithm>
#include <cmath>

#include "noise.h"

namespace datagen {

Rgb Sample(const std::vector<GradientStop>& stops, float at) {
  if (at <= stops.front().at) return stops.front().colour;
  for (size_t i = 1; i < stops.size(); ++i) {
    if (at <= stops[i].at) {
      const float t = (at - stops[i - 1].at) / (stops[i].at - stops[i - 1].at);
      return Mix(stops[i - 1].colour, stops[i].colour, t);
    }
  }
  return stops.back().colour;
}

void PaintMetal(Canvas& canvas, const StrokeShape& shape, const MetalFinish& finish) {
  float left, top, right, bottom;
  shape.Bounds(left, top, right, bottom);
  const float reach = std::max(finish.rim_width, finish.glow_radius * 4) + 2;
  const int x0 = std::max(0, int(left - reach)),
            x1 = std::min(canvas.Width() - 1, int(right + reach));
  const int y0 = std::max(0, int(top - reach)),
            y1 = std::min(canvas.Height() - 1, int(bottom + reach));
  // The face's gradient spans the shape's height less the bevel at the top and the bottom.
  const float face_top = top + finish.bevel_width,
              face_height = (bottom - top) - 2 * finish.bevel_width;
  const Point light{-0.55f, -0.83f};  // towards the light: up and to the left

  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const float px = float(x) + 0.5f, py = float(y) + 0.5f;
      const float d = shape.Distance(px, py);
      if (finish.glow_radius > 0 && d > 0)
        canvas.Add(x, y, finish.glow, finish.glow_strength * std::exp(-d / finish.glow_radius));
      if (finish.rim_width > 0) canvas.Blend(x, y, finish.rim, Coverage(d - finish.rim_width));
      const float inside = Coverage(d);
      if (inside <= 0) continue;

      Rgb colour = Sample(finish.face, std::clamp((py - face_top) / face_height, 0.0f, 1.0f));
      if (finish.bevel_width > 0) {
        const float gx = shape.Distance(px + 0.5f, py) - shape.Distance(px - 0.5f, py);
        const float gy = shape.Distance(px, py + 0.5f) - shape.Distance(px, py - 0.5f);
        const float length = std::hypot(gx, gy);
        const float edge = 1 - Smoothstep(0, finish.bevel_width, -d);
        if (length > 1e-4f && edge > 0) {
          const float facing = (gx * light.x + gy * light.y) / length;
          const Rgb toward = facing > 0 ? Rgb{1, 1, 1} : Rgb{0.02f, 0.02f, 0.06f};
          colour = Mix(colour, toward, std::fabs(facing) * edge * finish.bevel_strength);
        }
      }
      canvas.Blend(x, y, colour, inside);
    }
  }
}

}  // namespace datagen
