// Joystick: game controllers 0 and 1 read as buttons, KeyStates, directions
// against the centre seen when each first answered (at start-up, or when
// plugged in later), eight-way directions, positions and gauges, and shaken.
// A joystick that does not answer leaves the caller's variables alone; one
// unplugged reads once more at rest, every button up.
#pragma once
#include <cstdint>

struct JoystickRecord {
  float axis_gauge_x = 0, axis_gauge_y = 0;  // -100..100
  float axis_rate = 0;                       // axis gauge units per second
  float button_gauges[4] = {};               // 0..100, buttons 1..4
  float button_rate = 0;                     // button gauge units per second
  int32_t button_states[4] = {};             // KeyState of buttons 1..4
};

extern JoystickRecord JoystickRecords[2];
// Position at rest, seen by Joystick::Calibrate or, for a joystick that did not
// answer then, by its first read that answers; 0 until it answers.
extern int32_t JoystickCenterX[2];
extern int32_t JoystickCenterY[2];

namespace Joystick {

void Init();         // rescans the devices, calibrates, zeroes the records
void Calibrate();    // centres of joysticks 0 and 1 from their present positions
void ResetGauges();  // axis and button gauges of both records to 0
void SetRates(int32_t joystick, float axis_rate, float button_rate);  // gauge speeds per second
void GetCenter(int32_t joystick, int32_t* x, int32_t* y);             // the recorded centre
int32_t Button(int32_t joystick, int32_t button);  // 1 while button (1..32) is down, else 0
int32_t ButtonState(int32_t joystick,
                    int32_t button);  // new KeyState of button 1..4; 0 if no answer
void Buttons(int32_t joystick, int32_t* b1, int32_t* b2, int32_t* b3,
             int32_t* b4);  // 1/0 for buttons 1..4
void ButtonStates(int32_t joystick, int32_t* s1, int32_t* s2, int32_t* s3,
                  int32_t* s4);                         // new KeyStates of 1..4
int32_t ButtonGauge(int32_t joystick, int32_t button);  // gauge of button 1..4, 0..100
void ButtonGauges(int32_t joystick, int32_t* g1, int32_t* g2, int32_t* g3,
                  int32_t* g4);                            // gauges of 1..4
void Direction(int32_t joystick, int32_t* x, int32_t* y);  // -1, 0 or +1 per axis
int32_t Direction8(int32_t joystick);  // 1..9 laid out like the keypad, 5 centre or no answer
void Position(int32_t joystick, int32_t* x, int32_t* y);   // raw positions
void AxisGauge(int32_t joystick, int32_t* x, int32_t* y);  // axis gauges, -100..100
void Rumble(int32_t joystick, int32_t strength,
            int32_t milliseconds);  // shakes it (strength 0..100) where the pad can
void ResetState();                  // records, centres and the last answers back to program start

}  // namespace Joystick
