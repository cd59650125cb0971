// Key polling into KeyState variables, the key release counter and the
// suspension of game input.
#include "app/directsystem.h"
#include "app/wndproc.h"
#include "draw/transition.h"
#include "platform/os/queue.h"

int32_t InputSuspended = 0;
int32_t CountedKey = 0;
int32_t KeyCount = 0;

void DirectSystem::PollKey(int32_t vk, int32_t* state) {
  *state = NextKeyState(*state, (os::GetKeyState(vk) & 0x80) != 0);
}

// Shared by the polled keys and the joystick buttons. Down: pressed from up, else held (a
// press right after a release is held at once). Up: released from pressed or held, else up.
int32_t DirectSystem::NextKeyState(int32_t state, bool down) {
  if (down)
    state = state == 0 ? 1 : 3;
  else
    state = state == 1 || state == 3 ? 2 : 0;
  // A running fade, the scroll viewer and suspended input read as up.
  return FadeLevel || ScrollOn || InputSuspended ? 0 : state;
}

void DirectSystem::StartKeyCount(int32_t vk) {
  CountedKey = vk;
  KeyCount = 0;
}

int32_t DirectSystem::GetKeyCount() { return KeyCount; }

void DirectSystem::SuspendInput() { InputSuspended = 1; }

void DirectSystem::ResumeInput() {
  InputSuspended = 0;
  LastKey = 0;
}
