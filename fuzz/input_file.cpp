#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "fuzz/harness.h"

namespace fuzz {

std::string InputFile(const uint8_t* data, size_t size, const char* ending) {
  const char* folder = std::getenv("TMPDIR");
  const std::string path = std::string(folder && *folder ? folder : "/tmp") + "/skyfang-fuzz-" +
                           std::to_string(getpid()) + ending;
  if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  return path;
}

}  // namespace fuzz
