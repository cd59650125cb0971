// Input as the devices report it, turned into window messages for the window
// with the focus. The SDL backend feeds its events through here; scripted runs
// and tests feed theirs the same way, so both take one path.
#pragma once

namespace os {

enum class MouseButton { Left, Right };

void InjectKey(int vk, bool down, bool repeat = false);  // a key changed (or repeats while held)
void InjectMouseMove(int x, int y);                      // pointer position in client pixels
void InjectMouseButton(MouseButton button, bool down,
                       int clicks = 1);  // clicks 2 marks a double click
void InjectActivation(bool active);      // the application gained or lost activation
void InjectWindowMove(int x, int y);     // the client area now starts at x, y (screen)
void InjectClose();                      // the user or the system asks the window to close

// Key bindings: a key of the keyboard may read as another virtual key (the
// keys the game polls), before its event is recorded or becomes a message.
void BindKey(int physical, int virtual_key);  // virtual_key 0: the key reads as itself again
int BoundKey(int physical);                   // what the key reads as
void ClearKeyBindings();

// The keys a desktop program answers itself, whatever runs: F11 and
// Alt+Enter switch full screen, F12 takes a screenshot. While a handler is
// set they are taken from the key events (press and release), so the game
// never sees them; without one they are plain keys.
enum class DesktopKey { ToggleFullScreen, Screenshot };
using DesktopKeyHandler = void (*)(DesktopKey key);
void SetDesktopKeyHandler(DesktopKeyHandler handler);  // null: none

}  // namespace os
