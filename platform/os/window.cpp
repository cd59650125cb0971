#include "platform/os/window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "platform/backend.h"
#include "platform/contract.h"
#include "platform/diagnostics.h"
#include "platform/os/cursor.h"
#include "platform/os/internal.h"
#include "platform/os/keys.h"
#include "platform/os/messages.h"
#include "platform/os/queue.h"
#include "platform/os/resources.h"
#include "platform/os/sdl_window.h"

namespace os {

struct WindowRecord {
  WindowClass window_class;
  std::string caption;
  WindowStyle style = WindowStyle::Popup;
  bool visible = false;
  bool alive = true;
  bool full_screen = false;
  int windowed_width = 0, windowed_height = 0;
  SDL_Window* sdl = nullptr;
};

namespace {

constexpr int kHeadlessScreenWidth = 1920;
constexpr int kHeadlessScreenHeight = 1080;

std::vector<WindowClass> classes;
// Records are kept until the layer is reset, so a stale handle stays safe to test.
std::vector<std::unique_ptr<WindowRecord>> windows;
Window shown = nullptr;
int window_scale = 1;
int window_width = 0, window_height = 0;  // set by SetWindowSize; 0: by the scale
bool screen_saver_allowed = false;
bool application_active = false;
WindowShapeListener shape_listener = nullptr;
PictureArea picture_area;  // where the last presented picture stood
bool picture_size_known = false;
int shown_picture_width = 0, shown_picture_height = 0;

constexpr int kMinimumWidth = 320, kMinimumHeight = 240;
// A resize is told once no other has followed for this long; sizes reported
// this soon after a switch out of full screen are the switch's own.
constexpr uint32_t kResizeSettleMs = 300;
bool resize_pending = false;
uint32_t resized_at = 0, switched_at = 0;

// The desktop's mode; the headless desktop's size when there is no real one.
SDL_DisplayMode DesktopMode() {
  SDL_DisplayMode mode{};
  mode.w = kHeadlessScreenWidth;
  mode.h = kHeadlessScreenHeight;
  if (platform::IsHeadless() || !internal::StartSdlVideo()) return mode;
  if (SDL_GetDesktopDisplayMode(0, &mode) != 0) {
    platform::Debug("SDL_GetDesktopDisplayMode: %s", SDL_GetError());
    mode.w = kHeadlessScreenWidth;
    mode.h = kHeadlessScreenHeight;
  }
  return mode;
}

const WindowClass* FindClass(std::string_view name) {
  for (const WindowClass& c : classes)
    if (c.name == name) return &c;
  return nullptr;
}

void SetSdlIcon(SDL_Window* sdl, const std::string& icon_name) {
  const Resource* icon = icon_name.empty() ? nullptr : FindResource(icon_name, "ICON");
  if (!icon || icon->data.size() < 2) return;
  int width = icon->data[0], height = icon->data[1];
  if (icon->data.size() < 2 + static_cast<size_t>(width) * height * 4) return;
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(icon->data.data() + 2), width, height,
                                         32, width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    platform::Debug("icon surface: %s", SDL_GetError());
    return;
  }
  SDL_SetWindowIcon(sdl, surface);
  SDL_FreeSurface(surface);
}

// The window scale asked for, held to what fits the desktop's usable area (without panels),
// with a note when it had to be smaller.
int UsableScale(int width, int height) {
  if (window_scale == 1 || platform::IsHeadless() || !internal::StartSdlVideo())
    return window_scale;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
    platform::Debug("SDL_GetDisplayUsableBounds: %s", SDL_GetError());
    return window_scale;
  }
  const int scale = FittingScale(window_scale, width, height, usable.w, usable.h);
  if (scale < window_scale)
    std::fprintf(stderr,
                 "skyfang: a window %d times as large (%d x %d) does not fit the desktop's usable "
                 "%d x %d; showing it at scale %d (%d x %d)\n",
                 window_scale, width * window_scale, height * window_scale, usable.w, usable.h,
                 scale, width * scale, height * scale);
  return scale;
}

// The size a window gets as a captioned one: as set, or its client scaled.
void ChooseWindowedSize(WindowRecord& w, int client_width, int client_height) {
  const int scale = window_width > 0 || client_width <= 0
                        ? window_scale
                        : UsableScale(client_width, client_height);
  w.windowed_width = window_width > 0 ? window_width : client_width * scale;
  w.windowed_height = window_height > 0 ? window_height : client_height * scale;
}

