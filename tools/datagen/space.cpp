#include "space.h"

#include <algorithm>
#include <cmath>

#include "noise.h"

namespace datagen {

void PaintDeepSpace(Canvas& canvas, uint32_t seed) {
  const Rgb top = FromHex(0x02040E), bottom = FromHex(0x120A2A);
  const Rgb violet = FromHex(0x5A2A8C), teal = FromHex(0x1A5C8A);
  for (int y = 0; y < canvas.Height(); ++y) {
    const float t = float(y) / float(canvas.Height() - 1);
    for (int x = 0; x < canvas.Width(); ++x) {
      const float fx = float(x) / 160.0f, fy = float(y) / 160.0f;
      // A diagonal band of cloud, denser where two noise fields agree.
      const float band = std::exp(-std::pow((fx * 0.55f - fy + 0.4f) * 1.1f, 2.0f));
      const float cloud = Smoothstep(0.42f, 0.85f, Fractal(fx, fy, 5, seed)) * band;
      const float tint = Fractal(fx * 0.7f + 9, fy * 0.7f, 3, seed + 7);
      Rgb colour = Mix(top, bottom, t);
      colour = colour + Mix(violet, teal, tint) * (cloud * 0.7f);
      canvas.At(x, y) = colour;
    }
  }
}

void PaintGlint(Canvas& canvas, float x, float y, float length, Rgb colour, float strength) {
  const int reach = int(length * 3);
  for (int d = -reach; d <= reach; ++d) {
    const float fall = strength * std::exp(-std::fabs(float(d)) / length);
    for (int w = -1; w <= 1; ++w) {
      const float thin = fall * (w == 0 ? 1.0f : 0.25f);
      canvas.Add(int(x) + d, int(y) + w, colour, thin);
      canvas.Add(int(x) + w, int(y) + d, colour, thin);
    }
  }
}

void PaintStars(Canvas& canvas, int count, uint32_t seed) {
  Random random(seed);
  const Rgb tints[] = {FromHex(0xFFFFFF), FromHex(0xBFD8FF), FromHex(0xFFE8C0), FromHex(0xD0C8FF)};
  for (int i = 0; i < count; ++i) {
    const float x = random.Range(0, float(canvas.Width())),
                y = random.Range(0, float(canvas.Height()));
    const float brightness = std::pow(random.Unit(), 3.0f) * 0.9f + 0.08f;
    const Rgb tint = tints[random.Next() % 4];
    const float sigma = 0.45f + brightness * 0.6f;
    for (int dy = -3; dy <= 3; ++dy) {
      for (int dx = -3; dx <= 3; ++dx) {
        const int px = int(x) + dx, py = int(y) + dy;
        const float ex = float(px) + 0.5f - x, ey = float(py) + 0.5f - y;
        const float fall = std::exp(-(ex * ex + ey * ey) / (2 * sigma * sigma));
        canvas.Add(px, py, tint, brightness * fall * 1.4f);
      }
    }
    if (brightness > 0.75f) PaintGlint(canvas, x, y, 3.5f, tint, 0.35f);
  }
}

void PaintStreak(Canvas& canvas, float x0, float y0, float x1, float y1, Rgb colour) {
  const float dx = x1 - x0, dy = y1 - y0, length = std::hypot(dx, dy);
  const int left = int(std::min(x0, x1)) - 4, right = int(std::max(x0, x1)) + 4;
  const int top = int(std::min(y0, y1)) - 4, bottom = int(std::max(y0, y1)) + 4;
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      const float px = float(x) + 0.5f - x0, py = float(y) + 0.5f - y0;
      const float along = std::clamp((px * dx + py * dy) / (length * length), 0.0f, 1.0f);
      const float across = std::hypot(px - along * dx, py - along * dy);
      // Thin and faint at the tail, brightening toward the head.
      const float width = 0.5f + along * 1.2f;
      canvas.Add(x, y, colour, along * along * std::exp(-across * across / (width * width)) * 0.9f);
    }
  }
  PaintGlint(canvas, x1, y1, 4, colour, 0.8f);
}

void PaintPlanet(Canvas& canvas, float cx, float cy, float radius, uint32_t seed) {
  const Rgb dark = FromHex(0x0B1530), mid = FromHex(0x2E5A8E), light = FromHex(0x9ED2F0);
  const Rgb haze = FromHex(0x58B8FF);
  for (int y = 0; y < canvas.Height(); ++y) {
    for (int x = 0; x < canvas.Width(); ++x) {
      const float dx = (float(x) + 0.5f - cx) / radius, dy = (float(y) + 0.5f - cy) / radius;
      const float r = std::sqrt(dx * dx + dy * dy);
      if (r > 1.15f) continue;
      const float edge_pixels = (1 - r) * radius;
      if (r < 1) {
        const float dz = std::sqrt(1 - r * r);
        // Lambert light from the upper left, a little in front.
        const float lit = std::max(0.0f, -0.62f * dx - 0.55f * dy + 0.55f * dz);
        const float bands = Fractal(dy * 7 + dx * 0.8f, dx * 1.5f, 4, seed);
        Rgb surface = Mix(dark, mid, bands);
        surface = Mix(surface * (0.15f + 0.85f * lit), light, std::pow(lit, 6.0f) * 0.5f);
        // Atmosphere: bright along the lit limb.
        surface = surface + haze * (std::pow(1 - dz, 3.0f) * (0.25f + lit) * 0.8f);
        canvas.Blend(x, y, surface, std::clamp(edge_pixels + 0.5f, 0.0f, 1.0f));
      } else {
        const float side = std::max(0.0f, -0.62f * dx - 0.55f * dy + 0.3f);
        canvas.Add(x, y, haze, std::exp(-(r - 1) * radius / 6) * 0.5f * side);
      }
    }
  }
}

}  // namespace datagen
