#include "input/joystick.h"

#include <algorithm>

#include "app/application.h"
#include "app/directsystem.h"
#include "platform/joystick/joystick.h"

JoystickRecord JoystickRecords[2];
int32_t JoystickCenterX[2] = {};
int32_t JoystickCenterY[2] = {};

namespace {

// The one request block every operation reads into.
platform::joystick::Reading request;
// Whether each joystick answered its last read.
bool answering[2] = {};

// Joysticks 0 and 1 have a record and a centre; buttons 1..4 a state and a gauge.
bool KnownJoystick(int32_t joystick) { return joystick == 0 || joystick == 1; }
bool RecordedButton(int32_t button) { return button >= 1 && button <= 4; }

// A joystick that starts to answer, at start-up or plugged in later, is taken
// to rest at that first read: otherwise a late one's rest would read as a push
// to the far end of both axes. One that stops answering (unplugged) reads once
// more at rest with every button up, so nothing it held stays pushed or held.
bool ReadPad(int32_t joystick) {
  const bool answered = platform::joystick::Read(joystick, request);
  if (!KnownJoystick(joystick)) return answered;
  if (answered && !answering[joystick]) {
    JoystickCenterX[joystick] = static_cast<int32_t>(request.x);
    JoystickCenterY[joystick] = static_cast<int32_t>(request.y);
  } else if (!answered && answering[joystick]) {
    request = {static_cast<uint32_t>(JoystickCenterX[joystick]),
               static_cast<uint32_t>(JoystickCenterY[joystick]), 0};
  }
  const bool was_answering = answering[joystick];
  answering[joystick] = answered;
  return answered || was_answering;
}

bool ButtonDown(int32_t button) {
  return button >= 1 && button <= 32 && (request.buttons >> (button - 1)) & 1;
}

// -1 at or below half the centre, +1 at or beyond centre + half, else 0.
int32_t AxisDirection(int32_t centre, uint32_t raw) {
  int64_t position = raw, half = centre / 2;
  if (position <= half) return -1;
  if (position >= centre + half) return 1;
  return 0;
}

float GrowButtonGauge(float gauge, float rate, bool down) {
  if (!down) return 0;
  gauge += rate * FrameSeconds;
  return gauge >= 100 ? 100 : gauge;
}

float MoveAxisGauge(float gauge, float rate, int32_t direction) {
  float step = rate * FrameSeconds;
  if (direction != 0) {
    gauge += direction * step;
    if (gauge >= 100) return 100;
    if (gauge <= -100) return -100;
    return gauge;
  }
  if (gauge > 0) return gauge - step < 0 ? 0 : gauge - step;
  if (gauge < 0) return gauge + step > 0 ? 0 : gauge + step;
  return 0;
}

}  // namespace

void Joystick::Init() {
  platform::joystick::Rescan();
  Joystick::Calibrate();
  for (JoystickRecord& r : JoystickRecords) r = JoystickRecord{};
}

void Joystick::Calibrate() {
  for (int32_t j = 0; j < 2; ++j) {
    JoystickCenterX[j] = JoystickCenterY[j] = 0;
    answering[j] = false;
    ReadPad(j);
  }
}

void Joystick::ResetGauges() {
  for (JoystickRecord& r : JoystickRecords) {
    r.axis_gauge_x = r.axis_gauge_y = 0;
    for (float& g : r.button_gauges) g = 0;
  }
}

void Joystick::SetRates(int32_t joystick, float axis_rate, float button_rate) {
  if (!KnownJoystick(joystick)) return;
  JoystickRecords[joystick].axis_rate = axis_rate;
  JoystickRecords[joystick].button_rate = button_rate;
}

void Joystick::GetCenter(int32_t joystick, int32_t* x, int32_t* y) {
  if (!KnownJoystick(joystick)) return;
  *x = JoystickCenterX[joystick];
  *y = JoystickCenterY[joystick];
}

int32_t Joystick::Button(int32_t joystick, int32_t button) {
  return ReadPad(joystick) && ButtonDown(button) ? 1 : 0;
}

int32_t Joystick::ButtonState(int32_t joystick, int32_t button) {
  if (!RecordedButton(button) || !ReadPad(joystick)) return 0;
  int32_t& state = JoystickRecords[joystick].button_states[button - 1];
  state = DirectSystem::NextKeyState(state, ButtonDown(button));
  return state;
}

