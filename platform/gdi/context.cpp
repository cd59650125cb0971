#include "platform/gdi/context.h"

#include <utility>

#include "platform/display/surface.h"
#include "platform/gdi/context_state.h"
#include "platform/gdi/font.h"

namespace platform::gdi {

Context* OpenContext(const PixelBuffer& target) {
  return new Context(target);  // the stock font is looked up only when text needs it
}

Context* OpenSurfaceContext(Surface& surface) {
  if (!surface.TakeDc()) return nullptr;
  Context* context = OpenContext(surface.Pixels());
  context->surface = &surface;
  return context;
}

void CloseContext(Context* context) {
  if (context && context->surface) {
    const Rect t = context->codec.Touched();
    const platform::Rect touched{t.left, t.top, t.right, t.bottom};
    context->surface->GiveBackDc(&touched);
  }
  delete context;
}

const PixelBuffer& TargetOf(const Context* context) { return context->codec.Buffer(); }

Font* SelectFont(Context* context, Font* font) {
  Font* previous = std::exchange(context->font, font);
  return previous ? previous : StockFont();
}
Pen SelectPen(Context* context, const Pen& pen) { return std::exchange(context->pen, pen); }
Brush SelectBrush(Context* context, const Brush& brush) {
  return std::exchange(context->brush, brush);
}

Color SetTextColor(Context* context, Color color) {
  return std::exchange(context->text_color, color & 0xFFFFFF);
}
Color SetBackColor(Context* context, Color color) {
  return std::exchange(context->back_color, color & 0xFFFFFF);
}
BackMode SetBackMode(Context* context, BackMode mode) {
  return std::exchange(context->back_mode, mode);
}

}  // namespace platform::gdi
