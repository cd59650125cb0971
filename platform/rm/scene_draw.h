// Drawing and picking a scene as one viewport sees it: walks the frames under
// the root, lights the meshes, culls back faces, clips against the front and
// back planes and hands screen triangles and lines to the rasteriser.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/display/drawn_region.h"
#include "platform/rm/frame.h"
#include "platform/rm/raster.h"
#include "platform/rm/viewport.h"

namespace rm {

struct Projection {
  Matrix to_view;   // world to camera axes
  float scale = 1;  // pixels per unit at unit distance
  float center_x = 0, center_y = 0;
  float front = 1, back = 100;
  // Depth 0 at the front plane to 1 at the back one is depth_at_front - depth_scale / z.
  float depth_scale = 100.0f / 99.0f, depth_at_front = 100.0f / 99.0f;
};

Projection ProjectionOf(const Viewport& viewport);  // from the camera's present placement

// Draws every visual under root into target; adds the triangles drawn, and to
// drawn the bounds of each visual's pixels. Visuals outside the view are passed over.
void DrawScene(Frame* root, const Projection& projection, const RasterTarget& target,
               uint32_t& triangles, platform::DrawnRegion& drawn);

// The visuals under root covering the screen point, nearest first.
std::vector<PickHit> PickScene(Frame* root, const Projection& projection, float x, float y);

}  // namespace rm
