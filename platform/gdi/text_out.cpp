#include "platform/gdi/text.h"

#include "platform/gdi/raster.h"
#include "platform/gdi/text_line.h"
#include "platform/text/sjis.h"

namespace platform::gdi {

bool TextOut(Context* context, int x, int y, std::string_view sjis) {
  if (!TargetOf(context).pixels) return false;
  DrawLine(*context, x, y, SjisToUtf32(sjis), WholeTarget(*context));
  return true;
}

Rect MeasureText(Context* context, std::string_view sjis) {
  RealFont& font = *SelectedFont(*context).real;
  return {0, 0, LineWidth(font, SjisToUtf32(sjis)), font.Metrics().cell_height};
}

}  // namespace platform::gdi
