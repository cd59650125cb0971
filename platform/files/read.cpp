#include "platform/files/read.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "platform/diagnostics.h"

namespace platform {

std::FILE* OpenRegularFile(const std::string& path, std::string& reason) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    reason = std::strerror(errno);
    Debug("fopen(%s): %s", path.c_str(), reason.c_str());
    return nullptr;
  }
  struct stat st;
  const bool known = fstat(fileno(file), &st) == 0;
  if (!known || !S_ISREG(st.st_mode)) {
    reason = !known                ? std::strerror(errno)
             : S_ISDIR(st.st_mode) ? "it is a folder"
                                   : "not a regular file";
    std::fclose(file);
    return nullptr;
  }
  return file;
}

// Reads one byte past the cap, so a file that grew after the check is caught as well.
bool ReadRegularFile(const std::string& path, size_t max_bytes, std::vector<uint8_t>& out,
                     std::string& reason) {
  std::FILE* file = OpenRegularFile(path, reason);
  if (!file) return false;
  std::vector<uint8_t> bytes;
  uint8_t chunk[65536];
  bool ok = true;
  while (ok) {
    const size_t n = std::fread(chunk, 1, sizeof chunk, file);
    bytes.insert(bytes.end(), chunk, chunk + n);
    if (bytes.size() > max_bytes) {
      reason = "larger than " + std::to_string(max_bytes) + " bytes";
      ok = false;
    } else if (n < sizeof chunk) {
      if (std::ferror(file)) {
        reason = std::strerror(errno);
        Debug("fread(%s): %s", path.c_str(), reason.c_str());
        ok = false;
      }
      break;
    }
  }
  std::fclose(file);
  if (ok) out = std::move(bytes);
  return ok;
}

void ReportUnreadable(const std::string& path, const std::string& reason) {
  std::fprintf(stderr, "skyfang: cannot read %s: %s\n", path.c_str(), reason.c_str());
}

}  // namespace platform
