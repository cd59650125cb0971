// The built program starting on a virtual X server when the window it is asked
// for is too large, and with no sound device: one line each, nothing from the
// libraries.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <string>

#include "tests/support/process.h"
#include "tests/support/xvfb.h"

namespace {

const std::string kProgram = SKYFANG_BUILD_DIR "/skyfang";

using StartupWindowTest = XvfbTest;

// ALSA is asked for a device that is not there: without the program's care it writes its own
// complaints to stderr.
const std::vector<std::string> kNoSoundDevice = {"SDL_AUDIODRIVER=alsa", "AUDIODEV=nonexistent"};

TEST_F(StartupWindowTest, ScaleAloneOpensAWindowHeldToTheDesktopAndNoSoundDeviceIsOneLine) {
  std::vector<std::string> env = kNoSoundDevice;
  env.push_back(DisplayEnv());
  ProcessResult r = RunProcess({kProgram, "--scale", "3", "--frames", "30"}, env);
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(r.output,
            "skyfang: a window 3 times as large (1920 x 1440) does not fit the desktop's usable "
            "1024 x 768; showing it at scale 1 (640 x 480)\n"
            "skyfang: no sound device; running silent\n");

  const pid_t pid = StartProcess({kProgram, "--scale", "2"}, env);
  ASSERT_GT(pid, 0);
  const std::string window = FindWindow(pid);
  EXPECT_FALSE(window.empty());
  ProcessResult geometry = X({"xdotool", "getwindowgeometry", window});
  EXPECT_NE(geometry.output.find("Geometry: 640x480"), std::string::npos)
      << "a window, not the 1024x768 full screen: " << geometry.output;
  kill(pid, SIGTERM);  // also when no window was found: no program outlives its server
  EXPECT_EQ(WaitProcess(pid, 15000), 0);
}

}  // namespace
