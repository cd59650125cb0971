// The --input file format and its delivery at frame numbers.
#include <gtest/gtest.h>

#include "app/application.h"
#include "app/run_control.h"
#include "app/states.h"
#include "app/wndproc.h"
#include "input/joystick.h"
#include "platform/joystick/joystick.h"
#include "platform/os/clock.h"
#include "platform/os/keys.h"
#include "platform/os/queue.h"
#include "platform/os/system.h"
#include "tests/support/headless_app.h"

namespace {

using Kind = ScriptedEvent::Kind;

// Goes through the forms a line can take. The text has 14 lines, but the comment and the blank one
// give no event, so 12 events come out in the order written.
TEST(InputScript, ReadsEveryKindOfEvent) {
  std::vector<ScriptedEvent> events;
  std::string error;
  ASSERT_TRUE(
      ParseInputScript("# comment line\n"
                       "\n"
                       "0 key Left down   # trailing comment\n"
                       "1 key num8 up\n"
                       "1 key F10 down\n"
                       "2 key 0x41 down\n"
                       "2 key z up\n"
                       "3 mouse 320 240\n"
                       "3 click right down\n"
                       "4 deactivate\n"
                       "5 joy1 button 4 down\n"
                       "6 joy axes 0 65535\n"
                       "7 joy disconnect\n"
                       "8 close\n",
                       events, error))
      << error;
  // Ends the test on a wrong count, because the checks below index up to events[11].
  ASSERT_EQ(events.size(), 12u);
  EXPECT_EQ(events[0].kind, Kind::Key);
  EXPECT_EQ(events[0].a, os::vk::Left);
  // For a key, b is the direction: 1 for down and 0 for up, as events[1] shows.
  EXPECT_EQ(events[0].b, 1);
  EXPECT_EQ(events[1].a, os::vk::Numpad0 + 8);
  EXPECT_EQ(events[1].b, 0);
  EXPECT_EQ(events[2].a, os::vk::F10);
  // A key can be given as a hexadecimal code: 0x41 is 65, the code of 'A'.
  EXPECT_EQ(events[3].a, 'A');
  // A letter key is stored under its capital, so "z" and "Z" name the same key.
  EXPECT_EQ(events[4].a, 'Z');
  EXPECT_EQ(events[5].kind, Kind::Mouse);
  EXPECT_EQ(events[5].b, 240);
  EXPECT_EQ(events[6].kind, Kind::Button);
  EXPECT_EQ(events[6].a, 1);
  EXPECT_EQ(events[7].kind, Kind::Activate);
  // "deactivate" has no kind of its own; it is an Activate event with a set to 0.
  EXPECT_EQ(events[7].a, 0);
  EXPECT_EQ(events[8].kind, Kind::JoyButton);
  // For joystick events a is the joystick and b the button, so "joy1 button 4" gives 1 and 4.
  EXPECT_EQ(events[8].a, 1);
  EXPECT_EQ(events[8].b, 4);
  EXPECT_EQ(events[9].kind, Kind::JoyAxes);
  EXPECT_EQ(events[9].c, 65535);
  EXPECT_EQ(events[10].kind, Kind::JoyConnect);
  EXPECT_EQ(events[11].kind, Kind::Close);
  EXPECT_EQ(events[11].frame, 8);
}

// Covers missing and extra words, unknown names and numbers past their limits, such as axis 65536,
// one more than the 65535 accepted above.
TEST(InputScript, RefusesMalformedLines) {
  const char* bad[] = {"key Left down",       "-1 key Left down",   "1 key Nowhere down",
                       "1 key Left",          "1 key Left down x",  "1 mouse 10",
                       "1 mouse 70000 1",     "1 joy axes 0 65536", "1 joy button 33 down",
                       "1 click middle down", "1 close now",        "1x close",
                       "1 teleport"};
  for (const char* line : bad) {
    std::vector<ScriptedEvent> events;
    std::string error;
    EXPECT_FALSE(ParseInputScript(std::string("0 close\n") + line + "\n", events, error)) << line;
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
  }
}

TEST(InputScript, MessagesNameTheLineAndQuoteItShortAndPrintable) {
  struct Case {
    std::string line;
    // The expected beginning of the message. A case may stop early, as the mouse one does before
    // the quoted line.
    std::string error;
  };
  // The long line shows the cut: "1 " and 78 letters make the 80 characters kept, and the dots
  // after the quote mark tell that more followed. The escape byte comes out as "?", so a script
  // cannot send control codes to a terminal through the message.
  const Case cases[] = {
      {"99999999999999999999 close",
       "line 2: number out of range in \"99999999999999999999 close\""},
      {"1 key 0x1ffffffffffffffffff down",
       "line 2: cannot read \"1 key 0x1ffffffffffffffffff down\""},
      {"1 mouse -99999999999999999999 1", "line 2: number out of range in"},
      {"1 key \x1b[31m down", "line 2: cannot read \"1 key ?[31m down\""},
      {"1 " + std::string(200, 'z'), "line 2: cannot read \"1 " + std::string(78, 'z') + "\"..."},
  };
  for (const Case& c : cases) {
    std::vector<ScriptedEvent> events;
    std::string error;
    // The lines end in \r\n here. The first case expects the closing quote right after "close", so
    // a carriage return left in the excerpt would fail it.
    EXPECT_FALSE(ParseInputScript("0 close\r\n" + c.line + "\r\n", events, error)) << c.line;
    EXPECT_EQ(error.substr(0, c.error.size()), c.error);
    EXPECT_LE(error.size(), 120u) << "no more than the line number and an 80-character excerpt";
  }
}

using RunControlTest = HeadlessAppTest;

// The script names frame 4 before frame 3, so events must go by frame number and not by their
// order in the file.
TEST_F(RunControlTest, EventsArriveBeforeTheirFrame) {
  std::vector<ScriptedEvent> events;
  std::string error;
  ASSERT_TRUE(
      ParseInputScript("2 key Space down\n4 key Space up\n3 joy button 1 down\n", events, error));
  RunSettings settings;
  settings.script = events;
  SetRunSettings(settings);
  StartApplication();
  std::vector<int32_t> keys, buttons;
  for (int frame = 0; frame < 6; ++frame) {
    // RunControlStep hands over the events of the coming frame, and ServeMessages then lets the
    // window procedure see them. Reading LastKey before both would show the previous frame.
    ASSERT_TRUE(RunControlStep());
    ServeMessages();
    keys.push_back(LastKey);
    buttons.push_back(Joystick::Button(0, 1));
  }
  EXPECT_EQ(keys, (std::vector<int32_t>{0, 0, ' ', ' ', 0, 0}));
  // The button stays down to the end because the script never releases it.
  EXPECT_EQ(buttons, (std::vector<int32_t>{0, 0, 0, 1, 1, 1}));
  EXPECT_EQ(FramesStepped(), 6);
}

// Through the main loop itself: a key and a joystick button scripted for the
// same frame are both seen by that frame's state function, and a close
// scripted for a frame comes before it, so that frame never runs.
struct SeenInput {
  int32_t key, key_down, button;
};
// At namespace scope because the state function below captures nothing. It outlives a single test,
// so the test clears it before the run.
std::vector<SeenInput> seen_input;

TEST_F(RunControlTest, KeysAndJoystickEventsActInTheFrameTheyName) {
  std::vector<ScriptedEvent> events;
  std::string error;
  ASSERT_TRUE(ParseInputScript(
      "2 key Space down\n2 joy button 1 down\n4 joy button 1 up\n4 key Space up\n5 close\n", events,
      error));
  RunSettings settings;
  settings.script = events;
  SetRunSettings(settings);
  seen_input.clear();
  StateFunctions[0] = [] {
    // The mask keeps the bit that says the key is held; the low bit of a key state is a toggle and
    // would confuse the check.
    seen_input.push_back(
        {LastKey, (os::GetKeyState(os::vk::Space) & 0x80) != 0, Joystick::Button(0, 1)});
  };
  EXPECT_EQ(WinMain(os::ProgramInstance(), nullptr, "", 1), 0);
  ASSERT_EQ(seen_input.size(), 5u);  // frames 0..4
  for (int frame = 0; frame < 5; ++frame) {
    // The release scripted for frame 4 arrives before that frame runs, so the inputs are held in
    // frames 2 and 3 only.
    const bool held = frame == 2 || frame == 3;
    EXPECT_EQ(seen_input[frame].key, held ? ' ' : 0) << frame;
    EXPECT_EQ(seen_input[frame].key_down, held) << frame;
    EXPECT_EQ(seen_input[frame].button, held) << frame;
  }
}

TEST_F(RunControlTest, FrameLimitPostsOneCloseAndStopsStepping) {
  RunSettings settings;
  settings.frame_limit = 3;
  settings.frame_ms = 25;
  SetRunSettings(settings);
  StartApplication();
  uint32_t start = os::GetTickCount();
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(RunControlStep());
  // The clock moves by frame_ms at each step: 3 steps of 25 ms make exactly 75, whatever time
  // really passed.
  EXPECT_EQ(os::GetTickCount() - start, 75u);
  EXPECT_FALSE(RunControlStep());
  // Asks once more after the limit, so the count of one message below shows that a repeated
  // refusal posts no second close.
  EXPECT_FALSE(RunControlStep());
  EXPECT_EQ(os::PendingMessages(), 1u);
  EXPECT_FALSE(ServeMessages());
  EXPECT_EQ(ShutdownStage, 2);
}

}  // namespace
