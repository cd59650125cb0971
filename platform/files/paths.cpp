#include "platform/files/paths.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>

#include "platform/diagnostics.h"

namespace platform {

namespace {

std::string program_folder_override;

bool Exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

// The entry of `dir` whose name equals `name` ignoring case, or `name` itself.
std::string MatchEntry(const std::string& dir, const std::string& name) {
  if (name.empty() || name == "." || name == "..") return name;
  if (Exists(dir + "/" + name)) return name;
  DIR* d = opendir(dir.empty() ? "/" : dir.c_str());
  if (!d) {
    Debug("opendir(%s): %s", dir.empty() ? "/" : dir.c_str(), std::strerror(errno));
    return name;
  }
  std::string found = name;
  while (dirent* e = readdir(d)) {
    if (strcasecmp(e->d_name, name.c_str()) == 0) {
      found = e->d_name;
      break;
    }
  }
  closedir(d);
  return found;
}

// The game reads its pictures first: a folder with them holds its data.
bool HoldsGameData(const std::string& folder) {
  struct stat st;
  return stat((folder + "/" + MatchEntry(folder, "bmp")).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

std::string ProgramFile() {
  char buffer[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) {
    Debug("readlink(/proc/self/exe): %s", std::strerror(errno));
    return {};
  }
  return std::string(buffer, static_cast<size_t>(n));
}

// The game's data lies beside the program in a build tree; an installed program
// finds it in the data folder its build named, relative to the program's own.
std::string ProgramFolder() {
  if (!program_folder_override.empty()) return program_folder_override;
  static const std::string folder = [] {
    const std::string own = ExecutableFolder(), installed = InstalledDataFolder();
    return HoldsGameData(own) || !HoldsGameData(installed) ? own : installed;
  }();
  return folder;
}

std::string ExecutableFolder() {
  const std::string file = ProgramFile();
  const size_t slash = file.rfind('/');
  return slash == std::string::npos ? std::string(".") : file.substr(0, slash);
}

std::string InstalledDataFolder() {
  return std::filesystem::path(ExecutableFolder() + "/" SKYFANG_DATA_FROM_PROGRAM)
      .lexically_normal()
      .string();
}

void SetProgramFolder(std::string_view dir) { program_folder_override = dir; }

std::string ResolvePath(std::string_view name) {
  std::string unix_name(name);
  for (char& c : unix_name)
    if (c == '\\') c = '/';
  std::string path = unix_name.starts_with('/') ? std::string() : ProgramFolder();
  size_t start = unix_name.starts_with('/') ? 1 : 0;
  while (start <= unix_name.size()) {
    size_t end = unix_name.find('/', start);
    if (end == std::string::npos) end = unix_name.size();
    std::string part = unix_name.substr(start, end - start);
    if (!part.empty()) path += "/" + MatchEntry(path, part);
    start = end + 1;
  }
  return path;
}

}  // namespace platform
