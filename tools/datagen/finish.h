// Finishes for lettering and panels: glow, a dark rim, and a bevelled metal face.
#pragma once

#include <vector>

#include "canvas.h"
#include "strokes.h"

namespace datagen {

struct GradientStop {
  float at;  // 0 at the top of the shape, 1 at its bottom
  Rgb colour;
};

Rgb Sample(const std::vector<GradientStop>& stops, float at);  // linear between stops

struct MetalFinish {
  std::vector<GradientStop> face;  // colour of the face from top to bottom
  Rgb rim{};                       // colour of the band around the face
  float rim_width = 0;             // pixels
  float bevel_width = 0;           // pixels of lit and shaded edge inside the face
  float bevel_strength = 0.6f;
  Rgb glow{};             // light thrown around the shape
  float glow_radius = 0;  // pixels; 0 for none
  float glow_strength = 0;
};

// Paints the shape onto the canvas with the finish; the face gradient spans the shape's height.
void PaintMetal(Canvas& canvas, const StrokeShape& shape, const MetalFinish& finish);

}  // namespace datagen
