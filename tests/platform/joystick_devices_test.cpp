// Pads as SDL sees them, made by SDL's virtual joysticks: game controllers
// and plain joysticks, plugged in and out while the program runs, mapped by a
// mapping file and SDL_GAMECONTROLLERCONFIG, and shaken.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <vector>

#include "platform/backend.h"
#include "platform/joystick/joystick.h"
#include "platform/joystick/sdl_test_pad.h"
#include "tests/support/wave_files.h"

namespace {

namespace pad = platform::joystick;
namespace test_pad = platform::joystick::test_pad;

class JoystickDevices : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SelectBackend(platform::Backend::Sdl);
    unsetenv("SDL_GAMECONTROLLERCONFIG");
  }
  void TearDown() override {
    for (int handle : attached_) test_pad::Detach(handle);
    pad::Reading r;
    pad::Read(0, r);  // the slots let the unplugged devices go
    platform::SelectBackend(platform::Backend::Headless);
  }
  int Plug(test_pad::Shape shape = {}) {
    const int handle = test_pad::Attach(shape);
    EXPECT_GE(handle, 0);
    attached_.push_back(handle);
    return handle;
  }
  // Pad n's reading; buttons ~0 when it does not answer.
  static pad::Reading Read(int n) {
    pad::Reading r;
    if (!pad::Read(n, r)) r.buttons = ~0u;
    return r;
  }
  std::vector<int> attached_;
};

constexpr uint32_t kNoAnswer = ~0u;

TEST_F(JoystickDevices, AControllerReadsItsButtonsByNameAndItsDpadPushesTheStick) {
  const int c = Plug();
  EXPECT_EQ(Read(0).x, 32768u);
  struct Case {
    int button;
    uint32_t bits;
  } cases[] = {{test_pad::A, 1},
               {test_pad::B, 2},
               {test_pad::X, 4},
               {test_pad::Start, 8},
               {test_pad::Y, 16},
               {test_pad::Back, 32},
               {test_pad::LeftShoulder, 64},
               {test_pad::RightShoulder, 128},
               {test_pad::Guide, 0}};
  for (const Case& k : cases) {
    test_pad::SetButton(c, k.button, true);
    EXPECT_EQ(Read(0).buttons, k.bits) << "button " << k.button;
    test_pad::SetButton(c, k.button, false);
  }
  test_pad::SetAxis(c, 0, -32768);
  test_pad::SetAxis(c, 1, 32767);
  EXPECT_EQ(Read(0).x, 0u);
  EXPECT_EQ(Read(0).y, 65535u);
  test_pad::SetButton(c, test_pad::DpadRight, true);
  test_pad::SetButton(c, test_pad::DpadUp, true);
  EXPECT_EQ(Read(0).x, 65535u);
  EXPECT_EQ(Read(0).y, 0u);
}

TEST_F(JoystickDevices, PadsPluggedInLaterTakeTheFreeNumbersAndKeepThem) {
  EXPECT_EQ(Read(0).buttons, kNoAnswer);
  const int first = Plug();
  EXPECT_EQ(Read(0).buttons, 0u) << "the late pad is joystick 0";
  EXPECT_EQ(Read(1).buttons, kNoAnswer);
  const int second = Plug();
  test_pad::SetButton(second, test_pad::A, true);
  EXPECT_EQ(Read(1).buttons, 1u);
  test_pad::Detach(first);
  EXPECT_EQ(Read(0).buttons, kNoAnswer) << "unplugged";
  EXPECT_EQ(Read(1).buttons, 1u) << "the other keeps its number";
  const int third = Plug();
  test_pad::SetButton(third, test_pad::B, true);
  EXPECT_EQ(Read(0).buttons, 2u) << "a new pad takes the free number";
}

// A plain joystick of our own ids, read by its raw buttons until a mapping
// names it: the file's mapping, then the environment's over it.
TEST_F(JoystickDevices, MappingsFromTheFileAndThenTheEnvironmentMakeAJoystickAController) {
  const int j = Plug({.controller = false, .rumble = false, .vendor = 0x5ca1, .product = 0x0001});
  test_pad::SetButton(j, 5, true);
  EXPECT_EQ(Read(0).buttons, 1u << 5) << "raw button 6";
  const std::string guid = test_pad::Guid(j);
  const std::string file = test::TempFolder() + "/gamecontrollerdb.txt";
  std::ofstream(file) << "# mappings\n"
                      << guid << ",test joystick,a:b5,b:b6,leftx:a0,lefty:a1,platform:Linux,\n";
  pad::UseMappingFile(file);
  EXPECT_EQ(Read(0).buttons, 1u) << "raw button 6 is A";
  setenv("SDL_GAMECONTROLLERCONFIG",
         (guid + ",test joystick,a:b6,b:b5,leftx:a0,lefty:a1,platform:Linux,").c_str(), 1);
  pad::UseMappingFile(file);
  EXPECT_EQ(Read(0).buttons, 2u) << "raw button 6 is B, as the environment says";
  unsetenv("SDL_GAMECONTROLLERCONFIG");
}

TEST_F(JoystickDevices, RumbleReachesAPadWithMotorsOnly) {
  EXPECT_FALSE(pad::Rumble(0, 1.0f, 1.0f, 100)) << "no pad";
  const int shaker = Plug();
  const int still = Plug({.rumble = false});
  Read(0);
  EXPECT_TRUE(pad::Rumble(0, 1.0f, 0.5f, 200));
  EXPECT_EQ(test_pad::Rumbles(shaker).count, 1);
  EXPECT_EQ(test_pad::Rumbles(shaker).low, 65535);
  EXPECT_EQ(test_pad::Rumbles(shaker).high, 32767);
  EXPECT_FALSE(pad::Rumble(1, 1.0f, 1.0f, 200));
  EXPECT_EQ(test_pad::Rumbles(still).count, 0);
}

}  // namespace
