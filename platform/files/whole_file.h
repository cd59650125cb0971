// Files written whole or not at all: the bytes go to a temporary file beside
// the target, which is flushed to disk and then renamed over it, so a reader
// (or a crash) never meets half a file.
#pragma once
#include <string>
#include <string_view>

namespace platform {

// Writes bytes to path; false with the reason (errno's text, naming the file)
// when it cannot, in which case the old file, if any, is left as it was.
bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string& error);
// Creates the folder and any missing parents (mode 0700, as for a user's
// configuration); false with the reason when one cannot be made.
bool MakeFolders(const std::string& path, std::string& error);

}  // namespace platform
