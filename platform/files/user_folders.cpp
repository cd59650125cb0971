#include "platform/files/user_folders.h"

#include <cstdlib>
#include <fstream>

namespace platform {

namespace {

// An environment variable that names an absolute path; relative ones are
// ignored, as the conventions ask.
std::string AbsoluteFromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || value[0] != '/') return {};
  std::string path = value;
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

std::string Home() { return AbsoluteFromEnvironment("HOME"); }

// XDG_PICTURES_DIR="$HOME/Pictures" in user-dirs.dirs: a quoted path that is
// absolute or starts with $HOME/.
std::string PicturesFromUserDirs(const std::string& config) {
  std::ifstream file(config + "/user-dirs.dirs");
  std::string line;
  const std::string key = "XDG_PICTURES_DIR=\"";
  while (std::getline(file, line)) {
    if (!line.starts_with(key) || line.size() < key.size() + 1 || line.back() != '"') continue;
    std::string value = line.substr(key.size(), line.size() - key.size() - 1);
    if (value.starts_with("$HOME/") && !Home().empty()) return Home() + value.substr(5);
    if (value.starts_with("/")) return value;
  }
  return {};
}

}  // namespace

std::string ConfigFolder() {
  std::string folder = AbsoluteFromEnvironment("XDG_CONFIG_HOME");
  if (folder.empty() && !Home().empty()) folder = Home() + "/.config";
  return folder;
}

std::string PicturesFolder() {
  std::string folder = AbsoluteFromEnvironment("XDG_PICTURES_DIR");
  if (folder.empty() && !ConfigFolder().empty()) folder = PicturesFromUserDirs(ConfigFolder());
  if (folder.empty() && !Home().empty()) folder = Home() + "/Pictures";
  return folder;
}

}  // namespace platform
