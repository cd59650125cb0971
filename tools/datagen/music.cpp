#include "music.h"

#include "score.h"

namespace datagen {
namespace {

// General MIDI programs (numbered from 0) and drum keys.
enum Program {
  kStrings = 48,
  kSynthBrass = 62,
  kSquareLead = 80,
  kSawLead = 81,
  kSynthBass = 38,
  kFingerBass = 33,
  kDistortion = 30
};
enum Drum {
  kKick = 36,
  kSnare = 38,
  kClosedHat = 42,
  kOpenHat = 46,
  kCrash = 49,
  kLowTom = 45,
  kHighTom = 50
};
constexpr int kDrumChannel = 9;

MidiTrack Instrument(const char* name, int channel, int program, int volume, int pan, int reverb) {
  MidiTrack track(name, channel);
  track.Program(program);
  track.Control(0, 7, volume);
  track.Control(0, 10, pan);
  track.Control(0, 91, reverb);
  return track;
}

// The General MIDI soundfont lets hi-hats ring on for a second after their notes end, and short
// guitar, bass and arpeggio notes for a third of one: far below the mix, but each a voice to
// render. The SoundFont NRPN 120/38 offsets the release of the channel's notes (here by -1200
// steps, data 8192 - 1200); synthesisers without SoundFont NRPNs ignore it.
void ShortenRelease(MidiTrack& track) {
  constexpr int kData = 8192 - 1200;
  track.Control(0, 99, 120);           // NRPN MSB: a SoundFont generator
  track.Control(0, 98, 38);            // NRPN LSB: the volume envelope's release
  track.Control(0, 38, kData & 0x7F);  // data entry, low byte first: the high byte applies it
  track.Control(0, 6, kData >> 7);
}

MidiTrack Drums(int volume, int reverb) {
  MidiTrack drums("Drums", kDrumChannel);
  drums.Control(0, 7, volume);
  drums.Control(0, 91, reverb);
  ShortenRelease(drums);
  return drums;
}

}  // namespace

std::vector<uint8_t> ComposeTitleTheme() {
  // i - VI - VII - V, the rise of a heroic opening, then a lift through the relative major.
  const Chord Dm{"D2", {"D4", "F4", "A4"}}, Bb{"Bb1", {"D4", "F4", "Bb4"}},
      C{"C2", {"E4", "G4", "C5"}}, A{"A1", {"C#4", "E4", "A4"}}, Gm{"G1", {"D4", "G4", "Bb4"}};
  const std::vector<Chord> chords = {Dm, Bb, C, A, Dm, Bb, Gm, A, Bb, C, Dm, Dm, Bb, C, A, A};

  MidiTrack lead = Instrument("Lead", 0, kSawLead, 96, 64, 50);
  PlayLine(lead, 0,
           "D5/4 A4/2 D5/2 E5/2 F5/6 "
           "G5/4 F5/2 E5/2 D5/2 F5/6 "
           "E5/4 D5/2 C5/2 E5/4 G5/4 "
           "A5/8 E5/4 C#5/4 "
           "D5/4 A4/2 D5/2 E5/2 F5/6 "
           "G5/4 A5/2 Bb5/2 A5/2 G5/2 F5/4 "
           "G5/4 F5/2 E5/2 D5/4 Bb4/4 "
           "A4/4 C#5/4 E5/4 A5/4",
           100);
  PlayLine(lead, 8,
           "F5/6 D5/2 F5/4 Bb5/4 "
           "A5/6 G5/2 E5/4 C5/4 "
           "D5/4 F5/4 A5/4 D6/4 "
           "C6/4 A5/4 F5/4 E5/4 "
           "D5/6 F5/2 Bb5/4 A5/4 "
           "G5/6 E5/2 C5/4 G5/4 "
           "A5/12 E5/2 C#5/2 "
           "A4/8 C#5/4 E5/4",
           104);

  MidiTrack strings = Instrument("Strings", 1, kStrings, 84, 40, 80);
  PlayPads(strings, chords, 64);

  MidiTrack arpeggio = Instrument("Arpeggio", 2, kSquareLead, 58, 92, 60);
  ShortenRelease(arpeggio);
  PlayArpeggio(arpeggio, chords, 52);

  MidiTrack bass = Instrument("Bass", 3, kSynthBass, 100, 64, 20);
  ShortenRelease(bass);
  const int octaves[8] = {0, 0, 12, 0, 0, 0, 12, 0};
  PlayBass(bass, chords, octaves, 88);

  MidiTrack drums = Drums(96, 40);
  for (int bar = 0; bar < 16; ++bar) {
    const bool lifted = bar >= 8;
    PlayDrum(drums, bar, kKick, lifted ? "X.....x.X...x..." : "X.......X.......");
    PlayDrum(drums, bar, kClosedHat, "x.o.x.o.x.o.x.o.");
    if (bar == 15) {
      PlayDrum(drums, bar, kSnare, "....x.......xxxx");
      PlayDrum(drums, bar, kHighTom, "........x.x.....");
      PlayDrum(drums, bar, kLowTom, ".........x.x....");
    } else {
      PlayDrum(drums, bar, kSnare, "....x.......x...");
    }
    if (bar % 8 == 0) PlayDrum(drums, bar, kCrash, "X...............");
  }
  return EncodeMidi("SKYFANG Title", 112, {lead, strings, arpeggio, bass, drums}, 16);
}

std::vector<uint8_t> ComposeStageTheme() {
  // i - VI - VII - i in E minor, turning on the dominant B major at the end of each half.
  const Chord Em{"E2", {"E4", "G4", "B4"}}, C{"C2", {"E4", "G4", "C5"}},
      D{"D2", {"D4", "F#4", "A4"}}, B{"B1", {"D#4", "F#4", "B4"}};
  const std::vector<Chord> chords = {Em, C, D, Em, Em, C, D, B, C, D, Em, Em, C, D, B, B};

  MidiTrack lead = Instrument("Lead", 0, kSawLead, 92, 70, 45);
  PlayLine(lead, 0,
           "E5/2 E5/2 G5/2 E5/2 B5/4 A5/2 G5/2 "
           "G5/2 E5/2 C5/4 E5/2 G5/2 C6/4 "
           "A5/4 F#5/2 D5/2 F#5/2 A5/2 D6/4 "
           "B5/6 A5/2 G5/4 F#5/4 "
           "E5/2 E5/2 G5/2 E5/2 B5/4 A5/2 G5/2 "
           "C6/4 B5/2 A5/2 G5/4 E5/4 "
           "D5/2 F#5/2 A5/2 D6/2 C6/4 A5/4 "
           "B5/8 D#5/4 F#5/4",
           100);
  PlayLine(lead, 8,
           "G5/4 E5/4 G5/2 A5/2 B5/4 "
           "A5/4 F#5/4 A5/2 B5/2 C6/4 "
           "B5/4 G5/4 E5/4 G5/4 "
           "B5/2 C6/2 B5/2 A5/2 G5/4 E5/4 "
           "E6/6 D6/2 C6/4 G5/4 "
           "D6/6 C6/2 A5/4 F#5/4 "
           "D#6/8 B5/4 F#5/4 "
           "B5/4 A5/4 G5/4 F#5/4",
           106);

  MidiTrack brass = Instrument("Brass", 1, kSynthBrass, 70, 44, 60);
  PlayPads(brass, chords, 62, 2);

  MidiTrack guitar = Instrument("Guitar", 2, kDistortion, 72, 88, 30);
  ShortenRelease(guitar);
  PlayPowerChords(guitar, chords, 70);

  MidiTrack bass = Instrument("Bass", 3, kFingerBass, 108, 64, 15);
  const int drive[8] = {0, 0, 12, 0, 0, 12, 0, 7};
  PlayBass(bass, chords, drive, 92);

  MidiTrack drums = Drums(104, 30);
  for (int bar = 0; bar < 16; ++bar) {
    PlayDrum(drums, bar, kKick, bar % 2 ? "X...X...X...X.x." : "X...X...X...X...");
    PlayDrum(drums, bar, kClosedHat, "x.x.x.x.x.x.x...");
    PlayDrum(drums, bar, kOpenHat, "..............x.");
    if (bar == 7 || bar == 15) {
      PlayDrum(drums, bar, kSnare, "....X.......xxXX");
    } else {
      PlayDrum(drums, bar, kSnare, "....X.......X...");
    }
    if (bar % 4 == 0) PlayDrum(drums, bar, kCrash, "X...............");
  }
  return EncodeMidi("SKYFANG Stage", 152, {lead, brass, guitar, bass, drums}, 16);
}

}  // namespace datagen
