#include "platform/os/system.h"

#include <SDL.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>

#include "platform/backend.h"
#include "platform/diagnostics.h"
#include "platform/files/paths.h"
#include "platform/os/internal.h"

namespace os {

namespace {

constexpr int kHeadlessDisplayDepth = 32;

std::string system_folder_override;
std::optional<LocalTime> fixed_time;
int headless_depth = kHeadlessDisplayDepth;
int beeps = 0;
bool ime_on = true;

std::string WithBackslashes(std::string path) {
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

}  // namespace

struct ModuleRecord {};

Instance ProgramInstance() {
  static const ModuleRecord program;
  return &program;
}

std::string ModuleFileName(Instance module) {
  if (module != ProgramInstance()) return {};
  std::string file = platform::ProgramFile();
  size_t slash = file.rfind('/');
  std::string name = slash == std::string::npos ? std::string("skyfang") : file.substr(slash + 1);
  std::string folder = platform::ProgramFolder();
  if (!folder.ends_with('/')) folder += '/';
  return WithBackslashes(folder + name);
}

std::string SystemFolder() {
  if (!system_folder_override.empty()) return WithBackslashes(system_folder_override);
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config)
    return WithBackslashes(config);
  const char* home = std::getenv("HOME");
  return WithBackslashes(std::string(home ? home : "") + "/.config");
}

void SetSystemFolder(const std::string& folder) { system_folder_override = folder; }

LocalTime GetLocalTime() {
  if (fixed_time) return *fixed_time;
  std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  return LocalTime{t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_wday,
                   t.tm_hour,        t.tm_min,     t.tm_sec};
}

void SetLocalTime(const LocalTime& t) { fixed_time = t; }

uint64_t DiskFree(char) {
  struct statvfs fs;
  if (statvfs(platform::ProgramFolder().c_str(), &fs) != 0) {
    platform::Debug("statvfs: %s", std::strerror(errno));
    return 0;
  }
  return static_cast<uint64_t>(fs.f_bavail) * fs.f_frsize;
}

uint64_t FreeMemory() {
  long pages = sysconf(_SC_AVPHYS_PAGES), page_size = sysconf(_SC_PAGESIZE);
  return pages > 0 && page_size > 0
             ? static_cast<uint64_t>(pages) * static_cast<uint64_t>(page_size)
             : 0;
}

int DisplayDepth() {
  SDL_DisplayMode mode;
  if (platform::IsHeadless() || !internal::StartSdlVideo()) return headless_depth;
  if (SDL_GetDesktopDisplayMode(0, &mode) != 0) {
    platform::Debug("SDL_GetDesktopDisplayMode: %s", SDL_GetError());
    return headless_depth;
  }
  // Counted as stored: an X desktop of depth 24 keeps 32-bit pixels.
  return static_cast<int>(SDL_BYTESPERPIXEL(mode.format)) * 8;
}

void SetDisplayDepth(int bits) { headless_depth = bits; }

void Beep() {
  ++beeps;
  if (!platform::IsHeadless() && isatty(STDERR_FILENO)) std::fputc('\a', stderr);
}

int BeepCount() { return beeps; }

void EnableIme(bool on) {
  ime_on = on;
  if (platform::IsHeadless() || !internal::StartSdlVideo()) return;
  if (on)
    SDL_StartTextInput();
  else
    SDL_StopTextInput();
}

bool ImeEnabled() { return ime_on; }

void internal::ResetSystem() {
  system_folder_override.clear();
  fixed_time.reset();
  headless_depth = kHeadlessDisplayDepth;
  beeps = 0;
  ime_on = true;
}

}  // namespace os