SDL_Window* CreateSdlWindow(const WindowRecord& w, int x, int y, int width, int height) {
  if (!internal::StartSdlVideo()) return nullptr;
  Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE;
  if (w.style == WindowStyle::Popup) {
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS;
  } else {
    // Keep the centre where the unscaled window would have it.
    x += (width - w.windowed_width) / 2;
    y += (height - w.windowed_height) / 2;
    width = w.windowed_width;
    height = w.windowed_height;
  }
  // Made ready for the accelerated renderer the display presents with, which would otherwise
  // destroy and remake the shown window; without OpenGL a plain window serves the software one.
  SDL_Window* sdl =
      SDL_CreateWindow(w.caption.c_str(), x, y, width, height, flags | SDL_WINDOW_OPENGL);
  if (!sdl) {
    platform::Debug("SDL_CreateWindow with OpenGL: %s", SDL_GetError());
    sdl = SDL_CreateWindow(w.caption.c_str(), x, y, width, height, flags);
  }
  if (!sdl) {
    platform::Debug("SDL_CreateWindow: %s", SDL_GetError());
    return nullptr;
  }
  SetSdlIcon(sdl, w.window_class.icon);
  SDL_SetWindowMinimumSize(sdl, kMinimumWidth, kMinimumHeight);
  return sdl;
}

void TellShape(Window window) {
  if (shape_listener && IsWindow(window)) shape_listener(GetWindowShape(window));
}

