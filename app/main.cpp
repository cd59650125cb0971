// Program entry: reads the options, then hands over to the application frame.
#include <cstdio>
#include <string>

#include "app/application.h"
#include "app/options.h"
#include "app/startup_checks.h"
#include "platform/os/system.h"

int main(int argc, char** argv) {
  Options options;
  std::string error;
  bool parsed = ParseOptions(argc, argv, options, error);
  if (parsed && options.help) {  // before any option acts, so --help creates no file
    std::fputs(UsageText().c_str(), stdout);
    return 0;
  }
  if (!parsed || !ApplyOptions(options, error)) {
    std::fprintf(stderr, "skyfang: %s\n%s", error.c_str(), UsageText().c_str());
    return 2;
  }
  if (!CheckDisplay() || !CheckDataFolders()) return 1;
  return WinMain(os::ProgramInstance(), nullptr, options.command_line.c_str(), 1);
}
