#include "platform/audio/output.h"

#include <SDL.h>
#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/audio/mixer.h"
#include "platform/backend.h"
#include "platform/diagnostics.h"

namespace platform::audio {

namespace {

struct OutputState {
  bool headless_available = true;
  bool silence_noted = false;  // the line saying the game runs silent was written
  uint64_t headless_frames = 0;
  bool open = false;
  SDL_AudioDeviceID sdl_device = 0;
};
OutputState state;

void SdlCallback(void*, Uint8* stream, int bytes) {
  Mix(reinterpret_cast<int16_t*>(stream), bytes / int(2 * sizeof(int16_t)));
}

// ALSA writes its own complaints to stderr (dozens of lines without a sound card): they go to
// the diagnostics channel instead. SDL opens the same library, so the handler holds for it.
void AlsaToDebug(const char* file, int line, const char* function, int error, const char* format,
                 ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  Debug("ALSA %s:%d (%s): %s%s%s", file, line, function, text, error ? ": " : "",
        error ? std::strerror(error < 0 ? -error : error) : "");
}

void QuietAlsa() {
  static const bool quiet = [] {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);  // kept for the process
    if (!alsa) return false;
    auto set_handler = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"));
    return set_handler && set_handler(AlsaToDebug) == 0;
  }();
  (void)quiet;
}

bool OpenSdl() {
  QuietAlsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Debug("SDL audio: %s", SDL_GetError());
    return false;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = kMixRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 2;
  wanted.samples = 1024;
  wanted.callback = SdlCallback;
  SDL_AudioSpec obtained;
  state.sdl_device =
      SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);  // SDL converts to the card's format
  if (state.sdl_device == 0) {
    Debug("SDL_OpenAudioDevice: %s", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  SDL_PauseAudioDevice(state.sdl_device, 0);
  static const bool close_at_exit =
      std::atexit(CloseOutput) == 0;  // no mixing while statics go away
  (void)close_at_exit;
  return true;
}

}  // namespace

bool OpenOutput() {
  if (!state.open) state.open = IsHeadless() ? state.headless_available : OpenSdl();
  if (state.open) state.silence_noted = false;
  if (!state.open && !state.silence_noted) {
    std::fputs("skyfang: no sound device; running silent\n", stderr);
    state.silence_noted = true;
  }
  return state.open;
}

bool OutputIsOpen() { return state.open; }

void CloseOutput() {
  if (!state.open) return;
  if (state.sdl_device != 0) {
    SDL_CloseAudioDevice(state.sdl_device);
    state.sdl_device = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  state.open = false;
}

void ResetOutput() {
  CloseOutput();
  state = OutputState{};
}

void SetHeadlessDeviceAvailable(bool available) {
  state.headless_available = available;
  state.silence_noted = false;
}

std::vector<int16_t> MixHeadless(size_t frames) {
  std::vector<int16_t> out(frames * 2, 0);
  if (state.open && state.sdl_device == 0) {
    Mix(out.data(), int(frames));
    state.headless_frames += frames;
  }
  return out;
}

uint64_t HeadlessFramesMixed() { return state.headless_frames; }

}  // namespace platform::audio