void LeaveFullScreen(WindowRecord& w) {
  SDL_SetWindowFullscreen(w.sdl, 0);
  SDL_SetWindowBordered(w.sdl, SDL_TRUE);
  SDL_SetWindowSize(w.sdl, w.windowed_width, w.windowed_height);
  SDL_SetWindowPosition(w.sdl, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

}  // namespace

bool RegisterWindowClass(const WindowClass& window_class) {
  if (FindClass(window_class.name)) return false;
  classes.push_back(window_class);
  return true;
}

Window CreateWindow(std::string_view class_name, std::string_view caption, WindowStyle style, int x,
                    int y, int width, int height) {
  const WindowClass* window_class = FindClass(class_name);
  if (!window_class || !window_class->procedure) return nullptr;
  auto record = std::make_unique<WindowRecord>();
  record->window_class = *window_class;
  record->caption = caption;
  record->style = style;
  record->full_screen = style == WindowStyle::Popup;
  if (style == WindowStyle::Popup)
    ChooseWindowedSize(*record, 0, 0);  // the picture's size is learnt when it is first shown
  else
    ChooseWindowedSize(*record, width, height);
  if (!platform::IsHeadless()) {
    record->sdl = CreateSdlWindow(*record, x, y, width, height);
    if (!record->sdl) return nullptr;
  }
  windows.push_back(std::move(record));
  return windows.back().get();
}

void ShowWindow(Window window) {
  if (!IsWindow(window) || window->visible) return;
  window->visible = true;
  if (window->sdl) {
    SDL_ShowWindow(window->sdl);
    SDL_RaiseWindow(window->sdl);
  }
  shown = window;
  // Asked once the window is up: a window that refuses keeps the screen saver off.
  SendMessage(window, msg::SysCommand, msg::ScreenSaveCommand, 0);
  application_active = true;
  SendMessage(window, msg::ActivateApp, 1, 0);
  SendMessage(window, msg::SetCursor, reinterpret_cast<uintptr_t>(window), 0);
}

void SetWindowTopmost(Window window) {
  if (IsWindow(window) && window->sdl) SDL_SetWindowAlwaysOnTop(window->sdl, SDL_TRUE);
}

bool DestroyWindow(Window window) {
  if (!IsWindow(window)) return false;
  if (resize_pending) {  // a resize that had no time to settle still counts
    resize_pending = false;
    TellShape(window);
  }
  if (shown == window) {
    if (application_active) {
      application_active = false;
      SendMessage(window, msg::ActivateApp, 0, 0);
    }
    shown = nullptr;
  }
  SendMessage(window, msg::Destroy, 0, 0);
  window->alive = false;
  window->visible = false;
  if (window->sdl) SDL_DestroyWindow(window->sdl);
  window->sdl = nullptr;
  return true;
}

void MinimizeWindow(Window window) {
  if (IsWindow(window) && window->sdl) SDL_MinimizeWindow(window->sdl);
}

bool IsWindow(Window window) {
  for (const auto& w : windows)
    if (w.get() == window) return w->alive;
  return false;
}

std::string WindowCaption(Window window) {
  return IsWindow(window) ? window->caption : std::string();
}
bool WindowVisible(Window window) { return IsWindow(window) && window->visible; }

ClientSize GetClientSize(Window window) {
  if (!IsWindow(window)) return {};
  if (window->sdl) {
    ClientSize size;
    SDL_GetWindowSize(window->sdl, &size.width, &size.height);
    return size;
  }
  if (window->full_screen) return {ScreenWidth(), ScreenHeight()};
  return {window->windowed_width, window->windowed_height};
}

int32_t DefWindowProc(Window window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
  switch (message) {
    case msg::Close:
      DestroyWindow(window);
      return 0;
    case msg::SysKeyDown:  // Alt+F4 asks to close
      if (wparam == static_cast<uintptr_t>(vk::F4) && (lparam & msg::AltHeldBit))
        SendMessage(window, msg::SysCommand, msg::CloseCommand, 0);
      return 0;
    case msg::SysCommand:
      if (wparam == msg::CloseCommand) SendMessage(window, msg::Close, 0, 0);
      if (wparam == msg::ScreenSaveCommand) {
        screen_saver_allowed = true;
        if (!platform::IsHeadless()) SDL_EnableScreenSaver();
      }
      return 0;
    case msg::SetCursor:
      SetCursorShape(true);
      return 0;
    default:
      return 0;
  }
}

bool DisplayAvailable() { return platform::IsHeadless() || internal::StartSdlVideo(); }

void SetWindowScale(int scale) { window_scale = scale < 1 ? 1 : scale; }

int FittingScale(int wanted, int width, int height, int usable_width, int usable_height) {
  int scale = wanted;
  while (scale > 1 && (width * scale > usable_width || height * scale > usable_height)) --scale;
  return scale < 1 ? 1 : scale;
}

void SetWindowSize(int width, int height) {
  const bool valid = width >= kMinimumWidth && height >= kMinimumHeight;
  window_width = valid ? width : 0;
  window_height = valid ? height : 0;
}

WindowShape GetWindowShape(Window window) {
  if (!IsWindow(window)) return {};
  return {window->full_screen, window->windowed_width, window->windowed_height};
}

void SetWindowFullScreen(Window window, bool full_screen) {
  if (!IsWindow(window) || window->full_screen == full_screen) return;
  window->full_screen = full_screen;
  if (window->windowed_width <= 0)  // opened full screen: a window of the picture, scaled
    ChooseWindowedSize(*window, shown_picture_width > 0 ? shown_picture_width : 2 * kMinimumWidth,
                       shown_picture_height > 0 ? shown_picture_height : 2 * kMinimumHeight);
  if (window->sdl) {
    if (full_screen)
      SDL_SetWindowFullscreen(window->sdl, SDL_WINDOW_FULLSCREEN_DESKTOP);
    else
      LeaveFullScreen(*window);
    switched_at = SDL_GetTicks();
  }
  resize_pending = false;
  TellShape(window);
}

void SetWindowShapeListener(WindowShapeListener listener) { shape_listener = listener; }

PictureArea FitPicture(int picture_width, int picture_height, int window_width, int window_height) {
  PictureArea area;
  area.window_width = window_width;
  area.window_height = window_height;
  if (picture_width <= 0 || picture_height <= 0 || window_width <= 0 || window_height <= 0)
    return area;
  // The wider of the two shapes decides which side fills the window.
  if (int64_t(window_width) * picture_height >= int64_t(window_height) * picture_width) {
    area.height = window_height;
    area.width = int(int64_t(window_height) * picture_width / picture_height);
  } else {
    area.width = window_width;
    area.height = int(int64_t(window_width) * picture_height / picture_width);
  }
  area.x = (window_width - area.width) / 2;
  area.y = (window_height - area.height) / 2;
  return area;
}

PictureArea PlacePicture(int picture_width, int picture_height) {
  int width = picture_width, height = picture_height;
  if (SDL_Window* sdl = SdlWindow()) SDL_GetWindowSize(sdl, &width, &height);
  picture_area = FitPicture(picture_width, picture_height, width, height);
  picture_size_known = true;
  shown_picture_width = picture_width;
  shown_picture_height = picture_height;
  return picture_area;
}

int ScreenWidth() { return DesktopMode().w; }
int ScreenHeight() { return DesktopMode().h; }

bool ScreenSaverAllowed() { return screen_saver_allowed; }

SDL_Window* SdlWindow() {
  for (auto it = windows.rbegin(); it != windows.rend(); ++it)
    if ((*it)->alive) return (*it)->sdl;
  return nullptr;
}

namespace internal {

void WindowToClient(int& x, int& y, bool clamp) {
  const PictureArea& a = picture_area;
  if (!picture_size_known || a.width <= 0 || a.height <= 0) return;
  x = int(std::floor(double(x - a.x) * shown_picture_width / a.width));
  y = int(std::floor(double(y - a.y) * shown_picture_height / a.height));
  if (!clamp) return;
  x = std::clamp(x, 0, shown_picture_width - 1);
  y = std::clamp(y, 0, shown_picture_height - 1);
}

void NoteWindowSize(int width, int height) {
  Window window = IsWindow(shown) ? shown : nullptr;
  if (!window || !window->sdl || window->full_screen) return;
  if ((SDL_GetWindowFlags(window->sdl) & SDL_WINDOW_FULLSCREEN) != 0) return;
  if (SDL_GetTicks() - switched_at < kResizeSettleMs) return;
  if (width == window->windowed_width && height == window->windowed_height) return;
  window->windowed_width = width;
  window->windowed_height = height;
  resize_pending = true;
  resized_at = SDL_GetTicks();
}

void SettleWindowShape() {
  if (!resize_pending || SDL_GetTicks() - resized_at < kResizeSettleMs) return;
  resize_pending = false;
  TellShape(shown);
}

Window FocusWindow() { return IsWindow(shown) ? shown : nullptr; }

WindowProc ProcedureOf(Window window) {
  SKYFANG_EXPECTS(IsWindow(window));
  return window->window_class.procedure;
}
bool WantsDoubleClicks(Window window) {
  SKYFANG_EXPECTS(IsWindow(window));
  return window->window_class.double_clicks;
}
bool ApplicationActive() { return application_active; }
void NoteActivation(bool active) { application_active = active; }

// The video drivers to try: the ones SDL_VIDEODRIVER asks for, else those of the desktops the
// environment names. An off-screen or dummy driver is never taken unasked: the program would
// run showing nothing.
std::string VideoDrivers() {
  if (const char* asked = std::getenv("SDL_VIDEODRIVER"); asked && *asked) return asked;
  std::string drivers;
  if (const char* x11 = std::getenv("DISPLAY"); x11 && *x11) drivers = "x11";
  if (const char* wayland = std::getenv("WAYLAND_DISPLAY"); wayland && *wayland)
    drivers += drivers.empty() ? "wayland" : ",wayland";
  return drivers;
}

// SDL video and events started, with the hints the program's windows want; false if refused.
bool TryStartSdlVideo() {
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH,
              "1");  // the click that activates the window counts
  // A window surface is the window's own memory, never a texture drawn with
  // GL: software GL costs far more than the copy it would save.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // The names the desktop matches the window with its desktop file by, whatever the
  // program file is called. SDL reads them from the environment only, where the user
  // may have named others; this runs as the first window is made.
  setenv("SDL_VIDEO_X11_WMCLASS", SKYFANG_WINDOW_CLASS, 0);
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", SKYFANG_APP_ID, 0);
  const std::string drivers = VideoDrivers();
  if (drivers.empty()) {
    platform::Debug("SDL video: neither DISPLAY nor WAYLAND_DISPLAY is set");
    return false;
  }
  // Over the environment too: SDL takes an empty SDL_VIDEODRIVER for "try every driver".
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers.c_str(), SDL_HINT_OVERRIDE);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    platform::Debug("SDL video (%s): %s", drivers.c_str(), SDL_GetError());
    return false;
  }
  return true;
}

// Whether SDL video has been tried since the program (or the last reset) began, and its answer.
std::optional<bool> video_started;

bool StartSdlVideo() {
  if (!video_started) video_started = TryStartSdlVideo();
  return *video_started;
}

void ResetWindows() {
  for (const auto& w : windows)
    if (w->sdl) SDL_DestroyWindow(w->sdl);
  windows.clear();
  classes.clear();
  shown = nullptr;
  window_scale = 1;
  window_width = window_height = 0;
  screen_saver_allowed = false;
  application_active = false;
  shape_listener = nullptr;
  picture_area = {};
  picture_size_known = false;
  shown_picture_width = shown_picture_height = 0;
  resize_pending = false;
  resized_at = switched_at = 0;
  if (video_started.value_or(false)) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  video_started.reset();
}

}  // namespace internal

}  // namespace os
