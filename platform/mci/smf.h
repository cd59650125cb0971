// Standard MIDI files (formats 0, 1 and 2), bare or in the "data" chunk of a
// RIFF "RMID" form, read into a timed list of events.
// Times are output frames from the start of the piece, with the tempo map
// applied; the piece lasts until the last end of a track.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::mci {

struct MidiEvent {
  uint64_t frame;  // when, in frames of the output stream
  uint8_t status;  // channel message status, or 0xF0 for a system exclusive message
  uint8_t data1;
  uint8_t data2;
  uint32_t sysex_start;  // system exclusive bytes in MidiSequence::sysex (without F0 and F7)
  uint32_t sysex_size;
};

struct MidiSequence {
  std::vector<MidiEvent> events;  // in time order
  std::vector<uint8_t> sysex;
  uint64_t length_frames = 0;  // time of the last event of the piece
};

inline constexpr size_t kMaxMidiFileBytes = 8 << 20;

// Parses a whole file held in memory; false (and `out` unusable) when it is
// not a well-formed standard MIDI file.
bool ParseMidiFile(const uint8_t* data, size_t size, int frame_rate, MidiSequence& out);

}  // namespace platform::mci
