#include <algorithm>
#include <cmath>

#include "noise.h"
#include "pictures.h"

// The textures are wrapped once around the models' vertical axis and once from bottom to top,
// so a texture's columns run round the hull and its rows from one pole to the other. Every
// design is symmetric top to bottom and repeats round the hull, so it reads from any side.

namespace datagen {
namespace {

enum class Accent { Panels, Chevrons, Stripes, Eye };

struct HullDesign {
  Rgb hull, pole, trim, light;
  int lights;     // windows round the belt
  Accent accent;  // what marks the hull between belt and poles
  uint32_t seed;
};

constexpr float kBelt = 0.12f;  // half-height of the belt, in texture heights

float Pulse(float distance, float width) {
  return std::exp(-(distance * distance) / (width * width));
}

// Distance round the hull, in texture widths, to the nearest of `count` evenly spaced marks
// of which one sits at u = 0.5: the column the wrap turns toward the viewer.
float FromFront(float u, int count) {
  const float at = (u - 0.5f) * float(count);
  return std::fabs(at - std::round(at)) / float(count);
}

Rgb HullColour(const HullDesign& design, float u, float v, int size) {
  const float from_belt = std::fabs(v - 0.5f);
  const float grime = 0.88f + 0.24f * Fractal(u * 12, v * 12, 3, design.seed);
  const float pixel = 1.0f / float(size);

  if (from_belt < kBelt) {
    // The belt: trim with a row of glowing windows.
    Rgb colour = design.trim * (grime * (0.55f + 0.35f * (1 - from_belt / kBelt)));
    const float across = FromFront(u, design.lights);
    const float window =
        std::max(0.0f, 1 - across / 0.07f) * std::max(0.0f, 1 - from_belt / (kBelt * 0.6f));
    colour = Mix(colour, design.light, std::min(1.0f, window * 2.5f));
    colour = colour + design.light * (Pulse(across, 0.09f) * Pulse(from_belt, kBelt * 0.7f) * 0.2f);
    return colour;
  }

  const float toward_pole = (from_belt - kBelt) / (0.5f - kBelt);
  Rgb colour = Mix(design.hull, design.pole, toward_pole) * grime;
  // The edge of the belt: a bright lip above a dark groove.
  colour = colour + Rgb{1, 1, 1} * (Pulse(from_belt - kBelt - pixel, pixel) * 0.45f);
  colour = colour * (1 - Pulse(from_belt - kBelt - 3 * pixel, pixel) * 0.6f);

  // Panel seams running pole to pole, eight round the hull, and one ring half-way.
  const float seam = std::fabs(u * 8 - std::round(u * 8)) / 8;
  const float ring = std::fabs(from_belt - 0.31f);
  const float groove = std::max(Pulse(seam, pixel * 0.8f), Pulse(ring, pixel * 0.8f));
  colour = colour * (1 - groove * 0.55f);
  colour = colour + Rgb{1, 1, 1} * (Pulse(seam - pixel * 1.2f, pixel * 0.6f) * 0.18f);

  switch (design.accent) {
    case Accent::Panels:
      break;
    case Accent::Chevrons: {
      const float chevron =
          std::fmod(std::fabs(u * 8 - std::round(u * 8)) * 0.6f + from_belt * 2.2f, 0.25f);
      if (toward_pole < 0.6f && chevron < 0.08f) colour = Mix(colour, design.light, 0.55f);
      break;
    }
    case Accent::Stripes: {
      const float stripe = std::fmod(u * 16 + from_belt * 6, 1.0f);
      if (ring > 3 * pixel && from_belt > 0.31f && stripe < 0.5f)
        colour = Mix(colour, FromHex(0x181818), 0.7f);
      break;
    }
    case Accent::Eye: {
      const float eye = std::hypot(FromFront(u, design.lights) * 1.6f, from_belt - 0.27f);
      colour = Mix(colour, FromHex(0x100818), Smoothstep(0.11f, 0.09f, eye));
      colour = colour + design.light * (Pulse(eye, 0.05f) * 1.3f);
      break;
    }
  }
  // The poles glow faintly, like engine vents.
  colour = colour + design.light * (Pulse(0.5f - from_belt, 0.035f) * 0.6f);
  return colour;
}

Canvas PaintHull(const HullDesign& design, int size) {
  Canvas canvas(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      canvas.At(x, y) = HullColour(design, (float(x) + 0.5f) / float(size),
                                   (float(y) + 0.5f) / float(size), size);
  return canvas;
}

}  // namespace

Canvas PaintEnemyTexture(int type) {
  static const HullDesign designs[4] = {
      {FromHex(0x4FAE5C), FromHex(0x1C4A2A), FromHex(0xC8D0C0), FromHex(0xFFE45A), 4,
       Accent::Panels, 21},
      {FromHex(0x4A7CD8), FromHex(0x18285C), FromHex(0xB8C8E0), FromHex(0x7CF4FF), 3,
       Accent::Chevrons, 22},
      {FromHex(0xE0683A), FromHex(0x5A1C10), FromHex(0xD8C8B8), FromHex(0xFFD040), 6,
       Accent::Stripes, 23},
      {FromHex(0xA24CD0), FromHex(0x3A1450), FromHex(0xD0C0E0), FromHex(0xFF6CD8), 2, Accent::Eye,
       24},
  };
  return PaintHull(designs[std::clamp(type, 0, 3)], 64);
}

Canvas PaintBossTexture() {
  const HullDesign design{FromHex(0x8A8E9C),
                          FromHex(0x2A2C36),
                          FromHex(0xE0B448),
                          FromHex(0xFF3A2A),
                          4,
                          Accent::Eye,
                          25};
  Canvas canvas = PaintHull(design, 128);
  // Gold hazard bands near the poles mark it as the one to fear.
  for (int y = 0; y < 128; ++y) {
    const float from_belt = std::fabs((float(y) + 0.5f) / 128 - 0.5f);
    if (from_belt < 0.40f || from_belt > 0.455f) continue;
    for (int x = 0; x < 128; ++x) {
      const bool dark = std::fmod(float(x) + float(y) * 1.0f, 16.0f) < 8;
      canvas.At(x, y) = dark ? FromHex(0x1A1A20) : FromHex(0xF0C040);
    }
  }
  return canvas;
}

Canvas PaintBulletTexture() {
  constexpr int kSize = 32;
  const std::vector<Rgb> ramp = {FromHex(0xFFFFFF), FromHex(0xFFF0A0), FromHex(0xFF8A30),
                                 FromHex(0xE02A6A), FromHex(0x701050)};
  Canvas canvas(kSize, kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const float u = (float(x) + 0.5f) / kSize, v = (float(y) + 0.5f) / kSize;
      // Hot at the equator, cooling toward the poles, with swirls of plasma round it.
      const float swirl = Fractal(u * 6 + v * 3, v * 6, 3, 31) * 0.35f;
      const float heat = std::clamp(std::fabs(v - 0.5f) * 2 * 0.85f + swirl - 0.1f, 0.0f, 0.999f);
      const float at = heat * float(ramp.size() - 1);
      const int i = int(at);
      canvas.At(x, y) = Mix(ramp[size_t(i)], ramp[size_t(i) + 1], at - float(i));
    }
  }
  return canvas;
}

}  // namespace datagen
