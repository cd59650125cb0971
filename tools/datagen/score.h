// Writing music into MIDI tracks from short texts.
#pragma once

#include <string_view>
#include <vector>

#include "midi.h"

namespace datagen {

constexpr int kSixteenth = kTicksPerQuarter / 4;

int Key(std::string_view name);  // "C4" is 60; sharps '#', flats 'b'

// A melody from bar `bar` on: notes such as "D5/4" (D5 for four sixteenths) and rests "r/2".
void PlayLine(MidiTrack& track, int bar, std::string_view line, int velocity);

struct Chord {
  const char* root;      // bass note, such as "D2"
  const char* tones[3];  // the triad as voiced by the accompaniment
};

// A drum pattern of one bar: one character per sixteenth, 'X' loud, 'x' normal, 'o' soft.
void PlayDrum(MidiTrack& drums, int bar, int key, std::string_view steps);

// A chord per bar, held: the top `tones` of each triad (2 leaves the root to the bass and guitars).
void PlayPads(MidiTrack& track, const std::vector<Chord>& chords, int velocity, int tones = 3);
void PlayArpeggio(MidiTrack& track, const std::vector<Chord>& chords,
                  int velocity);  // up and down in sixteenths
// Bass in eighths; pattern holds one offset per eighth in semitones above the root (12 the octave).
void PlayBass(MidiTrack& track, const std::vector<Chord>& chords, const int (&pattern)[8],
              int velocity);
void PlayPowerChords(MidiTrack& track, const std::vector<Chord>& chords,
                     int velocity);  // root and fifth in eighths

}  // namespace datagen
