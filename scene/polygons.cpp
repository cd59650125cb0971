// The triangle line of the performance display.
#include <cstdio>

#include "draw/text.h"
#include "platform/rm/device.h"
#include "scene/direct3d.h"

namespace Direct3D {

void ShowPolygons() {
  if (!RenderDevice) return;
  uint32_t now = RenderDevice->TrianglesDrawn();
  uint32_t per_frame = now - TrianglesAtShow;
  uint32_t per_second = static_cast<uint32_t>(static_cast<float>(per_frame) * FrameRate);
  char line[256];
  // Both print as signed 32-bit numbers, as the counters always have.
  std::snprintf(line, sizeof line, "%ld ppf ( %ld pps )",
                static_cast<long>(static_cast<int32_t>(per_frame)),
                static_cast<long>(static_cast<int32_t>(per_second)));
  TrianglesAtShow = now;
  DirectDraw::BeginText(1, 12, 0, 0, 0, 0);
  DirectDraw::SetTextColors(0xFFFFFF, 0x800000, 0);  // white on navy
  DirectDraw::PrintText(0, 15, line);
  DirectDraw::EndText();
}

}  // namespace Direct3D
