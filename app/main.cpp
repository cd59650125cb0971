// Program entry: reads the options, then hands over to the application frame.
#include <cstdio>
#include <string>

#include "app/application.h"
#include "app/options.h"
#include "platform/os/system.h"

int main(int argc, char** argv) {
  Options options;
  std::string error;
  if (!ParseOptions(argc, argv, options, error) || !ApplyOptions(options, error)) {
    std::fprintf(stderr, "skyfang: %s\n%s", error.c_str(), UsageText());
    return 2;
  }
  if (options.help) {
    std::fputs(UsageText(), stdout);
    return 0;
  }
  return WinMain(os::ProgramInstance(), nullptr, options.command_line.c_str(), 1);
}
