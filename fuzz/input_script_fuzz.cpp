// --input scripts, through the parser of the run control.
#include <string>
#include <vector>

#include "app/run_control.h"
#include "fuzz/harness.h"

int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<ScriptedEvent> events;
  std::string error;
  ParseInputScript(std::string(reinterpret_cast<const char*>(data), size), events, error);
  return 0;
}
