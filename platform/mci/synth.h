// The General MIDI synthesiser behind the sequencer: FluidSynth with a
// soundfont loaded once, rendering at the output stream's rate. The soundfont
// is SKYFANG_SOUNDFONT when that names one, else the one set here (the
// player's setting), else the Debian GM soundfont.
#pragma once
#include <string>

#include "platform/mci/smf.h"

namespace platform::mci {

class Synth {
 public:
  static Synth* Get();  // the synthesiser, made on first use; null when no soundfont loads

  void Send(const MidiEvent& event, const MidiSequence& sequence);  // play one event now
  void Render(float* left, float* right, int frames,
              float level);  // add the next frames (at most one mix chunk) times level
  void NotesOff();           // release every sounding note
  void SoundsOff();          // silence at once
  void Reset();              // programs, controllers and sounds back to their power-on state
  void Prepare(
      const MidiSequence& piece);  // reads now the samples of every instrument the piece selects
  bool Sounding();                 // some voice still rings

 private:
  Synth() = default;
  struct Impl;
  Impl* impl_ = nullptr;
};

// The soundfont to load when SKYFANG_SOUNDFONT names none; empty for the installed one.
// Takes effect when the synthesiser is made, on the first piece opened.
void SetSoundFont(const std::string& path);

}  // namespace platform::mci
