#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "fuzz/harness.h"

namespace fuzz {

namespace {

std::string written;  // the input file of this process, removed when it ends

void RemoveWritten() {
  if (!written.empty()) std::remove(written.c_str());
}

}  // namespace

std::string InputFile(const uint8_t* data, size_t size, const char* ending) {
  const char* folder = std::getenv("TMPDIR");
  const std::string path = std::string(folder && *folder ? folder : "/tmp") + "/skyfang-fuzz-" +
                           std::to_string(getpid()) + ending;
  static const bool removed_at_exit = std::atexit(RemoveWritten) == 0;
  (void)removed_at_exit;
  written = path;
  if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  return path;
}

}  // namespace fuzz
