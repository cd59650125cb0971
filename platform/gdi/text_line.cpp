#include "platform/gdi/text_line.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/gdi/raster.h"

namespace platform::gdi {

namespace {

void BlendGlyph(const Context& context, const PixelCodec::Ink& ink, const Glyph& glyph, int pen_x,
                int pen_y, const Rect& clip) {
  const int left = pen_x + glyph.left, top = pen_y + glyph.top;
  const Rect area = Intersect({left, top, left + glyph.width, top + glyph.height}, clip);
  for (int y = area.top; y < area.bottom; ++y) {
    const uint8_t* row =
        glyph.coverage.data() + static_cast<ptrdiff_t>(y - top) * glyph.width + (area.left - left);
    context.codec.BlendRow(area.left, y, row, area.right - area.left, ink);
  }
}

// A band along the baseline direction: `length` long, from `from` to `to` pixels below the cell
// top.
std::vector<PointF> Band(PointF start, PointF along, PointF down, int length, int from, int to) {
  auto at = [&](double a, double d) {
    return PointF{start.x + a * along.x + d * down.x, start.y + a * along.y + d * down.y};
  };
  return {at(0, from), at(length, from), at(length, to), at(0, to)};
}

}  // namespace

const Font& SelectedFont(const Context& context) {
  return context.font ? *context.font : *StockFont();
}

int LineWidth(RealFont& font, std::u32string_view line) {
  int width = 0;
  for (char32_t c : line) width += font.GlyphFor(c).advance;
  return width;
}

void DrawLine(const Context& context, int x, int y, std::u32string_view line, const Rect& clip) {
  const Font& selected = SelectedFont(context);
  RealFont& font = *selected.real;
  const FontMetrics& m = font.Metrics();
  const double angle = font.Escapement() / 10.0 * std::numbers::pi / 180.0;
  const PointF along{std::cos(angle), -std::sin(angle)};  // screen y grows downward
  const PointF down{std::sin(angle), std::cos(angle)};
  const PointF start{double(x), double(y)};
  const bool upright = font.Escapement() == 0;
  const int width = LineWidth(font, line);

  auto fill_band = [&](int from, int to, Color color) {
    if (upright) {
      FillRect(context, ClampedRect(x, int64_t{y} + from, int64_t{x} + width, int64_t{y} + to),
               SolidPaint(color), clip);
    } else {
      FillPolygon(context, Band(start, along, down, width, from, to), SolidPaint(color), clip);
    }
  };
  if (context.back_mode == BackMode::Opaque) fill_band(0, m.cell_height, context.back_color);

  const double base_x = x + m.ascent * down.x, base_y = y + m.ascent * down.y;
  const PixelCodec::Ink ink = context.codec.MakeInk(context.text_color);
  int advanced = 0;
  for (char32_t c : line) {
    const Glyph& glyph = font.GlyphFor(c);
    const int pen_x = ClampedCoordinate(base_x + advanced * along.x);
    const int pen_y = ClampedCoordinate(base_y + advanced * along.y);
    BlendGlyph(context, ink, glyph, pen_x, pen_y, clip);
    advanced += glyph.advance;
  }
  if (selected.underline) {
    const int top = m.ascent + m.underline_offset;
    fill_band(top, top + m.underline_thickness, context.text_color);
  }
}

}  // namespace platform::gdi
