// Program entry, where the engine and the game meet: the game registers its
// states, the options are read, then the application frame takes over.
#include <cstdio>
#include <string>

#include "app/application.h"
#include "app/options.h"
#include "game/registration.h"
#include "platform/os/system.h"

int main(int argc, char** argv) {
  RegisterGame();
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
  return WinMain(os::ProgramInstance(), nullptr, options.command_line.c_str(), 1);
}
