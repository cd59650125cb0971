// The blitter: one description of a rectangle copy, one signature for every
// routine, a table of fast routines per pixel size and key, and a plain
// reference routine that tests can force and compare pixel for pixel.
#pragma once
#include <cstdint>

#include "platform/display/surface.h"
#include "platform/pixels.h"

namespace platform {

// Every row of either side starts aligned to its pixel size, as a surface's rows do: the fast
// routines read and write 2- and 4-byte pixels whole.
struct BlitJob {
  uint8_t* dst = nullptr;  // top-left destination pixel
  int dst_pitch = 0;
  const uint8_t* src = nullptr;  // top-left source pixel; its rows share no byte with dst's
  int src_pitch = 0;
  int width = 0, height = 0;  // in pixels
  int bytes_per_pixel = 2;    // 2, 3 or 4
  bool keyed = false;         // skip source values in key_low..key_high
  uint32_t key_low = 0, key_high = 0;
};

using BlitRoutine = void (*)(const BlitJob& job);

enum class BlitPath { Fast, Reference };

void SetBlitPath(BlitPath path);         // tests force the reference routines
void RunBlit(const BlitJob& job);        // copies with the routine the path and CPU select
void ReferenceBlit(const BlitJob& job);  // one pixel at a time, any size, key or none
BlitRoutine FastBlitRoutine(int bytes_per_pixel, bool keyed);  // best routine for this CPU
bool SourceOverlapsDestination(const BlitJob& job);  // a source row shares a byte with a dst row

// Nearest-pixel scaled copy of src_rect onto dst_rect, mirrored left-right
// and/or upside down on request; both inside their buffers, same pixel size,
// no overlap.
void StretchPixels(const PixelBuffer& dst, const Rect& dst_rect, const PixelBuffer& src,
                   const Rect& src_rect, bool mirror_x = false, bool mirror_y = false);

}  // namespace platform
