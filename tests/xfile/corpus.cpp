#include "tests/xfile/corpus.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace xtest {
namespace {

std::vector<std::string> FilesIn(const std::string& folder, const char* ending) {
  std::vector<std::string> paths;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string path = entry.path().string();
    std::string lower = path;
    std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
    if (lower.ends_with(ending)) paths.push_back(path);
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}

}  // namespace

std::vector<std::string> RealModels() {
  std::vector<std::string> paths = FilesIn(SKYFANG_TEST_DATA "/x-models", ".x");
  for (const std::string& p : FilesIn(SKYFANG_BUILD_DIR "/tests/x-models", ".x"))
    paths.push_back(p);
  return paths;
}

std::vector<std::string> GameModelCopies() {
  return FilesIn(SKYFANG_BUILD_DIR "/tests/x-copies", ".x");
}

std::vector<std::string> HostileFiles() { return FilesIn(SKYFANG_TEST_DATA "/hostile-x", ".x"); }

std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace xtest
