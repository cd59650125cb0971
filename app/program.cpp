#include "app/program.h"

#include <cstdio>
#include <string>

#include "app/application.h"
#include "app/options.h"
#include "app/outputs.h"
#include "app/startup_checks.h"
#include "platform/os/system.h"

int RunProgram(int argc, const char* const* argv) {
  Options options;
  std::string error;
  bool parsed = ParseOptions(argc, argv, options, error);
  if (parsed && (options.help || options.version)) {  // before any option acts: no file made
    std::fputs(options.help ? UsageText().c_str() : VersionText().c_str(), stdout);
    return 0;
  }
  if (!parsed || !ApplyOptions(options, error)) {
    std::fprintf(stderr, "skyfang: %s\n%s", error.c_str(), UsageText().c_str());
    return 2;
  }
  if (!CheckDisplay() || !CheckDataFolders()) return 1;
  if (!OpenOutputs(options, error)) {
    std::fprintf(stderr, "skyfang: %s\n", error.c_str());
    FinishOutputs();
    return 1;
  }
  const int status = WinMain(os::ProgramInstance(), nullptr, options.command_line.c_str(), 1);
  return FinishOutputs() ? status : 1;
}
