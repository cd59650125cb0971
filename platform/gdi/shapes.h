// Pixels and shapes with the context's pen and brush. Rectangles and polygon
// fills exclude their right and bottom edges; lines leave out their end point.
#pragma once
#include "platform/gdi/context.h"

namespace platform::gdi {

Color SetPixel(Context* context, int x, int y,
               Color color);  // the colour really stored, or kInvalidColor outside
Color GetPixel(Context* context, int x,
               int y);  // the pixel as 0x00BBGGRR, or kInvalidColor outside

void MoveTo(Context* context, int x, int y);  // sets the current position
void LineTo(Context* context, int x,
            int y);  // line from the current position, which then moves there
void DrawRectangle(Context* context, const Rect& rect);  // brush inside, pen outline
bool DrawPolygon(Context* context, const Point* points,
                 int count);  // closed; alternate fill; false below 2 points
bool DrawBezier(Context* context, const Point* points,
                int count);                           // count = 3 x segments + 1, else false
void InvertRect(Context* context, const Rect& rect);  // inverts the colour of every pixel inside

}  // namespace platform::gdi
