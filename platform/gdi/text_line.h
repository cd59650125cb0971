// One line of text: its width in pixels and its drawing, shared by text out
// and the text boxes.
#pragma once
#include <string>

#include "platform/gdi/context_state.h"
#include "platform/gdi/font_cache.h"

namespace platform::gdi {

const Font& SelectedFont(const Context& context);         // the stock font when none was selected
int LineWidth(RealFont& font, std::u32string_view line);  // sum of the advances

// Cell top-left at (x, y), the background box when the context is opaque, then
// the glyphs blended in the text colour and the underline; nothing outside `clip`.
void DrawLine(const Context& context, int x, int y, std::u32string_view line, const Rect& clip);

}  // namespace platform::gdi
