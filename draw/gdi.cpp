#include "draw/gdi.h"

#include <cstddef>
#include <vector>

#include "draw/back_context.h"
#include "platform/gdi/context.h"
#include "platform/gdi/shapes.h"

namespace gdi = platform::gdi;

gdi::Context* GdiContext = nullptr;

namespace {

// Runs `draw` on the Back surface's context with a solid pen (and a brush when
// given) selected, then restores the old objects and gives the context back.
template <typename Draw>
void WithPen(uint32_t color, int32_t width, const gdi::Brush* brush, Draw&& draw) {
  gdi::Context* context = TakeBackContext();
  if (!context) return;
  gdi::Brush old_brush{};
  if (brush) old_brush = gdi::SelectBrush(context, *brush);
  const gdi::Pen old_pen = gdi::SelectPen(context, gdi::SolidPen(width, color));
  draw(context);
  gdi::SelectPen(context, old_pen);
  if (brush) gdi::SelectBrush(context, old_brush);
  GiveBackContext(context);
}

std::vector<gdi::Point> Vertices(const GdiPoint* points, int32_t count) {
  std::vector<gdi::Point> vertices;
  if (points && count > 0) {
    vertices.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) vertices.push_back({points[i].x, points[i].y});
  }
  return vertices;
}

}  // namespace

void DirectDraw::BeginGdi() {
  if (!GdiContext) GdiContext = TakeBackContext();
}

void DirectDraw::EndGdi() {
  GiveBackContext(GdiContext);
  GdiContext = nullptr;
}

void DirectDraw::GetPixel(int32_t x, int32_t y, int32_t* red, int32_t* green, int32_t* blue) {
  gdi::Context* context = TakeBackContext();
  const gdi::Color color = context ? gdi::GetPixel(context, x, y) : gdi::kInvalidColor;
  GiveBackContext(context);
  *red = gdi::RedOf(color);
  *green = gdi::GreenOf(color);
  *blue = gdi::BlueOf(color);
}

void DirectDraw::SetPixel(int32_t x, int32_t y, uint32_t color) {
  gdi::Context* context = TakeBackContext();
  if (!context) return;
  gdi::SetPixel(context, x, y, color);
  GiveBackContext(context);
}

void DirectDraw::DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t color,
                          int32_t width) {
  WithPen(color, width, nullptr, [&](gdi::Context* context) {
    gdi::MoveTo(context, x1, y1);
    gdi::LineTo(context, x2, y2);
  });
}

void DirectDraw::DrawRect(int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t fill,
                          uint32_t outline, int32_t width) {
  const gdi::Brush brush = gdi::SolidBrush(fill);
  WithPen(outline, width, &brush, [&](gdi::Context* context) {
    gdi::DrawRectangle(context, {left, top, right, bottom});
  });
}

void DirectDraw::DrawPolygon(const GdiPoint* points, int32_t count, uint32_t color,
                             uint32_t back_color, int32_t width, int32_t mode) {
  const std::vector<gdi::Point> vertices = Vertices(points, count);
  const gdi::Brush brush = mode == 0 ? gdi::HollowBrush() : gdi::DiagonalCrossBrush(color);
  WithPen(color, width, &brush, [&](gdi::Context* context) {
    if (mode == 2) {
      gdi::SetBackMode(context, gdi::BackMode::Transparent);  // the hatch's gaps stay see-through
    } else {
      gdi::SetBackColor(context, back_color);
    }
    gdi::DrawPolygon(context, vertices.data(), static_cast<int>(vertices.size()));
  });
}

void DirectDraw::DrawBezier(const GdiPoint* points, int32_t count, uint32_t color, int32_t width) {
  const std::vector<gdi::Point> vertices = Vertices(points, count);
  WithPen(color, width, nullptr, [&](gdi::Context* context) {
    gdi::DrawBezier(context, vertices.data(), static_cast<int>(vertices.size()));
  });
}
