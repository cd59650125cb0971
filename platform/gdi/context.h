// Device contexts: a drawing target plus the selected font, pen and brush,
// the text and background colours and the background mode.
#pragma once
#include "platform/gdi/types.h"
#include "platform/pixels.h"

namespace platform {
class Surface;
}

namespace platform::gdi {

struct Context;  // opaque; one per open target
struct Font;     // see platform/gdi/font.h

enum class BackMode { Opaque, Transparent };

enum class PenStyle { Solid, Null };
struct Pen {
  PenStyle style = PenStyle::Solid;
  int width = 1;  // 0 draws as 1
  Color color = 0;
};

enum class BrushStyle { Solid, Hollow, DiagonalCross };
struct Brush {
  BrushStyle style = BrushStyle::Solid;
  Color color = 0xFFFFFF;  // the fill, or the hatch lines
};

constexpr Pen SolidPen(int width, Color color) { return {PenStyle::Solid, width, color}; }
constexpr Brush SolidBrush(Color color) { return {BrushStyle::Solid, color}; }
constexpr Brush HollowBrush() { return {BrushStyle::Hollow, 0}; }
constexpr Brush DiagonalCrossBrush(Color color) { return {BrushStyle::DiagonalCross, color}; }

Context* OpenContext(const PixelBuffer& target);  // fresh defaults: black pen and text, white brush
                                                  // and background, opaque
Context* OpenSurfaceContext(
    Surface& surface);                // null when the surface is locked, lost or has a context out;
                                      // until CloseContext it refuses blits, locks and flips
void CloseContext(Context* context);  // forgets the context (null allowed), giving a surface back

const PixelBuffer& TargetOf(const Context* context);  // the memory the context draws into

Font* SelectFont(Context* context,
                 Font* font);  // returns the font selected before (the stock font at first)
Pen SelectPen(Context* context, const Pen& pen);          // returns the pen selected before
Brush SelectBrush(Context* context, const Brush& brush);  // returns the brush selected before

Color SetTextColor(Context* context, Color color);      // returns the previous text colour
Color SetBackColor(Context* context, Color color);      // returns the previous background colour
BackMode SetBackMode(Context* context, BackMode mode);  // returns the previous mode

}  // namespace platform::gdi
