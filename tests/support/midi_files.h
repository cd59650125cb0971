// A small writer of standard MIDI files for tests: one track, events at
// given ticks (480 per quarter note at 120 bpm: 960 ticks a second).
#pragma once
#include <cstdint>
#include <vector>

#include "tests/support/wave_files.h"

namespace test {

struct MidiNote {
  uint32_t tick;
  uint8_t status;
  uint8_t data1;
  uint8_t data2;
};

constexpr uint32_t kTicksPerSecond = 960;

Bytes MidiFile(const std::vector<MidiNote>& events,
               uint32_t end_tick);  // type 0, end of track at end_tick

}  // namespace test
