#include "platform/os/box_window.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "platform/diagnostics.h"
#include "platform/os/box_picture.h"
#include "platform/os/internal.h"
#include "platform/os/msgbox.h"
#include "platform/os/sdl_window.h"

namespace os::internal {

namespace {

constexpr int kWaitSliceMs = 100;

bool IsInput(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
    case SDL_TEXTEDITING:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
      return true;
    default:
      return false;
  }
}

// The window an event belongs to; 0 for events of no window.
Uint32 WindowOf(const SDL_Event& e) {
  switch (e.type) {
    case SDL_WINDOWEVENT:
      return e.window.windowID;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return e.key.windowID;
    case SDL_MOUSEMOTION:
      return e.motion.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return e.button.windowID;
    default:
      return 0;
  }
}

// SDL names a key's window only once the focus it was given has settled; until then the key
// belongs to the box, the one window taking keys while it is open.
bool IsKeyWithoutFocus(const SDL_Event& e) {
  return (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) && e.key.windowID == 0;
}

class BoxWindow {
 public:
  BoxWindow(std::string_view text, uint32_t style)
      : text_(text), style_(style), picture_(DrawBoxPicture(text, style, 0)) {}
  ~BoxWindow() {
    if (window_) SDL_DestroyWindow(window_);
  }

  bool Open(const std::string& caption) {
    SDL_Window* owner = SdlWindow();
    const int display = owner ? std::max(0, SDL_GetWindowDisplayIndex(owner)) : 0;
    window_ = SDL_CreateWindow(caption.c_str(), SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                               SDL_WINDOWPOS_CENTERED_DISPLAY(display), picture_.width,
                               picture_.height, SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_HIDDEN);
    if (!window_) {
      platform::Debug("message box window: %s", SDL_GetError());
      return false;
    }
    // The surface is made while the window is hidden: making it may remake the window, which
    // would otherwise flash once on the screen under another id.
    if (!SDL_GetWindowSurface(window_)) platform::Debug("message box surface: %s", SDL_GetError());
    SDL_ShowWindow(window_);
    if (owner && SDL_SetWindowModalFor(window_, owner) != 0)
      platform::Debug("SDL_SetWindowModalFor: %s", SDL_GetError());
    SDL_RaiseWindow(window_);
    Present();
    return true;
  }

  // Serves the box's events until it is answered. Input meant for other windows is dropped,
  // as a modal box does; their other events are kept for the main loop.
  int Run(std::vector<SDL_Event>& kept) {
    const Uint32 id = SDL_GetWindowID(window_);
    int answer = -1;
    while (answer < 0) {
      SDL_Event e;
      if (!WaitSdlEvent(e, kWaitSliceMs)) continue;
      if (e.type == SDL_QUIT) {  // SIGTERM or SIGINT: closes the box, then the program
        kept.push_back(e);
        answer = box::AnswerCancel;
      } else if (WindowOf(e) == id || IsKeyWithoutFocus(e)) {
        answer = Handle(e);
      } else if (!IsInput(e)) {
        kept.push_back(e);
      }
    }
    return answer;
  }

 private:
  int CancelAnswer() const { return (style_ & 0xF) == box::YesNo ? box::AnswerNo : box::AnswerOk; }

  void Focus(int button) {
    const int count = static_cast<int>(picture_.buttons.size());
    focused_ = (button % count + count) % count;
    picture_ = DrawBoxPicture(text_, style_, focused_);
    Present();
  }

  int AnswerFor(SDL_Keycode key) const {
    const bool yes_no = (style_ & 0xF) == box::YesNo;
    switch (key) {
      case SDLK_RETURN:
      case SDLK_KP_ENTER:
      case SDLK_SPACE:
        return picture_.buttons[focused_].answer;
      case SDLK_ESCAPE:
        return CancelAnswer();
      case SDLK_y:
        return yes_no ? box::AnswerYes : -1;
      case SDLK_n:
        return yes_no ? box::AnswerNo : -1;
      default:
        return -1;
    }
  }

  int Handle(const SDL_Event& e) {
    switch (e.type) {
      case SDL_KEYDOWN:
        switch (e.key.keysym.sym) {
          case SDLK_LEFT:
          case SDLK_UP:
            Focus(focused_ - 1);
            return -1;
          case SDLK_RIGHT:
          case SDLK_DOWN:
            Focus(focused_ + 1);
            return -1;
          case SDLK_TAB:
            Focus(focused_ + ((e.key.keysym.mod & KMOD_SHIFT) ? -1 : 1));
            return -1;
          default:
            return AnswerFor(e.key.keysym.sym);
        }
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) {
          pressed_ = ButtonAt(picture_, e.button.x, e.button.y);
          if (pressed_ >= 0) Focus(pressed_);
        }
        return -1;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && pressed_ >= 0 &&
            ButtonAt(picture_, e.button.x, e.button.y) == pressed_)
          return picture_.buttons[pressed_].answer;
        pressed_ = -1;
        return -1;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) return box::AnswerCancel;
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN)
          Present();
        return -1;
      default:
        return -1;
    }
  }

  void Present() {
    SDL_Surface* screen = SDL_GetWindowSurface(window_);
    SDL_Surface* drawn =
        SDL_CreateRGBSurfaceWithFormatFrom(picture_.pixels.data(), picture_.width, picture_.height,
                                           32, picture_.width * 4, SDL_PIXELFORMAT_RGB888);
    if (!screen || !drawn || SDL_BlitSurface(drawn, nullptr, screen, nullptr) != 0 ||
        SDL_UpdateWindowSurface(window_) != 0)
      platform::Debug("message box picture: %s", SDL_GetError());
    if (drawn) SDL_FreeSurface(drawn);
  }

  std::string_view text_;
  uint32_t style_;
  BoxPicture picture_;
  SDL_Window* window_ = nullptr;
  int focused_ = 0;
  int pressed_ = -1;
};

}  // namespace

int ShowBoxWindow(const std::string& caption_utf8, std::string_view text_sjis, uint32_t style) {
  if (!StartSdlVideo()) return -1;
  SDL_Window* owner = SdlWindow();
  // The pointer may be hidden or held by the game's window; the box needs it.
  const int cursor = SDL_ShowCursor(SDL_QUERY);
  const SDL_bool grabbed = owner ? SDL_GetWindowMouseGrab(owner) : SDL_FALSE;
  if (grabbed) SDL_SetWindowMouseGrab(owner, SDL_FALSE);
  SDL_ShowCursor(SDL_ENABLE);
  std::vector<SDL_Event> kept;
  int answer = -1;
  {
    BoxWindow box(text_sjis, style);
    if (box.Open(caption_utf8)) answer = box.Run(kept);
  }
  SDL_ShowCursor(cursor);
  if (owner) {
    if (grabbed) SDL_SetWindowMouseGrab(owner, SDL_TRUE);
    SDL_RaiseWindow(owner);  // the game gets the keyboard back
  }
  for (SDL_Event& e : kept) SDL_PushEvent(&e);
  return answer;
}

}  // namespace os::internal
