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

}  // namespace os
