#include "platform/os/clock.h"

#include <sched.h>
#include <time.h>

#include "platform/backend.h"
#include "platform/os/internal.h"
#include "platform/os/replay.h"

namespace os {

namespace {

uint32_t virtual_ticks = 0;

// Milliseconds since the system started, cut to 32 bits.
uint32_t RealTicks() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  uint64_t ms =
      static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1000000u;
  return static_cast<uint32_t>(ms);
}

}  // namespace

uint32_t GetTickCount() {
  return replay::Tick(platform::IsHeadless() ? virtual_ticks : RealTicks());
}

void IdleTick() {
  if (platform::IsHeadless())
    ++virtual_ticks;
  else
    sched_yield();
}

void SetTickCount(uint32_t ms) { virtual_ticks = ms; }
void AdvanceTickCount(uint32_t ms) { virtual_ticks += ms; }

void internal::ResetClock() { virtual_ticks = 0; }

}  // namespace os
