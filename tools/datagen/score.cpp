#include "score.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace datagen {

int Key(std::string_view name) {
  static const int kSemitones[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  int key = kSemitones[std::toupper(static_cast<unsigned char>(name[0])) - 'A'];
  size_t at = 1;
  if (at < name.size() && (name[at] == '#' || name[at] == 'b')) {
    key += name[at] == '#' ? 1 : -1;
    ++at;
  }
  const int octave = std::stoi(std::string(name.substr(at)));
  return key + 12 * (octave + 1);
}

void PlayLine(MidiTrack& track, int bar, std::string_view line, int velocity) {
  int tick = bar * kTicksPerBar;
  size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && line[at] == ' ') ++at;
    if (at >= line.size()) break;
    const size_t end = std::min(line.find(' ', at), line.size());
    const std::string_view note = line.substr(at, end - at);
    const size_t slash = note.find('/');
    const int length = std::stoi(std::string(note.substr(slash + 1))) * kSixteenth;
    if (note.substr(0, slash) != "r") {
      // Detached a little, so repeated notes sound as separate notes.
      track.Note(tick, length - kSixteenth / 4, Key(note.substr(0, slash)), velocity);
    }
    tick += length;
    at = end;
  }
}

void PlayDrum(MidiTrack& drums, int bar, int key, std::string_view steps) {
  for (size_t i = 0; i < steps.size(); ++i) {
    const int velocity = steps[i] == 'X' ? 118 : steps[i] == 'x' ? 92 : steps[i] == 'o' ? 60 : 0;
    if (velocity) drums.Note(bar * kTicksPerBar + int(i) * kSixteenth, kSixteenth, key, velocity);
  }
}

void PlayPads(MidiTrack& track, const std::vector<Chord>& chords, int velocity, int tones) {
  for (size_t bar = 0; bar < chords.size(); ++bar)
    for (int tone = 3 - tones; tone < 3; ++tone)
      track.Note(int(bar) * kTicksPerBar, kTicksPerBar - kSixteenth / 2,
                 Key(chords[bar].tones[tone]), velocity);
}

void PlayArpeggio(MidiTrack& track, const std::vector<Chord>& chords, int velocity) {
  static const int kOrder[8] = {0, 1, 2, 3, 4, 3, 2, 1};  // tone index, 3 and 4 an octave up
  for (size_t bar = 0; bar < chords.size(); ++bar) {
    for (int step = 0; step < 16; ++step) {
      const int index = kOrder[step % 8];
      const int key = Key(chords[bar].tones[index % 3]) + (index >= 3 ? 12 : 0);
      const int accent = step % 4 == 0 ? 14 : 0;
      track.Note(int(bar) * kTicksPerBar + step * kSixteenth, kSixteenth, key, velocity + accent);
    }
  }
}

void PlayBass(MidiTrack& track, const std::vector<Chord>& chords, const int (&pattern)[8],
              int velocity) {
  for (size_t bar = 0; bar < chords.size(); ++bar) {
    const int root = Key(chords[bar].root);
    for (int eighth = 0; eighth < 8; ++eighth) {
      const int accent = eighth % 2 == 0 ? 10 : 0;
      track.Note(int(bar) * kTicksPerBar + eighth * 2 * kSixteenth, 2 * kSixteenth - kSixteenth / 3,
                 root + pattern[eighth], velocity + accent);
    }
  }
}

void PlayPowerChords(MidiTrack& track, const std::vector<Chord>& chords, int velocity) {
  for (size_t bar = 0; bar < chords.size(); ++bar) {
    const int root = Key(chords[bar].root) + 12;
    for (int eighth = 0; eighth < 8; ++eighth) {
      const int tick = int(bar) * kTicksPerBar + eighth * 2 * kSixteenth;
      const int accent = eighth == 0 || eighth == 3 || eighth == 6 ? 16 : 0;
      for (int interval : {0, 7})
        track.Note(tick, 2 * kSixteenth - kSixteenth / 2, root + interval, velocity + accent);
    }
  }
}

}  // namespace datagen
