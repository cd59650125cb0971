// The mouse pointer: display count, shape, position and confinement.
#pragma once

namespace os {

struct Point {
  int x = 0, y = 0;
};
struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
};

int ShowCursor(
    bool show);  // raises or lowers the display count; the pointer shows while it is >= 0
void SetCursorShape(bool arrow);    // false: no pointer is drawn over the window, true: the arrow
bool CursorVisible();               // count >= 0 and an arrow shape
Point GetCursorPos();               // pointer position in screen pixels
void SetCursorPos(int x, int y);    // moves the pointer (screen pixels)
void ClipCursor(const Rect* rect);  // confines the pointer to rect; null frees it
bool CursorClipped(Rect* rect);     // whether it is confined, and to what

}  // namespace os
