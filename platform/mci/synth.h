// The General MIDI synthesiser behind the sequencer: FluidSynth with a
// soundfont loaded once, rendering at the output stream's rate. The soundfont
// is SKYFANG_SOUNDFONT when that names a usable one, else the player's (set
// here), else the first installed one that loads; a line on stderr says when
// one asked for is not used.
#pragma once
#include <string>
#include <vector>

#include "platform/mci/smf.h"

namespace platform::mci {

class Synth {
 public:
  static Synth* Get();   // the synthesiser, made on first use; null when no soundfont loads
  static void Unload();  // frees it, so that the next Get chooses again; call with nothing playing
  static void ResetState();  // Unload, and the soundfonts to try back to the installed ones alone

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

// The settings' soundfont, tried after SKYFANG_SOUNDFONT and before the installed ones; empty
// for none. Takes effect when the synthesiser is made, on the first piece opened.
void SetSoundFont(const std::string& path);
// The soundfonts tried after those asked for, in order (the Debian General MIDI ones by
// default); tests change the list.
void SetInstalledSoundFonts(const std::vector<std::string>& paths);

}  // namespace platform::mci
