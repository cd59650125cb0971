// The installed program's window as the desktop sees it: its X class is the
// one its desktop file names, whatever the program file is called.
#include <gtest/gtest.h>
#include <signal.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/process.h"
#include "tests/support/test_folder.h"
#include "tests/support/xvfb.h"

namespace {

using WindowClassTest = XvfbTest;

std::string DesktopFileValue(const std::string& path, const std::string& key) {
  std::ifstream file(path);
  for (std::string line; std::getline(file, line);)
    if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
  return {};
}

TEST_F(WindowClassTest, IsTheStartupWmClassOfTheDesktopFileUnderAnyProgramName) {
  const test::ScratchFolder scratch;
  const std::string prefix = scratch.path() + "/prefix";
  const ProcessResult installed =
      RunProcess({SKYFANG_CMAKE, "--install", SKYFANG_BUILD_DIR, "--prefix", prefix});
  ASSERT_EQ(installed.exit_status, 0) << installed.output;
  const std::string renamed = prefix + "/bin/shooter";
  ASSERT_EQ(RunProcess({"cp", prefix + "/bin/skyfang", renamed}).exit_status, 0);
  const std::string wanted =
      DesktopFileValue(prefix + "/share/applications/" SKYFANG_APP_ID ".desktop", "StartupWMClass");
  ASSERT_FALSE(wanted.empty());

  const pid_t program =
      StartProcess({renamed, "--windowed", "--settings", prefix + "/skyfang.ini"},
                   {DisplayEnv(), "SDL_AUDIODRIVER=dummy", "XDG_CONFIG_HOME=" + prefix});
  ASSERT_GT(program, 0);
  const std::string window = FindWindow(program);
  const ProcessResult wm_class = X({"xprop", "-id", window, "WM_CLASS"});
  kill(program, SIGTERM);
  EXPECT_EQ(WaitProcess(program, 15000), 0) << "it found its data and closed cleanly";
  ASSERT_FALSE(window.empty());
  EXPECT_NE(wm_class.output.find("\"" + wanted + "\", \"" + wanted + "\""), std::string::npos)
      << wm_class.output;
}

}  // namespace
