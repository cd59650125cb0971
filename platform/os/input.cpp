#include "platform/os/input.h"

#include <array>

#include "platform/os/internal.h"
#include "platform/os/keys.h"
#include "platform/os/messages.h"
#include "platform/os/queue.h"
#include "platform/os/replay.h"

namespace os {

namespace {

std::array<bool, vk::Count> physically_down{};
std::array<int, vk::Count> bound_to{};     // 0: the key reads as itself
std::array<bool, vk::Count> taken_down{};  // desktop keys held, their release taken too
DesktopKeyHandler desktop_handler = nullptr;

bool AltDown() { return physically_down[vk::Menu]; }

bool ValidKey(int vk) { return vk > 0 && vk < vk::Count; }

// True when the event is a desktop key's, which is then handled and goes no further.
bool TakeDesktopKey(int vk, bool down, bool repeat) {
  if (desktop_handler == nullptr || !ValidKey(vk)) return false;
  if (!down) {
    const bool taken = taken_down[size_t(vk)];
    taken_down[size_t(vk)] = false;
    return taken;
  }
  DesktopKey key;
  if (vk == vk::F11 || (vk == vk::Return && AltDown()))
    key = DesktopKey::ToggleFullScreen;
  else if (vk == vk::F12)
    key = DesktopKey::Screenshot;
  else if (vk == vk::LetterA + ('M' - 'A'))
    key = DesktopKey::ToggleMute;
  else
    return false;
  const bool first = !taken_down[size_t(vk)];
  taken_down[size_t(vk)] = true;
  if (first && !repeat) desktop_handler(key);
  return true;
}

// Alt itself, F10, and any key while Alt is held are system keys.
bool IsSystemKey(int vk) { return vk == vk::Menu || vk == vk::F10 || AltDown(); }

}  // namespace

void BindKey(int physical, int virtual_key) {
  if (ValidKey(physical)) bound_to[size_t(physical)] = ValidKey(virtual_key) ? virtual_key : 0;
}

int BoundKey(int physical) {
  return ValidKey(physical) && bound_to[size_t(physical)] != 0 ? bound_to[size_t(physical)]
                                                               : physical;
}

void ClearKeyBindings() { bound_to.fill(0); }

void SetDesktopKeyHandler(DesktopKeyHandler handler) { desktop_handler = handler; }

void internal::ResetInput() {
  physically_down.fill(false);
  bound_to.fill(0);
  taken_down.fill(false);
  desktop_handler = nullptr;
}

void InjectKey(int vk, bool down, bool repeat) {
  if (TakeDesktopKey(vk, down, repeat)) return;
  replay::NoteInput({'K', vk, down, repeat});
  if (vk <= 0 || vk >= vk::Count) return;
  size_t index = static_cast<size_t>(vk);
  bool was_down = physically_down[index];
  if (!down && !was_down) return;  // a release we never saw pressed
  if (down && was_down && !repeat) return;
  bool system = IsSystemKey(vk);
  physically_down[index] = down;
  Window window = internal::FocusWindow();
  if (!window) return;
  intptr_t lparam = 1;  // repeat count
  if (AltDown() || vk == vk::Menu) lparam |= msg::AltHeldBit;
  if (was_down) lparam |= msg::WasDownBit;
  if (!down) lparam |= msg::ReleasedBit;
  uint32_t message =
      down ? (system ? msg::SysKeyDown : msg::KeyDown) : (system ? msg::SysKeyUp : msg::KeyUp);
  PostMessage(window, message, static_cast<uintptr_t>(vk), lparam);
}

void InjectMouseMove(int x, int y) {
  replay::NoteInput({'M', x, y, 0});
  Window window = internal::FocusWindow();
  if (!window) return;
  SendMessage(window, msg::SetCursor, reinterpret_cast<uintptr_t>(window),
              msg::PackWords(1, msg::MouseMove));
  PostMessage(window, msg::MouseMove, 0, msg::PackWords(x, y));
}

void InjectMouseButton(MouseButton button, bool down, int clicks) {
  replay::NoteInput({'B', button == MouseButton::Right, down, clicks});
  Window window = internal::FocusWindow();
  if (!window) return;
  bool left = button == MouseButton::Left;
  uint32_t message;
  if (!down)
    message = left ? msg::LButtonUp : msg::RButtonUp;
  else if (internal::WantsDoubleClicks(window) && clicks >= 2 && clicks % 2 == 0)
    message = left ? msg::LButtonDblClk : msg::RButtonDblClk;
  else
    message = left ? msg::LButtonDown : msg::RButtonDown;
  PostMessage(window, message, 0, 0);
}

void InjectActivation(bool now_active) {
  replay::NoteInput({'A', now_active, 0, 0});
  Window window = internal::FocusWindow();
  if (!window || now_active == internal::ApplicationActive()) return;
  internal::NoteActivation(now_active);
  PostMessage(window, msg::ActivateApp, now_active ? 1 : 0, 0);
}

void InjectWindowMove(int x, int y) {
  replay::NoteInput({'W', x, y, 0});
  Window window = internal::FocusWindow();
  if (window) PostMessage(window, msg::Move, 0, msg::PackWords(x, y));
}

void InjectClose() {
  replay::NoteInput({'C', 0, 0, 0});
  Window window = internal::FocusWindow();
  if (window) PostMessage(window, msg::Close, 0, 0);
}

}  // namespace os
