// Command lines, through the option parser: the input split at NUL bytes into arguments.
#include <string>
#include <vector>

#include "app/options.h"
#include "fuzz/harness.h"

int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> words{"skyfang"};
  std::string word;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      words.push_back(word);
      word.clear();
    } else {
      word += char(data[i]);
    }
  }
  if (!word.empty()) words.push_back(word);
  std::vector<const char*> argv;
  for (const std::string& w : words) argv.push_back(w.c_str());
  Options options;
  std::string error;
  ParseOptions(int(argv.size()), argv.data(), options, error);
  return 0;
}
