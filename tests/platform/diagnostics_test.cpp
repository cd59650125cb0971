// The diagnostics channel: silent by default, one line per failure with SKYFANG_LOG=debug.
#include "platform/diagnostics.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/files/read.h"
#include "platform/os/window.h"

namespace {

std::string Said(const char* level, void (*act)()) {
  if (level)
    setenv("SKYFANG_LOG", level, 1);
  else
    unsetenv("SKYFANG_LOG");
  testing::internal::CaptureStderr();
  act();
  unsetenv("SKYFANG_LOG");
  return testing::internal::GetCapturedStderr();
}

TEST(Diagnostics, OnlyDebugLevelSpeaksAndThenOneLineEach) {
  auto act = [] { platform::Debug("open(%s): %s\n", "/x", "No such file or directory"); };
  EXPECT_EQ(Said(nullptr, act), "");
  EXPECT_EQ(Said("info", act), "");
  EXPECT_EQ(Said("debug", act), "skyfang: debug: open(/x): No such file or directory\n");
}

TEST(Diagnostics, AFailedReadCarriesTheSystemsReason) {
  auto act = [] {
    std::vector<uint8_t> bytes;
    std::string reason;
    EXPECT_FALSE(platform::ReadRegularFile("/nonexistent/file", 100, bytes, reason));
    EXPECT_EQ(reason, "No such file or directory");
  };
  EXPECT_EQ(Said(nullptr, act), "");
  EXPECT_EQ(Said("debug", act),
            "skyfang: debug: fopen(/nonexistent/file): No such file or directory\n");
}

TEST(WindowScale, HeldToTheLargestFactorThatFitsTheUsableArea) {
  struct Case {
    int wanted, usable_width, usable_height, scale;
  };
  const Case cases[] = {
      {3, 1920, 1040, 2},  // a 1080-line desktop less its panel
      {2, 1920, 1040, 2}, {2, 1024, 768, 1}, {16, 10240, 7680, 16},
      {4, 2560, 1440, 3}, {1, 320, 200, 1},  {5, 3200, 1920, 4},
  };
  for (const Case& c : cases)
    EXPECT_EQ(os::FittingScale(c.wanted, 640, 480, c.usable_width, c.usable_height), c.scale)
        << c.wanted << " on " << c.usable_width << "x" << c.usable_height;
}

}  // namespace
