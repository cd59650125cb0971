// DirectDraw GDI drawing on the Back surface: the context pair for a caller's
// own GDI calls, pixels, lines, rectangles, polygons, Bezier curves, and the
// copy of a screen rectangle into a picture object. Each operation but the
// pair takes the context itself and gives it back.
#pragma once
#include <cstdint>

namespace platform::gdi {
struct Context;
}

struct GdiPoint {  // a vertex of a polygon or Bezier curve
  int32_t x;
  int32_t y;
};

extern platform::gdi::Context* GdiContext;  // Back surface's context between BeginGdi and EndGdi

namespace DirectDraw {

void BeginGdi();  // takes the Back surface's context into GdiContext
void EndGdi();    // gives it back
void GetPixel(int32_t x, int32_t y, int32_t* red, int32_t* green,
              int32_t* blue);                         // 0..255 each; 255s when unreadable
void SetPixel(int32_t x, int32_t y, uint32_t color);  // colour 0x00BBGGRR
void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t color,
              int32_t width);  // end point not drawn
void DrawRect(int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t fill,
              uint32_t outline,
              int32_t width);  // filled rectangle, right and bottom exclusive, solid outline
void DrawPolygon(const GdiPoint* points, int32_t count, uint32_t color, uint32_t back_color,
                 int32_t width,
                 int32_t mode);  // 0 outline only, 1 diagonal-cross hatch on back_color, 2 hatch
                                 // with see-through gaps
void DrawBezier(const GdiPoint* points, int32_t count, uint32_t color,
                int32_t width);  // count = 3 x segments + 1
void GrabScreen(int32_t object, int32_t left, int32_t top, int32_t right,
                int32_t bottom);  // copies that Back rectangle to the picture's top-left, unkeyed

}  // namespace DirectDraw
