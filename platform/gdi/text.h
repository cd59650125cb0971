// Text out of Shift_JIS strings (code page 932) with the context's font,
// text colour, background colour and background mode.
#pragma once
#include <string_view>

#include "platform/gdi/context.h"

namespace platform::gdi {

enum class Align { Left, Center, Right };

bool TextOut(Context* context, int x, int y,
             std::string_view sjis);  // cell top-left at (x, y); false without a target
Rect MeasureText(Context* context,
                 std::string_view sjis);  // the cell box of one line, at (0, 0), unrotated

// Draws the text word-wrapped inside `box` and clipped to it; returns the text height.
// With `measure_only` nothing is drawn and `box` grows (bottom, and right when a word is wider) to
// fit. Characters are never taken as prefixes: '&' is drawn as itself.
int DrawTextBox(Context* context, Rect& box, std::string_view sjis, Align align, bool measure_only);

}  // namespace platform::gdi
