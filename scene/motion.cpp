// Per-frame motion slots: velocities and turning speeds that build up under
// acceleration, run down under braking and are applied once per frame.
#include <cstdlib>

#include "app/directsystem.h"
#include "platform/rm/frame.h"
#include "scene/direct3d.h"
#include "scene/scene_internal.h"

namespace Direct3D {

MotionSlot ModelSlots[256];
MotionSlot CameraSlots[4];
int32_t ModelCounter = 0;
int32_t CameraCounter = 0;

namespace {

struct SpareMove {
  float velocity_x = 0, velocity_y = 0, velocity_z = 0;
  float speed_x = 0, speed_y = 0, speed_z = 0;
  int32_t direction_x = 0, direction_y = 0, direction_z = 0;
} Spare;

// The slot the setters and queries address. Once a frame's last slot is
// consumed they address none: a blank record takes their writes instead.
MotionSlot& NextModel() {
  static MotionSlot none;
  return ModelCounter < 256 ? ModelSlots[ModelCounter] : (none = MotionSlot{});
}
MotionSlot& NextCamera() {
  static MotionSlot none;
  return CameraCounter < 4 ? CameraSlots[CameraCounter] : (none = MotionSlot{});
}

// One axis of movement or of turning: which fields of a slot it uses.
struct MoveAxis {
  float MotionSlot::*velocity;
  float MotionSlot::*speed;
  int32_t MotionSlot::*direction;
};
struct TurnAxis {
  float MotionSlot::*axis;
  float MotionSlot::*speed;
  int32_t MotionSlot::*direction;
};
constexpr MoveAxis kMoveX{&MotionSlot::velocity_x, &MotionSlot::speed_x, &MotionSlot::direction_x};
constexpr MoveAxis kMoveY{&MotionSlot::velocity_y, &MotionSlot::speed_y, &MotionSlot::direction_y};
constexpr MoveAxis kMoveZ{&MotionSlot::velocity_z, &MotionSlot::speed_z, &MotionSlot::direction_z};
constexpr TurnAxis kTurnY{&MotionSlot::turn_axis_y, &MotionSlot::turn_speed_y,
                          &MotionSlot::turn_direction_y};
constexpr TurnAxis kTurnX{&MotionSlot::turn_axis_x, &MotionSlot::turn_speed_x,
                          &MotionSlot::turn_direction_x};
constexpr TurnAxis kTurnZ{&MotionSlot::turn_axis_z, &MotionSlot::turn_speed_z,
                          &MotionSlot::turn_direction_z};

void StopMove(MotionSlot& s, const MoveAxis& a) {
  s.*a.velocity = 0, s.*a.speed = 0, s.*a.direction = 0;
}
void StopTurn(MotionSlot& s, const TurnAxis& a) {
  s.*a.axis = 0, s.*a.speed = 0, s.*a.direction = 0;
}

// The same direction (or from rest) speeds up to the top, if any; the other
// direction first runs the speed down at the old velocity, then stops.
void Accel(MotionSlot& s, const MoveAxis& a, int32_t d, bool limited) {
  if (d == s.*a.direction || s.*a.direction == 0) {
    s.*a.speed += s.acceleration;
    if (limited && s.*a.speed > s.top_speed) s.*a.speed = s.top_speed;
    s.*a.velocity = d * s.*a.speed;
    s.*a.direction = d;
  } else {
    s.*a.speed -= s.acceleration;
    if (s.*a.speed <= 0) StopMove(s, a);
  }
}

void AccelTurn(MotionSlot& s, const TurnAxis& a, int32_t d, bool limited) {
  if (d == s.*a.direction || s.*a.direction == 0) {
    s.*a.axis = static_cast<float>(d);
    s.*a.speed += s.turn_acceleration;
    if (limited && s.*a.speed > s.top_turn_speed) s.*a.speed = s.top_turn_speed;
    s.*a.direction = d;
  } else {
    s.*a.speed -= s.turn_acceleration;
    if (s.*a.speed <= 0) StopTurn(s, a);
  }
}

void Brake(MotionSlot& s, const MoveAxis& a) {
  if (!(s.*a.speed > 0)) return;
  s.*a.speed -= s.acceleration;
  s.*a.velocity = s.*a.direction * s.*a.speed;
  if (s.*a.speed <= 0) StopMove(s, a);
}

void BrakeTurn(MotionSlot& s, const TurnAxis& a) {
  if (!(s.*a.speed > 0)) return;
  s.*a.speed -= s.turn_acceleration;
  if (s.*a.speed <= 0) StopTurn(s, a);
}

void ClearMove(MotionSlot& s) {
  for (const MoveAxis& a : {kMoveX, kMoveY, kMoveZ}) StopMove(s, a);
}
void ClearTurn(MotionSlot& s) {
  for (const TurnAxis& a : {kTurnY, kTurnX, kTurnZ}) StopTurn(s, a);
}

// Moves and turns the frame by the slot; a model or camera that does not exist is left alone.
void Apply(const MotionSlot& s, rm::Frame* frame) {
  if (!frame) return;
  float k = FrameRatio();
  frame->AddTranslation(rm::Combine::Before,
                        {k * s.velocity_x, k * -s.velocity_y, k * -s.velocity_z});
  frame->AddRotation(rm::Combine::Before, {0, s.turn_axis_y, 0}, k * s.turn_speed_y);
  frame->AddRotation(rm::Combine::Before, {s.turn_axis_x, 0, 0}, k * s.turn_speed_x);
  frame->AddRotation(rm::Combine::Before, {0, 0, s.turn_axis_z}, k * s.turn_speed_z);
}

// Takes the next slot of a table of size slots; false after the last one,
// with the counter set back to the last slot.
bool Advance(int32_t& counter, int32_t size, const char* operation) {
  if (++counter > size) {
    counter = size - 1;
    DirectSystem::ReportError(operation, "オブジェクト数が多すぎます");
    return false;
  }
  return true;
}

void GetSpeed(const MoveAxis& a, float* speed, int32_t* direction) {
  *speed = NextModel().*a.speed;
  *direction = NextModel().*a.direction;
}

}  // namespace

int32_t UpdateModel(ModelNo model) {
  if (!Advance(ModelCounter, 256, "Direct3D::UpdateModel")) return 0;
  Apply(ModelSlots[ModelCounter - 1], model);
  return 1;
}

int32_t ThroughModel() { return Advance(ModelCounter, 256, "Direct3D::ThroughModel") ? 1 : 0; }

int32_t UpdateCamera() {
  if (!Advance(CameraCounter, 4, "Direct3D::UpdateCamera")) return 0;
  Apply(CameraSlots[CameraCounter - 1], Cameras[CameraCounter].frame);
  return 1;
}

int32_t ThroughCamera() { return Advance(CameraCounter, 4, "Direct3D::ThroughCamera") ? 1 : 0; }

void SetModelMotion(float acceleration, float turn_acceleration, float top_speed,
                    float top_turn_speed) {
  float k = FrameRatio();
  MotionSlot& s = NextModel();
  s.acceleration = k * (acceleration / 1000);
  s.turn_acceleration = k * (turn_acceleration / 1000);
  s.top_speed = top_speed / 1000;
  s.top_turn_speed = top_turn_speed / 1000;
}

void SetCameraMotion(float acceleration, float turn_acceleration) {
  float k = FrameRatio();
  NextCamera().acceleration = k * (acceleration / 1000);
  NextCamera().turn_acceleration = k * (turn_acceleration / 1000);
}

void ClearModelMove() { ClearMove(NextModel()); }
void ClearModelTurn() { ClearTurn(NextModel()); }
void ClearModelMotion() { ClearMove(NextModel()), ClearTurn(NextModel()); }
void ClearCameraMove() { ClearMove(NextCamera()); }
void ClearCameraTurn() { ClearTurn(NextCamera()); }
void ClearCameraMotion() { ClearMove(NextCamera()), ClearTurn(NextCamera()); }

void ClearAllModelMotion() {
  for (ModelCounter = 0; ModelCounter < 256; ++ModelCounter) ClearModelMotion();
  ModelCounter = 0;
}

void SaveModelMove() {
  const MotionSlot& s = NextModel();
  Spare = {s.velocity_x, s.velocity_y,  s.velocity_z,  s.speed_x,    s.speed_y,
           s.speed_z,    s.direction_x, s.direction_y, s.direction_z};
}

void RestoreModelMove() {
  MotionSlot& s = NextModel();
  s.velocity_x = Spare.velocity_x, s.velocity_y = Spare.velocity_y, s.velocity_z = Spare.velocity_z;
  s.speed_x = Spare.speed_x, s.speed_y = Spare.speed_y, s.speed_z = Spare.speed_z;
  s.direction_x = Spare.direction_x, s.direction_y = Spare.direction_y,
  s.direction_z = Spare.direction_z;
}

void RandomModelMotion(int32_t range) {
  if (range <= 0) return;  // a remainder by zero or less has no meaning
  MotionSlot& s = NextModel();
  s.speed_z = (std::rand() % range) / 100.0f;
  s.direction_z = (std::rand() % 2) * 2 - 1;
  s.velocity_z = s.direction_z * s.speed_z;
  s.turn_direction_y = (std::rand() % 2) * 2 - 1;
  s.turn_axis_y = static_cast<float>(s.turn_direction_y);
  s.turn_speed_y = (std::rand() % range) / 100.0f;
  s.turn_direction_x = (std::rand() % 2) * 2 - 1;
  s.turn_axis_x = static_cast<float>(s.turn_direction_x);
  s.turn_speed_x = (std::rand() % range) / 100.0f;
}

void ReverseModelMotion() {
  MotionSlot& s = NextModel();
  s.velocity_z = -s.velocity_z;
  s.direction_z = -s.direction_z;
  for (const TurnAxis& a : {kTurnY, kTurnX, kTurnZ})
    s.*a.axis = -(s.*a.axis), s.*a.direction = -(s.*a.direction);
}

void ResetMotion() {
  for (MotionSlot& s : ModelSlots) s = MotionSlot{};
  for (MotionSlot& s : CameraSlots) s = MotionSlot{};
  ModelCounter = CameraCounter = 0;
  Spare = SpareMove{};
}

void GetModelSpeedX(float* speed, int32_t* direction) { GetSpeed(kMoveX, speed, direction); }
void GetModelSpeedY(float* speed, int32_t* direction) { GetSpeed(kMoveY, speed, direction); }
void GetModelSpeedZ(float* speed, int32_t* direction) { GetSpeed(kMoveZ, speed, direction); }

void AccelModelX(int32_t d) { Accel(NextModel(), kMoveX, d, true); }
void AccelModelY(int32_t d) { Accel(NextModel(), kMoveY, d, true); }
void AccelModelZ(int32_t d) { Accel(NextModel(), kMoveZ, d, true); }
void AccelModelTurnY(int32_t d) { AccelTurn(NextModel(), kTurnY, d, true); }
void AccelModelTurnX(int32_t d) { AccelTurn(NextModel(), kTurnX, d, true); }
void AccelModelTurnZ(int32_t d) { AccelTurn(NextModel(), kTurnZ, d, true); }
void BrakeModelX() { Brake(NextModel(), kMoveX); }
void BrakeModelY() { Brake(NextModel(), kMoveY); }
void BrakeModelZ() { Brake(NextModel(), kMoveZ); }
void BrakeModelTurnY() { BrakeTurn(NextModel(), kTurnY); }
void BrakeModelTurnX() { BrakeTurn(NextModel(), kTurnX); }
void BrakeModelTurnZ() { BrakeTurn(NextModel(), kTurnZ); }
void AccelCameraX(int32_t d) { Accel(NextCamera(), kMoveX, d, false); }
void AccelCameraY(int32_t d) { Accel(NextCamera(), kMoveY, d, false); }
void AccelCameraZ(int32_t d) { Accel(NextCamera(), kMoveZ, d, false); }
void AccelCameraTurnY(int32_t d) { AccelTurn(NextCamera(), kTurnY, d, false); }
void AccelCameraTurnX(int32_t d) { AccelTurn(NextCamera(), kTurnX, d, false); }
void AccelCameraTurnZ(int32_t d) { AccelTurn(NextCamera(), kTurnZ, d, false); }
void BrakeCameraX() { Brake(NextCamera(), kMoveX); }
void BrakeCameraY() { Brake(NextCamera(), kMoveY); }
void BrakeCameraZ() { Brake(NextCamera(), kMoveZ); }
void BrakeCameraTurnY() { BrakeTurn(NextCamera(), kTurnY); }
void BrakeCameraTurnX() { BrakeTurn(NextCamera(), kTurnX); }
void BrakeCameraTurnZ() { BrakeTurn(NextCamera(), kTurnZ); }

}  // namespace Direct3D
