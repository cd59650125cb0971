#include "platform/files/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/diagnostics.h"
#include "platform/files/write.h"

namespace platform {

namespace {

std::string Reason(const std::string& path) {
  const std::string reason = path + ": " + std::strerror(errno);
  Debug("%s", reason.c_str());
  return reason;
}

// The permissions a newly created file gets under the process's umask.
mode_t NewFileMode() {
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

}  // namespace

bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string& error) {
  std::string temporary = path + ".XXXXXX";
  std::vector<char> name(temporary.begin(), temporary.end());
  name.push_back('\0');
  int fd = mkstemp(name.data());
  if (fd < 0) {
    error = Reason(path);
    return false;
  }
  bool ok = fchmod(fd, NewFileMode()) == 0 && WriteAll(fd, bytes) && fsync(fd) == 0;
  if (!ok) error = Reason(path);
  if (close(fd) != 0 && ok) {
    ok = false;
    error = Reason(path);
  }
  if (ok && rename(name.data(), path.c_str()) != 0) {
    ok = false;
    error = Reason(path);
  }
  if (!ok) unlink(name.data());
  return ok;
}

bool MakeFolders(const std::string& path, std::string& error) {
  for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    std::string part = path.substr(0, slash);
    struct stat st;
    if (stat(part.c_str(), &st) != 0 && mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
      error = Reason(part);
      return false;
    }
    if (stat(part.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
      errno = ENOTDIR;
      error = Reason(part);
      return false;
    }
    if (slash == std::string::npos) return true;
  }
}

}  // namespace platform
