// Confinement and placement of the mouse cursor.
#include "platform/os/cursor.h"
#include "app/application.h"
#include "app/directsystem.h"
#include "draw/screen.h"

int32_t CursorConfined = 0;
int32_t ConfineOption = 0;

void DirectSystem::ConfineCursor(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  os::Rect rect{left, top, right, bottom};
  os::ClipCursor(&rect);
  CursorConfined = 1;
}

void DirectSystem::ConfineCursorToScreen() {
  if (FullScreen)
    DirectSystem::ConfineCursor(0, 0, ScreenWidth, ScreenHeight);
  else
    DirectSystem::ConfineCursor(ClientOrigin.x, ClientOrigin.y, ClientOrigin.x + ScreenWidth,
                                ClientOrigin.y + ScreenHeight);
}

void DirectSystem::FreeCursor() {
  os::ClipCursor(nullptr);
  CursorConfined = 0;
}

int32_t DirectSystem::IsCursorConfined() { return CursorConfined; }

void DirectSystem::MoveCursor(int32_t x, int32_t y) { os::SetCursorPos(x, y); }
