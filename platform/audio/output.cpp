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

bool headless_available = true;
bool silence_noted = false;  // the line saying the game runs silent was written
uint64_t headless_frames = 0;
bool open = false;
SDL_AudioDeviceID sdl_device = 0;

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
  sdl_device =
      SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);  // SDL converts to the card's format
  if (sdl_device == 0) {
    Debug("SDL_OpenAudioDevice: %s", SDL_GetError());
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
  if (open) silence_noted = false;
  if (!open && !silence_noted) {
    std::fputs("skyfang: no sound device; running silent\n", stderr);
    silence_noted = true;
  }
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

void SetHeadlessDeviceAvailable(bool available) {
  headless_available = available;
  silence_noted = false;
}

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
