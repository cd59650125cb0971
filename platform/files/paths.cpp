#include "platform/files/paths.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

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

std::string ProgramFolder() {
  if (!program_folder_override.empty()) return program_folder_override;
  std::string file = ProgramFile();
  size_t slash = file.rfind('/');
  return slash == std::string::npos ? std::string(".") : file.substr(0, slash);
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
