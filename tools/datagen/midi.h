// Standard MIDI files of format 1: a tempo track and one track per instrument.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace datagen {

constexpr int kTicksPerQuarter = 480;
constexpr int kTicksPerBar = 4 * kTicksPerQuarter;  // every piece is in 4/4

class MidiTrack {
 public:
  MidiTrack(std::string name, int channel);
  void Program(int program);                          // General MIDI program 0..127 at the start
  void Control(int tick, int controller, int value);  // a control change
  void Note(int tick, int length, int key, int velocity);  // key on at tick, off length ticks later
  int Channel() const { return channel_; }

  // The track's chunk, closed with all notes off and the end of the track at end_tick.
  std::vector<uint8_t> ToChunk(int end_tick) const;

 private:
  struct Event {
    int tick, order;  // at one tick, notes end before anything else and start after it
    std::vector<uint8_t> bytes;
  };
  std::string name_;
  int channel_;
  std::vector<Event> events_;
};

// The whole file: tempo in beats per minute, the instrument tracks, and the length in bars.
std::vector<uint8_t> EncodeMidi(const std::string& title, int beats_per_minute,
                                const std::vector<MidiTrack>& tracks, int bars);

}  // namespace datagen
