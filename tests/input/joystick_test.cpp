// Joystick operations on scripted pads: directions against the start-up
// centre, button KeyStates, gauges, and a pad that does not answer.
#include <gtest/gtest.h>

#include <vector>

#include "app/application.h"
#include "app/directsystem.h"
#include "input/joystick.h"
#include "platform/backend.h"
#include "platform/joystick/joystick.h"

namespace {

namespace pad = platform::joystick;

// Each case scripts a pad through the pad functions, calls Joystick operations and compares what
// they return. The fixture selects the headless backend before every case, and most cases then
// call StartWithPad, so that Init finds a pad already answering; the late-pad cases call Init
// first and script the pad afterwards. Edges, gauges and the first centre depend on which reads
// came before, so the number and order of Joystick calls is part of what a case checks. The gauge
// cases also set FrameSeconds, which decides how far one call moves a gauge.
class JoystickTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::SelectBackend(platform::Backend::Headless); }
  // Pad 0 at rest at start-up, centre 32767.
  void StartWithPad() {
    // The axes have to be scripted before Init. In the other order Init finds no pad and leaves
    // the centre at 0,0 until a later read succeeds.
    pad::SetVirtualAxes(0, 32767, 32767);
    Joystick::Init();
  }
  static void ExpectCentre(int32_t x, int32_t y) {
    // -1 is no centre that a case expects, so a GetCenter that wrote nothing would fail the check.
    int32_t cx = -1, cy = -1;
    Joystick::GetCenter(0, &cx, &cy);
    EXPECT_EQ(cx, x);
    EXPECT_EQ(cy, y);
  }
  // Makes exactly one ButtonState read per entry, because each read advances the state. A second
  // call goes on from the state the first one ended in.
  std::vector<int32_t> States(const std::vector<bool>& downs) {
    std::vector<int32_t> got;
    for (bool down : downs) {
      pad::SetVirtualButton(0, 1, down);
      got.push_back(Joystick::ButtonState(0, 1));
    }
    return got;
  }
};

TEST_F(JoystickTest, DirectionNeedsTheStickPushedHalfway) {
  StartWithPad();
  struct Case {
    uint32_t position;
    int32_t direction;
  };
  // With the centre at 32767 the low side turns at 16383 (16384 below it) and the high side at
  // 49150 (16383 above it). The neighbours 16384 and 49149 must still give 0.
  const Case cases[] = {{0, -1},    {16383, -1},        {16384, 0},
                        {32767, 0}, {32767 + 16382, 0}, {32767 + 16383, 1},
                        {65535, 1}};
  for (Case c : cases) {
    pad::SetVirtualAxes(0, c.position, 65535 - c.position);
    int32_t x = 9, y = 9;
    Joystick::Direction(0, &x, &y);
    EXPECT_EQ(x, c.direction) << c.position;
    // The y axis gets the mirrored position, so one table tests both axes at once: position 16384
    // gives x 0, while y sits at 49151 and gives 1.
    int32_t flipped = 65535 - c.position;
    EXPECT_EQ(y, flipped <= 16383 ? -1 : flipped >= 32767 + 16383 ? 1 : 0) << flipped;
  }
}

