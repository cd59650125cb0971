// DirectDraw text: one font at a time on the Back surface's device context,
// word-wrapped text boxes, the two fixed text styles and the frame-rate line.
// Calling order: BeginText, SetTextColors, any PrintText / PrintTextBox /
// MeasureTextBox, EndText. No blit, lock or flip of the Back surface meanwhile.
#pragma once
#include <cstdint>

#include "platform/gdi/types.h"

namespace platform::gdi {
struct Context;
struct Font;
struct FontDescription;
}  // namespace platform::gdi

// FontKind: 0 the mincho face "標準明朝", 1 the gothic face "標準ゴシック", other values keep the
// last face.
inline constexpr int32_t kMinchoFont = 0;
inline constexpr int32_t kGothicFont = 1;

extern platform::gdi::FontDescription*
    TextFont;                                // font description block, from InitText to ReleaseText
extern platform::gdi::Context* TextContext;  // Back surface's context between BeginText and EndText
extern platform::gdi::Font* TextFontHandle;  // the font BeginText created
extern platform::gdi::Font* TextOldFont;     // the font it replaced in the context
extern platform::gdi::Rect TextBoxRect;  // rectangle of the last text box, grown by MeasureTextBox

extern float FrameRate;  // frames per second of the last finished 2-second window
extern uint32_t
    FpsDeadline;  // tick count that ends the current window (0 at load: the first call samples)
extern int32_t FpsFrames;  // ShowFps calls in the current window, at most 999
extern float FpsMaximum;   // highest FrameRate so far
extern float FpsMinimum;   // lowest positive FrameRate so far (99.9 at first)
inline constexpr float kStartFpsMinimum = 99.9f;

namespace DirectDraw {

void InitText();     // allocates the font description block, all zero
void ReleaseText();  // frees it
void BeginText(
    int32_t kind, int32_t height, int32_t angle, int32_t weight, int32_t italic,
    int32_t underline);  // creates the font, takes the Back surface's context, selects the font
void SetTextColors(uint32_t text_color, uint32_t back_color,
                   int32_t transparent);  // 0x00BBGGRR; non-zero flag: no background box
void PrintText(int32_t x, int32_t y,
               const char* text);  // Shift_JIS string with its top-left at (x, y)
void PrintTextBox(
    int32_t left, int32_t top, int32_t right, int32_t bottom, const char* text,
    int32_t align);  // word-wrapped in the rectangle: 0 left, 1 centre, 2 right, else nothing
int32_t MeasureTextBox(
    int32_t left, int32_t top, int32_t right, int32_t bottom,
    const char* text);  // TextBoxRect grows to fit the wrapped text; returns its height
void EndText();         // puts the old font back, deletes the font, gives the context back
void ShowFps();         // counts a frame and draws the frame-rate line at (0, 0)
void PrintLarge(int32_t x, int32_t y, const char* text);  // white on black, gothic 22 bold
void PrintFormat(int32_t x, int32_t y, const char* format,
                 ...);  // printf into 256 bytes, white on dark blue, gothic 12

}  // namespace DirectDraw
