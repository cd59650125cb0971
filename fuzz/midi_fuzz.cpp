// Standard MIDI files, through the parser the sequencer uses.
#include <cstddef>
#include <cstdint>

#include "fuzz/harness.h"
#include "platform/mci/smf.h"

int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::mci::MidiSequence sequence;
  if (platform::mci::ParseMidiFile(data, size, 48000, sequence))
    for (const platform::mci::MidiEvent& e : sequence.events)
      if (e.status == 0xF0 && size_t(e.sysex_start) + e.sysex_size > sequence.sysex.size())
        __builtin_trap();  // a system exclusive message past its bytes
  return 0;
}
