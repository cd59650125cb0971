// SDL events turned into the window messages of the queue.
#include <SDL.h>

#include <array>

#include "platform/os/input.h"
#include "platform/os/internal.h"
#include "platform/os/keys.h"
#include "platform/os/replay.h"
#include "platform/os/sdl_window.h"

namespace os::internal {

namespace {

// The keypad gives digits with NumLock on and the cursor keys without it.
int KeypadKey(SDL_Scancode scancode, bool num_lock) {
  static constexpr int kWithoutNumLock[10] = {vk::Insert, vk::End,   vk::Down, vk::Next, vk::Left,
                                              vk::Clear,  vk::Right, vk::Home, vk::Up,   vk::Prior};
  if (scancode == SDL_SCANCODE_KP_PERIOD) return num_lock ? vk::Decimal : vk::Delete;
  int digit = scancode == SDL_SCANCODE_KP_0 ? 0 : scancode - SDL_SCANCODE_KP_1 + 1;
  return num_lock ? vk::Numpad0 + digit : kWithoutNumLock[digit];
}

int VirtualKey(const SDL_Keysym& key) {
  if (key.sym >= SDLK_a && key.sym <= SDLK_z) return vk::LetterA + (key.sym - SDLK_a);
  if (key.sym >= SDLK_0 && key.sym <= SDLK_9) return vk::Digit0 + (key.sym - SDLK_0);
  SDL_Scancode s = key.scancode;
  if ((s >= SDL_SCANCODE_KP_1 && s <= SDL_SCANCODE_KP_0) || s == SDL_SCANCODE_KP_PERIOD)
    return KeypadKey(s, (key.mod & KMOD_NUM) != 0);
  if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12) return vk::F1 + (s - SDL_SCANCODE_F1);
  switch (s) {
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      return vk::Return;
    case SDL_SCANCODE_ESCAPE:
      return vk::Escape;
    case SDL_SCANCODE_BACKSPACE:
      return vk::Back;
    case SDL_SCANCODE_TAB:
      return vk::Tab;
    case SDL_SCANCODE_SPACE:
      return vk::Space;
    case SDL_SCANCODE_LEFT:
      return vk::Left;
    case SDL_SCANCODE_UP:
      return vk::Up;
    case SDL_SCANCODE_RIGHT:
      return vk::Right;
    case SDL_SCANCODE_DOWN:
      return vk::Down;
    case SDL_SCANCODE_INSERT:
      return vk::Insert;
    case SDL_SCANCODE_DELETE:
      return vk::Delete;
    case SDL_SCANCODE_HOME:
      return vk::Home;
    case SDL_SCANCODE_END:
      return vk::End;
    case SDL_SCANCODE_PAGEUP:
      return vk::Prior;
    case SDL_SCANCODE_PAGEDOWN:
      return vk::Next;
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT:
      return vk::Shift;
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL:
      return vk::Control;
    case SDL_SCANCODE_LALT:
    case SDL_SCANCODE_RALT:
      return vk::Menu;
    case SDL_SCANCODE_PAUSE:
      return vk::Pause;
    case SDL_SCANCODE_CAPSLOCK:
      return vk::Capital;
    case SDL_SCANCODE_NUMLOCKCLEAR:
      return vk::NumLock;
    case SDL_SCANCODE_SCROLLLOCK:
      return vk::Scroll;
    case SDL_SCANCODE_KP_MULTIPLY:
      return vk::Multiply;
    case SDL_SCANCODE_KP_PLUS:
      return vk::Add;
    case SDL_SCANCODE_KP_MINUS:
      return vk::Subtract;
    case SDL_SCANCODE_KP_DIVIDE:
      return vk::Divide;
    default:
      return 0;
  }
}

// The code each physical key went down with, so that its release matches even
// when NumLock changed in between.
std::array<int, SDL_NUM_SCANCODES> pressed_as{};

void HandleKeyEvent(const SDL_KeyboardEvent& e) {
  SDL_Scancode scancode = e.keysym.scancode;
  if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return;
  bool down = e.type == SDL_KEYDOWN;
  int vk = pressed_as[scancode] != 0 ? pressed_as[scancode] : BoundKey(VirtualKey(e.keysym));
  pressed_as[scancode] = down ? vk : 0;
  InjectKey(vk, down, e.repeat != 0);
}

void HandleWindowEvent(const SDL_WindowEvent& e) {
  // A message box's window, late events included, is not the program's window.
  SDL_Window* main = SdlWindow();
  if (main && e.windowID != SDL_GetWindowID(main)) return;
  switch (e.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      InjectActivation(true);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      InjectActivation(false);
      break;
    case SDL_WINDOWEVENT_MOVED:
      InjectWindowMove(e.data1, e.data2);
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      NoteWindowSize(e.data1, e.data2);
      break;
    case SDL_WINDOWEVENT_CLOSE:
      InjectClose();
      break;
    default:
      break;
  }
}

// While a replay runs, its input comes from the recording; only a close of
// the window still reaches the program.
bool IsClose(const SDL_Event& e) {
  return e.type == SDL_QUIT ||
         (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE);
}

void HandleEvent(const SDL_Event& e) {
  if (!replay::LiveInput() && !IsClose(e)) return;
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      HandleKeyEvent(e.key);
      break;
    case SDL_MOUSEMOTION: {
      int x = e.motion.x, y = e.motion.y;
      WindowToClient(x, y, true);
      InjectMouseMove(x, y);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT || e.button.button == SDL_BUTTON_RIGHT)
        InjectMouseButton(
            e.button.button == SDL_BUTTON_LEFT ? MouseButton::Left : MouseButton::Right,
            e.type == SDL_MOUSEBUTTONDOWN, e.button.clicks);
      break;
    case SDL_WINDOWEVENT:
      HandleWindowEvent(e.window);
      break;
    case SDL_QUIT:
      InjectClose();
      break;  // also what SIGTERM and SIGINT become
    default:
      break;
  }
}

// A wait wakes up now and then, so that the event queue is read again: a lost
// connection to the display shows then, instead of a wait that never ends.
constexpr int kWaitSliceMs = 100;

}  // namespace

// SDL's own blocking wait is not used: to wake itself it sends a message to a window over a
// second display connection, which the X server may take after the window has been destroyed
// on the first; Xlib then ends the program on the error. Short sleeps between polls send none.
bool WaitSdlEvent(SDL_Event& event, int timeout_ms) {
  constexpr Uint32 kPollMs = 5;
  const Uint32 start = SDL_GetTicks();
  while (!SDL_PollEvent(&event)) {
    if (SDL_GetTicks() - start >= Uint32(timeout_ms)) return false;
    SDL_Delay(kPollMs);
  }
  return true;
}

void PumpSdlEvents(bool wait) {
  if (!StartSdlVideo()) return;
  SDL_Event e;
  if (wait && WaitSdlEvent(e, kWaitSliceMs)) HandleEvent(e);
  while (SDL_PollEvent(&e)) HandleEvent(e);
  SettleWindowShape();
}

void ResetSdlEvents() { pressed_as.fill(0); }

}  // namespace os::internal
