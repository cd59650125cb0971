#include "app/startup_checks.h"

#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "platform/files/paths.h"
#include "platform/os/msgbox.h"
#include "platform/os/window.h"
#include "platform/text/sjis.h"

namespace {

constexpr const char* kDataFolders[] = {"bmp", "SOUND", "MODEL", "MUSIC"};

bool IsFolder(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

bool CheckDisplay() {
  if (os::DisplayAvailable()) return true;
  std::fputs("skyfang: no display: set DISPLAY or WAYLAND_DISPLAY, or use --headless\n", stderr);
  return false;
}

// One missing file is the loaders' own box; all folders missing means the program was moved
// away from its data, and twenty boxes would say less than this one.
bool CheckDataFolders() {
  for (const char* folder : kDataFolders)
    if (IsFolder(platform::ResolvePath(folder))) return true;
  // Both places the program looks: beside itself, then where an installation puts the data.
  const std::string own = platform::ProgramFolder(), installed = platform::InstalledDataFolder();
  const std::string text =
      "The game's data was not found: none of the folders bmp, SOUND, MODEL "
      "and MUSIC is in " +
      own + (installed == own ? "" : " nor in " + installed) + ".";
  os::MessageBox(nullptr, platform::Utf8ToSjis(text), "SKYFANG",
                 os::box::Ok | os::box::IconExclamation | os::box::SystemModal);
  return false;
}
