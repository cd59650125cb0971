// The folders of the desktop user's own files, after the XDG base-directory
// and user-directory conventions. Each is an absolute path without a trailing
// slash, or empty when the environment names no home at all.
#pragma once
#include <string>

namespace platform {

std::string ConfigFolder();    // $XDG_CONFIG_HOME, else ~/.config
std::string PicturesFolder();  // $XDG_PICTURES_DIR, else user-dirs.dirs' entry, else ~/Pictures

}  // namespace platform
