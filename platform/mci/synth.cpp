#include "platform/mci/synth.h"

#include <fluidsynth.h>

#include <cstdlib>
#include <set>
#include <utility>

#include "platform/audio/mixer.h"

namespace platform::mci {

namespace {

constexpr const char* kDefaultSoundFont = "/usr/share/sounds/sf2/FluidR3_GM.sf2";
constexpr double kGain = 0.18;  // the game's pieces peak near -7 dBFS, about as loud as the effects
constexpr int kPlayedChannels = 16;
constexpr int kPinChannels =
    16;  // silent channels above the played ones that keep instruments loaded
constexpr int kDrumChannel = 9;
constexpr int kDrumBank = 128;

float scratch_left[audio::kMixChunkFrames];
float scratch_right[audio::kMixChunkFrames];

// Drum-kit samples mostly play at their recorded pitch, so straight-line interpolation resamples
// them within -48 dB of the fourth-order one below 8 kHz, on the channel that keeps the
// most voices sounding; the music costs about a fourteenth less.
void InterpolateDrumsLinearly(fluid_synth_t* synth) {
  fluid_synth_set_interp_method(synth, kDrumChannel, FLUID_INTERP_LINEAR);
}

std::string configured_soundfont;

const char* SoundFontPath() {
  const char* chosen = std::getenv("SKYFANG_SOUNDFONT");
  if (chosen && *chosen) return chosen;
  return configured_soundfont.empty() ? kDefaultSoundFont : configured_soundfont.c_str();
}

}  // namespace

void SetSoundFont(const std::string& path) { configured_soundfont = path; }

struct Synth::Impl {
  fluid_settings_t* settings;
  fluid_synth_t* synth;
  int font;
};

Synth* Synth::Get() {
  static Synth* made = nullptr;
  if (made) return made;
  for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
    fluid_set_log_function(level, nullptr, nullptr);  // failures answer through results, not stderr
  fluid_settings_t* settings = new_fluid_settings();
  if (!settings) return nullptr;
  fluid_settings_setnum(settings, "synth.sample-rate", audio::kMixRate);
  fluid_settings_setnum(settings, "synth.gain", kGain);
  fluid_settings_setint(settings, "synth.threadsafe-api",
                        0);  // the mixer lock serialises every call
  // Only the samples of the instruments a piece selects are read, when it selects them: the
  // whole General MIDI font is over 140 MB and took most of the start-up to read and prepare.
  // Prepare keeps the instruments of the piece selected on silent channels, so their samples
  // are read when the piece opens and not inside the mix when a note first needs them.
  fluid_settings_setint(settings, "synth.dynamic-sample-loading", 1);
  fluid_settings_setint(settings, "synth.midi-channels", kPlayedChannels + kPinChannels);
  fluid_synth_t* synth = new_fluid_synth(settings);
  int font = synth ? fluid_synth_sfload(synth, SoundFontPath(), 1) : FLUID_FAILED;
  if (font == FLUID_FAILED) {
    if (synth) delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    return nullptr;
  }
  made = new Synth;
  made->impl_ = new Impl{settings, synth, font};
  return made;
}

void Synth::Send(const MidiEvent& e, const MidiSequence& sequence) {
  fluid_synth_t* s = impl_->synth;
  int channel = e.status & 0x0F;
  switch (e.status & 0xF0) {
    case 0x80:
      fluid_synth_noteoff(s, channel, e.data1);
      break;
    case 0x90:
      fluid_synth_noteon(s, channel, e.data1, e.data2);
      break;
    case 0xA0:
      fluid_synth_key_pressure(s, channel, e.data1, e.data2);
      break;
    case 0xB0:
      fluid_synth_cc(s, channel, e.data1, e.data2);
      break;
    case 0xC0:
      fluid_synth_program_change(s, channel, e.data1);
      break;
    case 0xD0:
      fluid_synth_channel_pressure(s, channel, e.data1);
      break;
    case 0xE0:
      fluid_synth_pitch_bend(s, channel, e.data1 | e.data2 << 7);
      break;
    case 0xF0:
      if (e.sysex_size > 0)
        fluid_synth_sysex(s, reinterpret_cast<const char*>(sequence.sysex.data() + e.sysex_start),
                          int(e.sysex_size), nullptr, nullptr, nullptr, 0);
      break;
  }
}

void Synth::Render(float* left, float* right, int frames, float level) {
  fluid_synth_write_float(impl_->synth, frames, scratch_left, 0, 1, scratch_right, 0, 1);
  for (int i = 0; i < frames; ++i) {
    left[i] += scratch_left[i] * level;
    right[i] += scratch_right[i] * level;
  }
}

void Synth::NotesOff() { fluid_synth_all_notes_off(impl_->synth, -1); }
void Synth::SoundsOff() { fluid_synth_all_sounds_off(impl_->synth, -1); }
void Synth::Reset() {
  fluid_synth_system_reset(impl_->synth);
  InterpolateDrumsLinearly(impl_->synth);  // a reset puts every channel back to the default
}

// Every (bank, program) a channel plays: its power-on instrument until a program
// change, then each one it changes to, with the bank its bank-select set.
void Synth::Prepare(const MidiSequence& piece) {
  int bank[kPlayedChannels] = {}, program[kPlayedChannels] = {};
  bank[kDrumChannel] = kDrumBank;
  std::set<std::pair<int, int>> used;
  for (const MidiEvent& e : piece.events) {
    int channel = e.status & 0x0F;
    switch (e.status & 0xF0) {
      case 0x90:
        used.insert({bank[channel], program[channel]});
        break;
      case 0xB0:
        if (e.data1 == 0 && channel != kDrumChannel) bank[channel] = e.data2;
        break;
      case 0xC0:
        program[channel] = e.data1;
        used.insert({bank[channel], e.data1});
        break;
      default:
        break;
    }
  }
  int pin = kPlayedChannels;
  for (const auto& [b, p] : used) {
    if (pin == kPlayedChannels + kPinChannels) break;  // the rest load when first selected
    fluid_synth_program_select(impl_->synth, pin++, impl_->font, b, p);
  }
}
bool Synth::Sounding() { return fluid_synth_get_active_voice_count(impl_->synth) > 0; }

}  // namespace platform::mci