void Joystick::Buttons(int32_t joystick, int32_t* b1, int32_t* b2, int32_t* b3, int32_t* b4) {
  if (!ReadPad(joystick)) return;
  int32_t* out[4] = {b1, b2, b3, b4};
  for (int32_t b = 0; b < 4; ++b) *out[b] = ButtonDown(b + 1) ? 1 : 0;
}

void Joystick::ButtonStates(int32_t joystick, int32_t* s1, int32_t* s2, int32_t* s3, int32_t* s4) {
  if (!ReadPad(joystick)) return;
  int32_t* out[4] = {s1, s2, s3, s4};
  for (int32_t b = 0; b < 4; ++b) {
    int32_t& state = JoystickRecords[joystick].button_states[b];
    state = DirectSystem::NextKeyState(state, ButtonDown(b + 1));
    *out[b] = state;
  }
}

int32_t Joystick::ButtonGauge(int32_t joystick, int32_t button) {
  if (!KnownJoystick(joystick) || !RecordedButton(button)) return 0;
  JoystickRecord& r = JoystickRecords[joystick];
  float& gauge = r.button_gauges[button - 1];
  gauge = GrowButtonGauge(gauge, r.button_rate, Joystick::Button(joystick, button) != 0);
  return static_cast<int32_t>(gauge);
}

void Joystick::ButtonGauges(int32_t joystick, int32_t* g1, int32_t* g2, int32_t* g3, int32_t* g4) {
  if (!ReadPad(joystick)) return;
  JoystickRecord& r = JoystickRecords[joystick];
  int32_t* out[4] = {g1, g2, g3, g4};
  for (int32_t b = 0; b < 4; ++b) {
    r.button_gauges[b] = GrowButtonGauge(r.button_gauges[b], r.button_rate, ButtonDown(b + 1));
    *out[b] = static_cast<int32_t>(r.button_gauges[b]);
  }
}

void Joystick::Direction(int32_t joystick, int32_t* x, int32_t* y) {
  if (!ReadPad(joystick)) return;
  *x = AxisDirection(JoystickCenterX[joystick], request.x);
  *y = AxisDirection(JoystickCenterY[joystick], request.y);
}

int32_t Joystick::Direction8(int32_t joystick) {
  static constexpr int32_t kKeypad[3][3] = {{7, 8, 9}, {4, 5, 6}, {1, 2, 3}};  // [y + 1][x + 1]
  if (!ReadPad(joystick)) return 5;
  int32_t x = AxisDirection(JoystickCenterX[joystick], request.x);
  int32_t y = AxisDirection(JoystickCenterY[joystick], request.y);
  return kKeypad[y + 1][x + 1];
}

void Joystick::Position(int32_t joystick, int32_t* x, int32_t* y) {
  if (!ReadPad(joystick)) return;
  *x = static_cast<int32_t>(request.x);
  *y = static_cast<int32_t>(request.y);
}

void Joystick::Rumble(int32_t joystick, int32_t strength, int32_t milliseconds) {
  const float share = static_cast<float>(std::clamp<int32_t>(strength, 0, 100)) / 100.0f;
  platform::joystick::Rumble(joystick, share, share,
                             static_cast<uint32_t>(std::max<int32_t>(milliseconds, 0)));
}

void Joystick::AxisGauge(int32_t joystick, int32_t* x, int32_t* y) {
  if (!ReadPad(joystick)) return;
  JoystickRecord& r = JoystickRecords[joystick];
  r.axis_gauge_x = MoveAxisGauge(r.axis_gauge_x, r.axis_rate,
                                 AxisDirection(JoystickCenterX[joystick], request.x));
  r.axis_gauge_y = MoveAxisGauge(r.axis_gauge_y, r.axis_rate,
                                 AxisDirection(JoystickCenterY[joystick], request.y));
  *x = static_cast<int32_t>(r.axis_gauge_x);
  *y = static_cast<int32_t>(r.axis_gauge_y);
}

void Joystick::ResetState() {
  for (JoystickRecord& record : JoystickRecords) record = JoystickRecord{};
  for (int32_t joystick : {0, 1}) {
    JoystickCenterX[joystick] = JoystickCenterY[joystick] = 0;
    answering[joystick] = false;
  }
  request = {};
}
