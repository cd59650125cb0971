#include "platform/os/cursor.h"

#include <SDL.h>

#include "platform/backend.h"
#include "platform/os/internal.h"
#include "platform/os/sdl_window.h"

namespace os {

namespace {

struct CursorState {
  int display_count = 0;
  bool arrow_shape = true;
  bool clipped = false;
  Rect clip_rect;
  Point headless_position;
} state;

}  // namespace

int ShowCursor(bool show) {
  state.display_count += show ? 1 : -1;
  internal::ApplyCursor();
  return state.display_count;
}

void SetCursorShape(bool arrow) {
  if (arrow == state.arrow_shape) return;
  state.arrow_shape = arrow;
  internal::ApplyCursor();
}

bool CursorVisible() { return state.display_count >= 0 && state.arrow_shape; }

// Over the window the pointer is told as its place in the client picture from
// the window's origin, as if the client were shown at its own size.
Point GetCursorPos() {
  if (platform::IsHeadless()) return state.headless_position;
  Point p;
  SDL_GetGlobalMouseState(&p.x, &p.y);
  SDL_Window* window = SdlWindow();
  if (window == nullptr || SDL_GetMouseFocus() != window) return p;
  int wx = 0, wy = 0;
  SDL_GetWindowPosition(window, &wx, &wy);
  int x = p.x - wx, y = p.y - wy;
  internal::WindowToClient(x, y, false);
  return {wx + x, wy + y};
}

void SetCursorPos(int x, int y) {
  state.headless_position = {x, y};
  if (!platform::IsHeadless() && internal::StartSdlVideo()) SDL_WarpMouseGlobal(x, y);
}

void ClipCursor(const Rect* rect) {
  state.clipped = rect != nullptr;
  if (rect) state.clip_rect = *rect;
  SDL_Window* window = SdlWindow();
  if (platform::IsHeadless() || !window) return;
  if (!rect) {
    SDL_SetWindowMouseRect(window, nullptr);
    SDL_SetWindowMouseGrab(window, SDL_FALSE);
    return;
  }
  // SDL confines within the window; the rectangle is given in screen pixels.
  int wx = 0, wy = 0;
  SDL_GetWindowPosition(window, &wx, &wy);
  SDL_Rect inside{rect->left - wx, rect->top - wy, rect->right - rect->left,
                  rect->bottom - rect->top};
  SDL_SetWindowMouseRect(window, &inside);
  SDL_SetWindowMouseGrab(window, SDL_TRUE);
}

bool CursorClipped(Rect* rect) {
  if (state.clipped && rect) *rect = state.clip_rect;
  return state.clipped;
}

namespace internal {

void ResetCursor() { state = CursorState{}; }

void ApplyCursor() {
  if (!platform::IsHeadless() && StartSdlVideo())
    SDL_ShowCursor(CursorVisible() ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace internal

}  // namespace os
