#include "platform/files/write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/diagnostics.h"

namespace platform {

namespace {

int64_t space_left = -1;  // simulated free bytes; negative when not simulated

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The folder and name of `path` made absolute, so that two spellings of one place compare equal.
std::string Canonical(const std::string& path) {
  char folder[PATH_MAX];
  if (!realpath(FolderOf(path).c_str(), folder)) return path;
  return std::string(folder) + "/" + NameOf(path);
}

}  // namespace

// The simulated disk takes what fits, then refuses as a full one does.
bool WriteAll(int fd, std::string_view bytes) {
  const char* data = bytes.data();
  size_t size = bytes.size();
  while (size > 0) {
    size_t allowed = size;
    if (space_left >= 0) allowed = std::min<size_t>(size, static_cast<size_t>(space_left));
    if (allowed == 0) {
      errno = ENOSPC;
      return false;
    }
    const ssize_t n = write(fd, data, allowed);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    if (space_left >= 0) space_left -= n;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

bool CheckWritable(const std::string& path, std::string& reason) {
  struct stat st;
  if (path.empty() || path.back() == '/') {
    reason = "no file name";
    return false;
  }
  if (stat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) {
      reason = "it is a folder";
      return false;
    }
    if (access(path.c_str(), W_OK) != 0) {
      reason = std::strerror(errno);
      return false;
    }
  }
  const std::string folder = FolderOf(path);
  if (stat(folder.c_str(), &st) != 0) {
    reason = "no folder " + folder + ": " + std::strerror(errno);
    return false;
  }
  if (!S_ISDIR(st.st_mode)) {
    reason = folder + " is not a folder";
    return false;
  }
  // A file made and removed at once: the only sure answer for read-only mounts, and for root.
  const std::string probe = folder + "/.skyfang-probe-" + std::to_string(getpid());
  const int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0 && errno != EEXIST) {
    reason = "cannot write into " + folder + ": " + std::strerror(errno);
    return false;
  }
  if (fd >= 0) {
    ::close(fd);
    unlink(probe.c_str());
  }
  return true;
}

bool SameFile(const std::string& a, const std::string& b) {
  struct stat sa, sb;
  if (stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0)
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
  return Canonical(a) == Canonical(b);
}

StreamedFile::~StreamedFile() {
  if (fd_ >= 0) ::close(fd_);
}

bool StreamedFile::Create(const std::string& path, std::string& reason) {
  fd_ = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd_ < 0) {
    reason = std::strerror(errno);
    Debug("open(%s): %s", path.c_str(), reason.c_str());
    return false;
  }
  path_ = path;
  failure_.clear();
  pending_.clear();
  return true;
}

void StreamedFile::Append(std::string_view text) {
  constexpr size_t kFlushBytes = 64 * 1024;
  if (fd_ < 0) return;
  pending_.append(text);
  if (pending_.size() >= kFlushBytes) Flush();
}

void StreamedFile::Fail(const char* what, int error) {
  failure_ = std::strerror(error);
  Debug("%s(%s): %s", what, path_.c_str(), failure_.c_str());
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  pending_.clear();
  struct stat st;  // a device such as /dev/full is not ours to remove
  if (stat(path_.c_str(), &st) == 0 && S_ISREG(st.st_mode)) unlink(path_.c_str());
}

bool StreamedFile::Flush() {
  if (fd_ < 0) return failure_.empty();
  if (!WriteAll(fd_, pending_)) {
    Fail("write", errno);
    return false;
  }
  pending_.clear();
  return true;
}

bool StreamedFile::Close() {
  if (fd_ < 0) return failure_.empty();
  if (!Flush()) return false;
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) {
    Fail("close", errno);
    return false;
  }
  return true;
}

void SimulateFullDisk(int64_t bytes) { space_left = bytes; }

}  // namespace platform
