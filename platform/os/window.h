// The one kind of window the program opens: a class naming the window
// procedure, a window with caption and icon, shown, made topmost, destroyed,
// switched between full screen and a resizable window. With the SDL backend
// it is a real window; headless it is a record.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace os {

struct WindowRecord;
using Window = WindowRecord*;  // null means no window

// Handles the messages of one window; the result goes back to the sender.
using WindowProc = int32_t (*)(Window window, uint32_t message, uintptr_t wparam, intptr_t lparam);

struct WindowClass {
  std::string name;  // looked up by CreateWindow
  WindowProc procedure = nullptr;
  bool double_clicks = false;  // deliver double clicks as their own messages
  std::string icon;            // name of an "ICON" module resource, empty for none
  std::string menu;            // menu name; kept, no menu is drawn
};

enum class WindowStyle {
  Popup,      // borderless, covering the desktop (full screen)
  Captioned,  // a captioned window on the desktop; its size is the client size
};

bool RegisterWindowClass(const WindowClass& window_class);  // false when the name is taken
// Creates a hidden window; null when the class is unknown or the system refuses.
Window CreateWindow(std::string_view class_name, std::string_view caption, WindowStyle style, int x,
                    int y, int width, int height);
void ShowWindow(Window window);        // shows and activates it (sends the activation)
void SetWindowTopmost(Window window);  // keeps it above other windows
bool DestroyWindow(Window window);   // sends the loss of activation and Destroy; false if no window
void MinimizeWindow(Window window);  // iconifies it
bool IsWindow(Window window);        // true while created and not destroyed
std::string WindowCaption(Window window);  // the caption as given (empty if no window)
bool WindowVisible(Window window);         // shown and not destroyed
struct ClientSize {
  int width = 0, height = 0;
};
// The window's client area on the desktop, its scale applied; 0 x 0 if no window.
ClientSize GetClientSize(Window window);
// What a window procedure does with a message it does not handle itself.
int32_t DefWindowProc(Window window, uint32_t message, uintptr_t wparam, intptr_t lparam);

bool DisplayAvailable();  // headless, or a real display answers; false when there is none
void SetWindowScale(
    int scale);  // a captioned window shows its client at scale x its size (1 default)
// The largest scale up to `wanted` (at least 1) at which a width x height client fits the
// usable area; a captioned window is held to it.
int FittingScale(int wanted, int width, int height, int usable_width, int usable_height);
void SetWindowSize(int width,
                   int height);  // a captioned window opens at this size instead (0 0: the scale's)

// The desktop side of a window, beyond what the engine asks of it: the player
// may switch it between full screen on the desktop's own mode and a resizable
// window at any moment; the client picture is fitted into either.
struct WindowShape {
  bool full_screen = false;
  int width = 0, height = 0;  // the size it has (or gets back) as a window
  bool operator==(const WindowShape&) const = default;
};
WindowShape GetWindowShape(Window window);
void SetWindowFullScreen(Window window, bool full_screen);  // the listener below is told
// Told whenever the shape changes: a switch, or a resize by the player once it
// has settled (a drag gives one call, not one per step).
using WindowShapeListener = void (*)(const WindowShape& shape);
void SetWindowShapeListener(WindowShapeListener listener);

int ScreenWidth();          // desktop width in pixels
int ScreenHeight();         // desktop height in pixels
bool ScreenSaverAllowed();  // whether the window last let the screen saver start

}  // namespace os
