#include "platform/os/window.h"

#include <SDL.h>

#include <memory>
#include <vector>

#include "platform/backend.h"
#include "platform/contract.h"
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
  SDL_Window* sdl = nullptr;
};

namespace {

constexpr int kHeadlessScreenWidth = 1920;
constexpr int kHeadlessScreenHeight = 1080;

std::vector<WindowClass> classes;
// Records are never freed, so a stale handle stays safe to test.
std::vector<std::unique_ptr<WindowRecord>> windows;
Window shown = nullptr;
int window_scale = 1;
bool screen_saver_allowed = false;
bool application_active = false;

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
  if (!surface) return;
  SDL_SetWindowIcon(sdl, surface);
  SDL_FreeSurface(surface);
}

SDL_Window* CreateSdlWindow(const WindowRecord& w, int x, int y, int width, int height) {
  if (!internal::StartSdlVideo()) return nullptr;
  Uint32 flags = SDL_WINDOW_HIDDEN;
  if (w.style == WindowStyle::Popup) {
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS;
  } else {
    // Keep the centre where the unscaled window would have it.
    x += (width - width * window_scale) / 2;
    y += (height - height * window_scale) / 2;
    width *= window_scale;
    height *= window_scale;
  }
  // Made ready for the accelerated renderer the display presents with, which would otherwise
  // destroy and remake the shown window; without OpenGL a plain window serves the software one.
  SDL_Window* sdl =
      SDL_CreateWindow(w.caption.c_str(), x, y, width, height, flags | SDL_WINDOW_OPENGL);
  if (!sdl) sdl = SDL_CreateWindow(w.caption.c_str(), x, y, width, height, flags);
  if (sdl) SetSdlIcon(sdl, w.window_class.icon);
  return sdl;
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

void SetWindowScale(int scale) { window_scale = scale < 1 ? 1 : scale; }

int ScreenWidth() {
  SDL_DisplayMode mode;
  if (platform::IsHeadless() || !internal::StartSdlVideo() ||
      SDL_GetDesktopDisplayMode(0, &mode) != 0)
    return kHeadlessScreenWidth;
  return mode.w;
}

int ScreenHeight() {
  SDL_DisplayMode mode;
  if (platform::IsHeadless() || !internal::StartSdlVideo() ||
      SDL_GetDesktopDisplayMode(0, &mode) != 0)
    return kHeadlessScreenHeight;
  return mode.h;
}

bool ScreenSaverAllowed() { return screen_saver_allowed; }

SDL_Window* SdlWindow() {
  for (auto it = windows.rbegin(); it != windows.rend(); ++it)
    if ((*it)->alive) return (*it)->sdl;
  return nullptr;
}

namespace internal {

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

bool StartSdlVideo() {
  static bool started = [] {
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH,
                "1");  // the click that activates the window counts
    return SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
  }();
  return started;
}

}  // namespace internal

}  // namespace os
