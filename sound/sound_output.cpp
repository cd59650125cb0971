#include "sound/sound_output.h"

#include <algorithm>

#include "platform/audio/mixer.h"
#include "platform/mci/synth.h"

namespace {

float Level(int32_t percent) {
  const float share = float(std::clamp<int32_t>(percent, 0, 100)) / 100.0f;
  return share * share;
}

}  // namespace

void SoundOutput::SetEffectsVolume(int32_t percent) {
  platform::audio::SetEffectsLevel(Level(percent));
}

void SoundOutput::SetMusicVolume(int32_t percent) {
  platform::audio::SetMusicLevel(Level(percent));
}

void SoundOutput::ToggleMute() { platform::audio::SetMuted(!platform::audio::Muted()); }
int32_t SoundOutput::Muted() { return platform::audio::Muted() ? 1 : 0; }
void SoundOutput::Pause() { platform::audio::HoldPlaying(true); }
void SoundOutput::Resume() { platform::audio::HoldPlaying(false); }
void SoundOutput::SetSoundFont(const char* path) { platform::mci::SetSoundFont(path ? path : ""); }
