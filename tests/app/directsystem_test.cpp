// The DirectSystem services: key polling, wait timers, paths and integer
// files, date, and the boxes of the error reporter and the display-mode check.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/directsystem.h"
#include "app/wndproc.h"
#include "draw/transition.h"
#include "platform/files/paths.h"
#include "platform/os/clock.h"
#include "platform/os/input.h"
#include "platform/os/keys.h"
#include "platform/os/msgbox.h"
#include "platform/os/system.h"
#include "tests/support/headless_app.h"
#include "tests/support/test_folder.h"

namespace {

namespace fs = std::filesystem;

// Boxes are recorded in UTF-8; narrow literals here are Shift_JIS.
std::string U8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

class DirectSystemTest : public HeadlessAppTest {
 protected:
  void SetUp() override {
    HeadlessAppTest::SetUp();
    StartApplication();
  }
  // Presses or releases a key and takes the message, so the key state follows.
  void SetKey(int vk, bool down) {
    os::InjectKey(vk, down);
    ServeMessages();
  }
  std::vector<int32_t> Poll(int vk, int32_t& state, const std::vector<bool>& downs) {
    std::vector<int32_t> got;
    for (bool down : downs) {
      SetKey(vk, down);
      DirectSystem::PollKey(vk, &state);
      got.push_back(state);
    }
    return got;
  }
};

// A scratch folder that the program folder or the system folder points at.
class ScratchFolder : public test::ScratchFolder {
 public:
  std::string Read(const std::string& file) const {
    std::ifstream in(path() + "/" + file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void Write(const std::string& file, const std::string& bytes) const {
    std::ofstream(path() + "/" + file, std::ios::binary) << bytes;
  }
};

TEST_F(DirectSystemTest, PollKeyFollowsPressHoldAndRelease) {
  int32_t state = 0;
  EXPECT_EQ(Poll('Z', state, {true, true, true, false, false}),
            (std::vector<int32_t>{1, 3, 3, 2, 0}));
  EXPECT_EQ(Poll('Z', state, {true, false, true}), (std::vector<int32_t>{1, 2, 3}));
}

TEST_F(DirectSystemTest, PollKeySeesTheKeyAsOfTheLastMessageTaken) {
  int32_t state = 0;
  os::InjectKey(' ', true);  // still waiting in the queue
  DirectSystem::PollKey(' ', &state);
  EXPECT_EQ(state, 0);
  ServeMessages();
  DirectSystem::PollKey(' ', &state);
  EXPECT_EQ(state, 1);
}

TEST_F(DirectSystemTest, SuspendedInputReadsUpAndResumesAsAFreshPress) {
  int32_t state = 0;
  SetKey(os::vk::Left, true);
  DirectSystem::PollKey(os::vk::Left, &state);
  DirectSystem::SuspendInput();
  EXPECT_EQ(Poll(os::vk::Left, state, {true, true}), (std::vector<int32_t>{0, 0}));
  LastKey = os::vk::Left;
  DirectSystem::ResumeInput();
  EXPECT_EQ(LastKey, 0);
  EXPECT_EQ(Poll(os::vk::Left, state, {true}), (std::vector<int32_t>{1}));
}

// The one step of the polled keys and the joystick buttons, over every stored state (and
// two a caller may have left bad), with each condition under which input reads as up.
class NextKeyStateTest : public ::testing::Test {
 protected:
  void TearDown() override { FadeLevel = ScrollOn = InputSuspended = 0; }
};

TEST_F(NextKeyStateTest, StepsEveryStoredStateAndReadsUpWhileInputIsHeldBack) {
  enum Hold { kNone, kFade, kScroll, kSuspended };
  struct Case {
    int32_t stored;
    bool down;
    Hold hold;
    int32_t next;
  };
  const Case cases[] = {
      {0, false, kNone, 0},   {0, true, kNone, 1},      {1, false, kNone, 2},
      {1, true, kNone, 3},    {2, false, kNone, 0},     {2, true, kNone, 3},
      {3, false, kNone, 2},   {3, true, kNone, 3},      {-1, false, kNone, 0},
      {-1, true, kNone, 3},   {7, false, kNone, 0},     {7, true, kNone, 3},
      {0, true, kFade, 0},    {3, false, kFade, 0},     {3, true, kScroll, 0},
      {1, false, kScroll, 0}, {0, true, kSuspended, 0}, {3, true, kSuspended, 0},
  };
  for (const Case& c : cases) {
    FadeLevel = c.hold == kFade ? 4 : 0;
    ScrollOn = c.hold == kScroll;
    InputSuspended = c.hold == kSuspended;
    EXPECT_EQ(DirectSystem::NextKeyState(c.stored, c.down), c.next)
        << "stored " << c.stored << " down " << c.down << " hold " << c.hold;
  }
}

TEST_F(DirectSystemTest, WaitNumbersOutsideOneToTenShowTheRangeBox) {
  struct Case {
    int32_t n;
    bool set;
    const char8_t* text;
  };
  const Case cases[] = {{0, true, u8"DirectSystem::SetWait : ウェイトNoが範囲外です"},
                        {11, true, u8"DirectSystem::SetWait : ウェイトNoが範囲外です"},
                        {-1, false, u8"DirectSystem::InitWait : ウェイトNoが範囲外です"},
                        {11, false, u8"DirectSystem::InitWait : ウェイトNoが範囲外です"}};
  uint32_t before[12];
  std::copy(std::begin(WaitTable), std::end(WaitTable), before);
  for (const Case& c : cases) {
    EXPECT_EQ(c.set ? DirectSystem::SetWait(c.n, 5) : DirectSystem::InitWait(c.n), 0);
    ASSERT_FALSE(os::RecordedBoxes().empty());
    const os::RecordedBox& box = os::RecordedBoxes().back();
    EXPECT_EQ(box.text, U8(c.text));
    EXPECT_EQ(box.caption, U8(u8"エラー発生"));
    EXPECT_EQ(box.style, 0x1030u);
    EXPECT_EQ(box.owner, MainWindow);
  }
  EXPECT_EQ(os::RecordedBoxes().size(), 4u);
  EXPECT_EQ(os::BeepCount(), 4);
  EXPECT_TRUE(std::equal(std::begin(WaitTable), std::end(WaitTable), before));
}

TEST_F(DirectSystemTest, TimersRunOutStrictlyAfterTheirDeadline) {
  EXPECT_EQ(DirectSystem::SetWait(10, 0), 1);
  EXPECT_EQ(DirectSystem::CheckWait(10), 0);  // same tick
  os::AdvanceTickCount(1);
  EXPECT_EQ(DirectSystem::CheckWait(10), 1);
  EXPECT_EQ(DirectSystem::SetWait(3, 250), 1);
  os::AdvanceTickCount(250);
  EXPECT_EQ(DirectSystem::CheckWait(3), 0);
  os::AdvanceTickCount(1);
  EXPECT_EQ(DirectSystem::CheckWait(3), 1);
  EXPECT_EQ(DirectSystem::InitWait(3), 1);
  EXPECT_EQ(DirectSystem::CheckWait(3), 0);
  EXPECT_TRUE(os::RecordedBoxes().empty());
}

TEST_F(DirectSystemTest, TimersOffReadAsRunningUntilTheTickCountPassesTheFarDeadline) {
  os::SetTickCount(kWaitOff);
  for (int32_t n = 1; n <= 10; ++n) EXPECT_EQ(DirectSystem::CheckWait(n), 0) << n;
  os::SetTickCount(kWaitOff + 1);
  EXPECT_EQ(DirectSystem::CheckWait(1), 1);
}

TEST_F(DirectSystemTest, BusyWaitSpinsItsTimeAndRestartsTheFrameClock) {
  os::AdvanceTickCount(40);
  UpdateFrameClock();
  uint32_t start = os::GetTickCount();
  DirectSystem::Wait(50);
  EXPECT_GT(os::GetTickCount(), start + 50);
  EXPECT_FLOAT_EQ(FrameSeconds, 0.0f);
  EXPECT_EQ(FrameStart, os::GetTickCount());
}

TEST_F(DirectSystemTest, SaveValueWritesOnlyTheDecimalDigits) {
  ScratchFolder folder;
  platform::SetProgramFolder(folder.path());
  DirectSystem::SaveValue("SCORE.DAT", -7);
  EXPECT_EQ(folder.Read("SCORE.DAT"), "-7");
  EXPECT_EQ(DirectSystem::LoadValue("score.dat"), -7);  // letter case does not matter
  DirectSystem::SaveValue("SCORE.DAT", 1);
  EXPECT_EQ(folder.Read("SCORE.DAT"), "1");
  folder.Write("PADDED.DAT", "  \n 42xyz");
  EXPECT_EQ(DirectSystem::LoadValue("PADDED.DAT"), 42);
}

TEST_F(DirectSystemTest, MissingOrEmptyValueFilesReadAsZeroAndUnwritableOnesAreSkipped) {
  ScratchFolder folder;
  platform::SetProgramFolder(folder.path());
  EXPECT_EQ(DirectSystem::LoadValue("NONE.DAT"), 0);
  folder.Write("EMPTY.DAT", "");
  EXPECT_EQ(DirectSystem::LoadValue("EMPTY.DAT"), 0);
  DirectSystem::SaveValue("NOFOLDER\\X.DAT", 5);
  EXPECT_FALSE(fs::exists(folder.path() + "/NOFOLDER"));
  EXPECT_TRUE(os::RecordedBoxes().empty());
}

TEST_F(DirectSystemTest, GetPathGivesTheProgramFolderWithABackslash) {
  platform::SetProgramFolder("/games/shoot");
  EXPECT_STREQ(DirectSystem::GetPath(0), "\\games\\shoot\\");
  EXPECT_STREQ(DirectSystem::GetPath(1), "\\games\\shoot\\");  // no data root
}

TEST_F(DirectSystemTest, DataRootFileMovesTheDataFolder) {
  struct Case {
    const char* line;
    const char* root;
  };
  const Case cases[] = {{"D:\\SAVE\\\n", "D:\\SAVE"},
                        {"D:\\SAVE\\\\\n", "D:\\SAVE\\"},
                        {"D:\\SAVE\r\n", "D:\\SAVE"},
                        {"/var/save\nsecond line\n", "/var/save"},
                        {"", ""}};
  ScratchFolder system;
  os::SetSystemFolder(system.path());
  platform::SetProgramFolder("/games/shoot");
  for (const Case& c : cases) {
    system.Write("ROOT.TXT", c.line);
    DirectSystem::LoadDataRoot("ROOT.TXT");
    EXPECT_STREQ(DataRoot, c.root) << c.line;
  }
  system.Write("ROOT.TXT", "D:\\SAVE\n");
  DirectSystem::LoadDataRoot("root.txt");
  EXPECT_STREQ(DirectSystem::GetPath(1), "D:\\SAVE\\shoot\\");
  EXPECT_STREQ(DirectSystem::GetPath(0), "\\games\\shoot\\");
  DirectSystem::LoadDataRoot("MISSING.TXT");
  EXPECT_STREQ(DataRoot, "");
}

TEST_F(DirectSystemTest, ProgramInTheRootPutsAnEmptyFolderNameUnderTheDataRoot) {
  platform::SetProgramFolder("/");
  std::snprintf(DataRoot, sizeof DataRoot, "D:\\SAVE");
  EXPECT_STREQ(DirectSystem::GetPath(0), "\\");
  EXPECT_STREQ(DirectSystem::GetPath(1), "D:\\SAVE\\");
}

TEST_F(DirectSystemTest, SavedValuesGoUnderTheDataRoot) {
  ScratchFolder root;
  fs::create_directory(root.path() + "/shoot");
  platform::SetProgramFolder("/games/shoot");
  std::snprintf(DataRoot, sizeof DataRoot, "%s", root.path().c_str());
  DirectSystem::SaveValue("HI.DAT", 1234);
  EXPECT_EQ(root.Read("shoot/HI.DAT"), "1234");
}

TEST_F(DirectSystemTest, GetDateGivesTheWeekdayAsAShiftJisKanji) {
  struct Case {
    int weekday;
    std::vector<uint8_t> bytes;
  };
  const Case cases[] = {{0, {0x93, 0xFA, 0x00}}, {3, {0x90, 0x85, 0x00}}, {6, {0x93, 0x79, 0x00}}};
  for (const Case& c : cases) {
    os::SetLocalTime({1998, 7, 12, c.weekday, 23, 59, 58});
    int32_t year = 0, month = 0, day = 0;
    char weekday[4] = {'x', 'x', 'x', 'x'};
    DirectSystem::GetDate(&year, &month, &day, weekday);
    EXPECT_EQ(year, 1998);
    EXPECT_EQ(month, 7);
    EXPECT_EQ(day, 12);
    EXPECT_EQ(std::vector<uint8_t>(weekday, weekday + 3), c.bytes);
    EXPECT_EQ(weekday[3], 'x');  // exactly three bytes written
  }
  int32_t hour = 0, minute = 0, second = 0;
  DirectSystem::GetTime(&hour, &minute, &second);
  EXPECT_EQ(hour * 10000 + minute * 100 + second, 235958);
}

}  // namespace
