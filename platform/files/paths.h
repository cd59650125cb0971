// File names as the engine writes them: relative to the program folder, a
// backslash between folder and file, letter case not distinguishing files.
#pragma once
#include <string>
#include <string_view>

namespace platform {

// Folder of the executable when the game's data lies beside it (a build tree),
// else the installed data folder when that holds it (or as set below).
std::string ProgramFolder();
void SetProgramFolder(std::string_view dir);  // tests point the program folder elsewhere
std::string ProgramFile();                    // full path of the executable
std::string ExecutableFolder();     // folder of the executable, whatever ProgramFolder says
std::string InstalledDataFolder();  // where an installed program's data lies, seen from it

// Turns an engine file name into a host path: backslashes become slashes, a
// relative name is taken from the program folder, and each component matches
// an existing entry regardless of letter case. A name with no match keeps its
// spelling (so opening it fails as the caller expects).
std::string ResolvePath(std::string_view name);

}  // namespace platform
