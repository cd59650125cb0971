#include "platform/audio/output.h"

#include <SDL.h>

#include <cstdlib>

#include "platform/audio/mixer.h"
#include "platform/backend.h"

namespace platform::audio {

namespace {

bool headless_available = true;
uint64_t headless_frames = 0;
bool open = false;
SDL_AudioDeviceID sdl_device = 0;

void SdlCallback(void*, Uint8* stream, int bytes) {
  Mix(reinterpret_cast<int16_t*>(stream), bytes / int(2 * sizeof(int16_t)));
}

bool OpenSdl() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec wanted{};
  wanted.freq = kMixRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 2;
  wanted.samples = 1024;
  wanted.callback = SdlCallback;
  SDL_AudioSpec obtained;
  sdl_device =
      SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);  // SDL converts to the card's format
  if (sdl_device == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  SDL_PauseAudioDevice(sdl_device, 0);
  static const bool close_at_exit =
      std::atexit(CloseOutput) == 0;  // no mixing while statics go away
  (void)close_at_exit;
  return true;
}

}  // namespace

bool OpenOutput() {
  if (!open) open = IsHeadless() ? headless_available : OpenSdl();
  return open;
}

bool OutputIsOpen() { return open; }

void CloseOutput() {
  if (!open) return;
  if (sdl_device != 0) {
    SDL_CloseAudioDevice(sdl_device);
    sdl_device = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  open = false;
}

void SetHeadlessDeviceAvailable(bool available) { headless_available = available; }

std::vector<int16_t> MixHeadless(size_t frames) {
  std::vector<int16_t> out(frames * 2, 0);
  if (open && sdl_device == 0) {
    Mix(out.data(), int(frames));
    headless_frames += frames;
  }
  return out;
}

uint64_t HeadlessFramesMixed() { return headless_frames; }

}  // namespace platform::audio
