// The system tick count: 32-bit milliseconds that wrap. Headless it is a
// virtual clock that only moves when told to.
#pragma once
#include <cstdint>

namespace os {

uint32_t GetTickCount();             // milliseconds; wraps past 2^32
void IdleTick();                     // a busy wait's pause: yields (headless: the clock moves 1 ms)
void SetTickCount(uint32_t ms);      // headless: sets the virtual clock
void AdvanceTickCount(uint32_t ms);  // headless: moves the virtual clock on

}  // namespace os