// A pad that first answers after start-up takes its centre from that first
// read, so it rests at no direction instead of +1 on both axes.
TEST_F(JoystickTest, PadPluggedInAfterStartUpTakesItsCentreAtItsFirstRead) {
  Joystick::Init();
  ExpectCentre(0, 0);
  pad::SetVirtualAxes(0, 30000, 35000);
  int32_t x = 9, y = 9;
  Joystick::Direction(0, &x, &y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  ExpectCentre(30000, 35000);
  pad::SetVirtualAxes(0, 0, 65535);
  Joystick::Direction(0, &x, &y);
  EXPECT_EQ(x, -1);
  EXPECT_EQ(y, 1);
  pad::SetVirtualAxes(0, 32767, 32767);  // later reads keep the first centre
  // 32767 is 2767 above the x centre and 2233 below the y centre, far less than half a push, so
  // the digit is 5.
  EXPECT_EQ(Joystick::Direction8(0), 5);
  ExpectCentre(30000, 35000);
}

// Whichever operation reads first takes the centre; a read that fails takes none.
TEST_F(JoystickTest, AnyFirstReadTakesTheCentreOfALatePad) {
  using Read = void (*)();
  const Read first_reads[] = {
      [] { Joystick::Button(0, 1); },
      [] { Joystick::Direction8(0); },
      [] {
        int32_t x, y;
        Joystick::Position(0, &x, &y);
      },
      [] {
        int32_t a, b, c, d;
        Joystick::ButtonStates(0, &a, &b, &c, &d);
      },
  };
  for (Read read : first_reads) {
    // Unplugging and calling Init again forgets the centre taken in the previous pass, so each
    // operation has to take it by itself.
    pad::SetVirtualConnected(0, false);
    Joystick::Init();
    read();  // no pad yet
    pad::SetVirtualAxes(0, 20000, 40000);
    read();
    ExpectCentre(20000, 40000);
  }
}

TEST_F(JoystickTest, Direction8UsesTheKeypadLayout) {
  StartWithPad();
  struct Case {
    uint32_t x, y;
    int32_t digit;
  };
  // x picks the column and y the row, with y 0 at the top. The digit is 5 plus the x direction
  // minus three times the y direction: 0,0 gives 5 - 1 + 3 = 7.
  for (Case c : {Case{0, 0, 7}, Case{32767, 65535, 2}, Case{32767, 32767, 5}, Case{65535, 0, 9},
                 Case{0, 32767, 4}, Case{65535, 65535, 3}}) {
    pad::SetVirtualAxes(0, c.x, c.y);
    EXPECT_EQ(Joystick::Direction8(0), c.digit) << c.x << "," << c.y;
  }
}

TEST_F(JoystickTest, NoPadReadsAsNothingAndLeavesOutputsAlone) {
  Joystick::Init();
  EXPECT_EQ(Joystick::Direction8(0), 5);
  EXPECT_EQ(Joystick::Button(0, 1), 0);
  EXPECT_EQ(Joystick::ButtonState(1, 1), 0);
  // The start values are all nonzero, so an operation that cleared its outputs on a failed read
  // would show up.
  int32_t x = 3, y = -3, a = 7, b = 7, c = 7, d = 7;
  Joystick::Direction(0, &x, &y);
  Joystick::Position(0, &x, &y);
  Joystick::AxisGauge(0, &x, &y);
  Joystick::Buttons(0, &a, &b, &c, &d);
  Joystick::ButtonStates(0, &a, &b, &c, &d);
  Joystick::ButtonGauges(0, &a, &b, &c, &d);
  EXPECT_EQ(x, 3);
  EXPECT_EQ(y, -3);
  EXPECT_EQ(a + b + c + d, 28);
}

TEST_F(JoystickTest, ButtonNumbersAreBitsFromOne) {
  StartWithPad();
  pad::SetVirtualButton(0, 4, true);
  EXPECT_EQ(Joystick::Button(0, 4), 1);
  EXPECT_EQ(Joystick::Button(0, 3), 0);
  EXPECT_EQ(Joystick::Button(0, 5), 0);
  int32_t b1 = 9, b2 = 9, b3 = 9, b4 = 9;
  Joystick::Buttons(0, &b1, &b2, &b3, &b4);
  EXPECT_EQ(std::vector<int32_t>({b1, b2, b3, b4}), std::vector<int32_t>({0, 0, 0, 1}));
  // As a bit counted from one, button 32 is the top bit of a 32-bit mask; the result must still be
  // plain 1.
  pad::SetVirtualButton(0, 32, true);
  EXPECT_EQ(Joystick::Button(0, 32), 1);
}

TEST_F(JoystickTest, ButtonStateHasPressAndReleaseEdges) {
  StartWithPad();
  // 1 is the press, 3 held, 2 the release and 0 up.
  EXPECT_EQ(States({true, true, true, false, false}), (std::vector<int32_t>{1, 3, 3, 2, 0}));
  // This goes on from 0. The last press comes straight after the release read, with no up read
  // between, and so gives 3 instead of 1.
  EXPECT_EQ(States({true, false, true}), (std::vector<int32_t>{1, 2, 3}));
}

TEST_F(JoystickTest, ButtonStatesOfAllFourFromOneRead) {
  StartWithPad();
  pad::SetVirtualButton(0, 2, true);
  int32_t s[4] = {};
  Joystick::ButtonStates(0, &s[0], &s[1], &s[2], &s[3]);
  // The second read turns the press state 1 into the held state 3, which the check expects.
  Joystick::ButtonStates(0, &s[0], &s[1], &s[2], &s[3]);
  EXPECT_EQ(std::vector<int32_t>(s, s + 4), (std::vector<int32_t>{0, 3, 0, 0}));
  pad::SetVirtualConnected(0, false);  // unplugged with the button held: released once
  Joystick::ButtonStates(0, &s[0], &s[1], &s[2], &s[3]);
  EXPECT_EQ(s[1], 2);
  s[1] = 7;
  Joystick::ButtonStates(0, &s[0], &s[1], &s[2], &s[3]);
  EXPECT_EQ(s[1], 7) << "then no answer: outputs untouched";
  pad::SetVirtualButton(0, 2, true);  // plugged in again, held
  Joystick::ButtonStates(0, &s[0], &s[1], &s[2], &s[3]);
  // The unanswered read does not count as one with the button up. That would have taken 2 to 0 and
  // made this a new press with state 1.
  EXPECT_EQ(s[1], 3);
}

// Unplugged while pushed and pressed: the next read, whichever it is, finds
// the stick at rest and the buttons up; then the pad answers no more.
TEST_F(JoystickTest, AnUnpluggedPadLeavesNothingPushedOrHeld) {
  StartWithPad();
  pad::SetVirtualAxes(0, 0, 65535);
  pad::SetVirtualButton(0, 1, true);
  int32_t x = 9, y = 9;
  Joystick::Direction(0, &x, &y);
  ASSERT_EQ(x, -1);
  ASSERT_EQ(y, 1);
  pad::SetVirtualConnected(0, false);
  // The first read after unplugging still answers, with the stick at rest, so it writes 0 over the
  // old -1 and 1. The later read leaves the 9s alone.
  Joystick::Direction(0, &x, &y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  EXPECT_EQ(Joystick::Button(0, 1), 0);
  x = y = 9;
  Joystick::Direction(0, &x, &y);
  EXPECT_EQ(x, 9) << "no answer now";
  pad::SetVirtualConnected(0, false);
  // Init starts the second round afresh, this time with Button as the first read after unplugging.
  Joystick::Init();
  pad::SetVirtualButton(0, 1, true);
  EXPECT_EQ(Joystick::Button(0, 1), 1);
  pad::SetVirtualConnected(0, false);
  EXPECT_EQ(Joystick::Button(0, 1), 0) << "the first read after unplugging may be any";
  int32_t px = 0, py = 0;
  Joystick::Position(0, &px, &py);
  EXPECT_EQ(px, 0) << "and only that one";
}

TEST_F(JoystickTest, APadPluggedInAgainTakesItsCentreAgain) {
  StartWithPad();
  pad::SetVirtualConnected(0, false);
  // The first of these two reads is the one that reports the pad at rest, and the second gets no
  // answer. Both give 5.
  EXPECT_EQ(Joystick::Direction8(0), 5);
  EXPECT_EQ(Joystick::Direction8(0), 5);
  pad::SetVirtualAxes(0, 20000, 50000);  // another pad, resting elsewhere
  // Against the old centre 32767, y at 50000 would be 17233 off and read as down, digit 2. Only a
  // newly taken centre gives 5.
  EXPECT_EQ(Joystick::Direction8(0), 5);
  ExpectCentre(20000, 50000);
}

TEST_F(JoystickTest, RumbleReachesThePadScaledAndHeldToItsRange) {
  StartWithPad();
  // Strength is a percentage applied to both motors: 50 becomes 0.5. Further down 250 is held to
  // 1.0 and -5 milliseconds to 0.
  Joystick::Rumble(0, 50, 200);
  pad::RumbleRequest r = pad::VirtualRumble(0);
  EXPECT_EQ(r.count, 1);
  EXPECT_FLOAT_EQ(r.low, 0.5f);
  EXPECT_FLOAT_EQ(r.high, 0.5f);
  EXPECT_EQ(r.milliseconds, 200u);
  Joystick::Rumble(0, 250, -5);
  r = pad::VirtualRumble(0);
  EXPECT_FLOAT_EQ(r.low, 1.0f);
  EXPECT_EQ(r.milliseconds, 0u);
  Joystick::Rumble(7, 50, 200);  // no such joystick: nothing
  EXPECT_EQ(pad::VirtualRumble(0).count, 2);
}

TEST_F(JoystickTest, SuspendedInputReadsUpAndResumesAsAFreshPress) {
  StartWithPad();
  EXPECT_EQ(States({true}), (std::vector<int32_t>{1}));
  DirectSystem::SuspendInput();
  // The held button reads 0 at once, without a release state 2, and after ResumeInput it counts as
  // a new press, 1 and not 3.
  EXPECT_EQ(States({true, true}), (std::vector<int32_t>{0, 0}));
  DirectSystem::ResumeInput();
  EXPECT_EQ(States({true}), (std::vector<int32_t>{1}));
}

TEST_F(JoystickTest, ButtonGaugeFillsAtItsRateAndEmptiesOnRelease) {
  StartWithPad();
  Joystick::SetRates(0, 0, 50);
  FrameSeconds = 0.125f;  // 16 frames make 2 seconds
  pad::SetVirtualButton(0, 1, true);
  int32_t gauge = 0;
  // Each call adds 50 * 0.125 = 6.25, so fifteen calls give 93.75 and the sixteenth exactly 100.
  // One more call must not pass 100.
  for (int frame = 0; frame < 15; ++frame) gauge = Joystick::ButtonGauge(0, 1);
  EXPECT_EQ(gauge, 93);  // 93.75 truncated
  EXPECT_EQ(Joystick::ButtonGauge(0, 1), 100);
  EXPECT_EQ(Joystick::ButtonGauge(0, 1), 100);
  pad::SetVirtualButton(0, 1, false);
  EXPECT_EQ(Joystick::ButtonGauge(0, 1), 0);
  pad::SetVirtualButton(0, 1, true);
  // Puts 6.25 back into the gauge, so that the 0 after unplugging comes from the failed read.
  Joystick::ButtonGauge(0, 1);
  pad::SetVirtualConnected(0, false);  // a failed read counts as released
  EXPECT_EQ(Joystick::ButtonGauge(0, 1), 0);
}

TEST_F(JoystickTest, AxisGaugeGrowsWhilePushedAndReturnsWithoutCrossingZero) {
  StartWithPad();
  Joystick::SetRates(0, 100, 0);
  FrameSeconds = 0.05f;
  int32_t x = 0, y = 0;
  pad::SetVirtualAxes(0, 65535, 32767);
  // Ten calls of 100 * 0.05 = 5 reach about 50. 0.05 has no exact float value, hence the
  // tolerance.
  for (int frame = 0; frame < 10; ++frame) Joystick::AxisGauge(0, &x, &y);
  EXPECT_NEAR(x, 50, 1);
  EXPECT_EQ(y, 0);
  pad::SetVirtualAxes(0, 32767, 32767);
  // Nine calls back leave about 5, still above zero. The next three must stop at 0 instead of
  // going on to -5.
  for (int frame = 0; frame < 9; ++frame) Joystick::AxisGauge(0, &x, &y);
  EXPECT_GT(x, 0);
  for (int frame = 0; frame < 3; ++frame) {
    Joystick::AxisGauge(0, &x, &y);
    EXPECT_EQ(x, 0);
  }
  pad::SetVirtualAxes(0, 0, 0);
  FrameSeconds = 5.0f;  // one long frame pins the gauge at the end
  Joystick::AxisGauge(0, &x, &y);
  EXPECT_EQ(x, -100);
  EXPECT_EQ(y, -100);
}

// Init leaves both rates at 0, so even a full second of pushing adds nothing. x and y start at 1
// to show that 0 is really written.
TEST_F(JoystickTest, GaugesStayZeroWithTheRatesInitLeaves) {
  StartWithPad();
  FrameSeconds = 1.0f;
  pad::SetVirtualAxes(0, 65535, 0);
  pad::SetVirtualButton(0, 1, true);
  int32_t x = 1, y = 1;
  Joystick::AxisGauge(0, &x, &y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  EXPECT_EQ(Joystick::ButtonGauge(0, 1), 0);
}

TEST_F(JoystickTest, ResetGaugesKeepsRatesAndStates) {
  StartWithPad();
  Joystick::SetRates(0, 100, 100);
  FrameSeconds = 0.2f;
  pad::SetVirtualButton(0, 1, true);
  Joystick::ButtonGauge(0, 1);
  Joystick::ButtonState(0, 1);
  Joystick::ResetGauges();
  EXPECT_EQ(JoystickRecords[0].button_gauges[0], 0.0f);
  EXPECT_EQ(JoystickRecords[0].button_rate, 100.0f);
  // The state is 1 and not 3, so the ButtonGauge call before ButtonState did not advance it, and
  // ResetGauges did not clear it.
  EXPECT_EQ(JoystickRecords[0].button_states[0], 1);
}

}  // namespace
