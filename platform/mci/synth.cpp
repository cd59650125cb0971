#include "platform/mci/synth.h"

#include <dlfcn.h>
#include <fluidsynth.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <utility>

#include "platform/audio/mixer.h"
#include "platform/diagnostics.h"

namespace platform::mci {

namespace {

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

struct SynthState {
  std::vector<std::string> installed_fonts = {"/usr/share/sounds/sf2/FluidR3_GM.sf2",
                                              "/usr/share/sounds/sf2/default-GM.sf2"};
  std::string settings_font;  // the player's, tried after SKYFANG_SOUNDFONT
  Synth* made = nullptr;
  bool chosen = false;  // a soundfont was looked for (and `made` is the outcome)
};
SynthState state;

// FluidSynth's own words on a failure go to the diagnostics channel.
void FluidToDebug(int, const char* message, void*) { Debug("FluidSynth: %s", message); }

// The soundfont loaders FluidSynth is built with report through GLib's log, which writes to
// stderr; those messages go to the diagnostics channel instead. GLib is loaded with FluidSynth.
void GlibToDebug(const char* domain, int, const char* message, void*) {
  Debug("%s: %s", domain ? domain : "GLib", message);
}

void QuietGlib() {
  using Handler = void (*)(const char*, int, const char*, void*);
  auto set_handler = reinterpret_cast<Handler (*)(Handler, void*)>(
      dlsym(RTLD_DEFAULT, "g_log_set_default_handler"));
  if (set_handler) set_handler(GlibToDebug, nullptr);
}

// A RIFF file of a form FluidSynth reads (SoundFont 2, or DLS); anything else is refused here,
// before a loader that would complain on stderr about it sees it.
bool LooksLikeSoundFont(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    Debug("soundfont %s: %s", path.c_str(), std::strerror(errno));
    return false;
  }
  char head[12] = {};
  const bool whole = std::fread(head, 1, sizeof head, file) == sizeof head;
  std::fclose(file);
  if (whole && std::memcmp(head, "RIFF", 4) == 0 &&
      (std::memcmp(head + 8, "sfbk", 4) == 0 || std::memcmp(head + 8, "DLS ", 4) == 0))
    return true;
  Debug("soundfont %s: not a SoundFont 2 or DLS file", path.c_str());
  return false;
}

// A soundfont to try, and how the player asked for it (empty for an installed one).
struct Candidate {
  std::string path;
  std::string asked_as;
};

// The first soundfont that loads: SKYFANG_SOUNDFONT, the settings' one, then the installed ones.
// One line on stderr for each one asked for that is not used, or when none loads.
int LoadSoundFont(fluid_synth_t* synth) {
  std::vector<Candidate> candidates;
  const char* asked = std::getenv("SKYFANG_SOUNDFONT");
  if (asked && *asked) candidates.push_back({asked, std::string("SKYFANG_SOUNDFONT=") + asked});
  if (!state.settings_font.empty())
    candidates.push_back({state.settings_font, "the settings' soundfont " + state.settings_font});
  for (const std::string& path : state.installed_fonts) candidates.push_back({path, ""});
  std::string tried;
  std::vector<std::string> refused;
  for (const Candidate& candidate : candidates) {
    const std::string& path = candidate.path;
    const int font =
        LooksLikeSoundFont(path) ? fluid_synth_sfload(synth, path.c_str(), 1) : FLUID_FAILED;
    if (font != FLUID_FAILED) {
      for (const std::string& name : refused)
        std::fprintf(stderr, "skyfang: %s is not a usable soundfont; using %s\n", name.c_str(),
                     path.c_str());
      return font;
    }
    if (!candidate.asked_as.empty()) refused.push_back(candidate.asked_as);
    tried += (tried.empty() ? "" : ", ") + path;
  }
  std::fprintf(stderr,
               "skyfang: no usable soundfont (tried %s); the music is silent: install "
               "fluid-soundfont-gm or set SKYFANG_SOUNDFONT to a .sf2 file\n",
               tried.empty() ? "none" : tried.c_str());
  return FLUID_FAILED;
}

}  // namespace

void SetSoundFont(const std::string& path) { state.settings_font = path; }
void SetInstalledSoundFonts(const std::vector<std::string>& paths) {
  state.installed_fonts = paths;
}

struct Synth::Impl {
  fluid_settings_t* settings;
  fluid_synth_t* synth;
  int font;
};

Synth* Synth::Get() {
  if (state.chosen) return state.made;
  state.chosen = true;
  for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN})
    fluid_set_log_function(level, FluidToDebug, nullptr);
  for (int level : {FLUID_INFO, FLUID_DBG}) fluid_set_log_function(level, nullptr, nullptr);
  QuietGlib();
  fluid_settings_t* settings = new_fluid_settings();
  if (!settings) {
    Debug("new_fluid_settings failed");
    return nullptr;
  }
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
  if (!synth) Debug("new_fluid_synth failed");
  int font = synth ? LoadSoundFont(synth) : FLUID_FAILED;
  if (font == FLUID_FAILED) {
    if (synth) delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    return nullptr;
  }
  state.made = new Synth;
  state.made->impl_ = new Impl{settings, synth, font};
  return state.made;
}

void Synth::Unload() {
  if (state.made) {
    delete_fluid_synth(state.made->impl_->synth);
    delete_fluid_settings(state.made->impl_->settings);
    delete state.made->impl_;
    delete state.made;
  }
  state.made = nullptr;
  state.chosen = false;
}

void Synth::ResetState() {
  Unload();
  state = SynthState{};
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
