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
  // Old state -> new state, for the key up and down.
  static constexpr int32_t kWhenUp[4] = {0, 2, 0, 2};
  static constexpr int32_t kWhenDown[4] = {1, 3, 3, 3};
  bool down = (os::GetKeyState(vk) & 0x80) != 0;
  int32_t old = *state >= 0 && *state <= 3 ? *state : 0;
  *state = down ? kWhenDown[old] : kWhenUp[old];
  // A running fade and the scroll viewer also read as up.
  if (FadeLevel || ScrollOn || InputSuspended) *state = 0;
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
