// One play frame, shared by both control schemes: they differ only in how the
// keys move and turn the ship and in how the camera follows it.
#include "game/play.h"

#include <cmath>

#include "app/application.h"
#include "app/directsystem.h"
#include "app/keys.h"
#include "app/wndproc.h"
#include "draw/directdraw.h"
#include "game/assets.h"
#include "game/behaviours.h"
#include "game/collisions.h"
#include "game/controls.h"
#include "game/play_scene.h"
#include "game/stage.h"
#include "input/joystick.h"
#include "scene/direct3d.h"
#include "sound/directsound.h"

float ShotTimer;

namespace {

constexpr double DegreesToRadians = 3.14159265358979323846 / 180.0;

// Each scheme polls the keys into its own nine variables.
struct PlayKeys {
  int32_t up, down, left, right, pad2, pad4, pad6, pad8, space;
};
PlayKeys EasyKeys, StandardKeys;

constexpr int32_t HitRumbleStrength = 70;  // of 100
constexpr int32_t HitRumbleMs = 180;
constexpr int32_t Held = 3;
constexpr int32_t Up = 0;

void PollPlayKeys(PlayKeys& keys) {
  DirectSystem::PollKey(VK_UP, &keys.up);
  DirectSystem::PollKey(VK_DOWN, &keys.down);
  DirectSystem::PollKey(VK_LEFT, &keys.left);
  DirectSystem::PollKey(VK_RIGHT, &keys.right);
  DirectSystem::PollKey(VK_NUMPAD2, &keys.pad2);
  DirectSystem::PollKey(VK_NUMPAD4, &keys.pad4);
  DirectSystem::PollKey(VK_NUMPAD6, &keys.pad6);
  DirectSystem::PollKey(VK_NUMPAD8, &keys.pad8);
  DirectSystem::PollKey(VK_SPACE, &keys.space);
}

bool LeftHeld(const PlayKeys& k) { return k.left == Held || k.pad4 == Held || JoyX == -1; }
bool RightHeld(const PlayKeys& k) { return k.right == Held || k.pad6 == Held || JoyX == 1; }
bool UpHeld(const PlayKeys& k) { return k.up == Held || k.pad8 == Held || JoyY == -1; }
bool DownHeld(const PlayKeys& k) { return k.down == Held || k.pad2 == Held || JoyY == 1; }
bool SidewaysReleased(const PlayKeys& k) {
  return k.left == Up && k.right == Up && k.pad4 == Up && k.pad6 == Up && JoyX == 0;
}
bool UpDownReleased(const PlayKeys& k) {
  return k.up == Up && k.down == Up && k.pad8 == Up && k.pad2 == Up && JoyY == 0;
}

float Clamp(float value) { return value < -2.0f ? -2.0f : (value > 2.0f ? 2.0f : value); }

// The ship flies in from behind the camera while the camera slides into place.
void Intro() {
  if (Ship.z <= -2.0f)
    Ship.z = -2.0f;
  else
    Ship.z -= 3.0f * FrameSeconds;
  CameraPos.x = CameraPos.x < 0.0f ? CameraPos.x + FrameSeconds : 0.0f;
  CameraPos.y = CameraPos.y < 0.0f ? CameraPos.y + FrameSeconds : 0.0f;
  Direct3D::SetCameraPosition(1, CameraPos.x, CameraPos.y, CameraPos.z);
  Direct3D::LookAt(ShipModel);
}

// Bank toward the side of travel at 60 degrees per second, through the nearer
// side of 0, and level out when no sideways key is held.
void EasyBank(const PlayKeys& keys) {
  float step = 60.0f * FrameSeconds;
  if (LeftHeld(keys)) {
    Ship.vx = -1.0f;
    if (Ship.Roll < 60.0f || Ship.Roll > 180.0f) {
      Ship.Roll += step;
      if (Ship.Roll >= 360.0f) Ship.Roll -= 360.0f;
    }
  } else if (RightHeld(keys)) {
    Ship.vx = 1.0f;
    if (Ship.Roll < 180.0f || Ship.Roll > 300.0f) {
      Ship.Roll -= step;
      if (Ship.Roll < 0.0f) Ship.Roll += 360.0f;
    }
  } else if (Ship.Roll > 180.0f) {
    Ship.Roll += step;
    if (Ship.Roll >= 360.0f) Ship.Roll = 0.0f;
  } else {
    Ship.Roll -= step;
    if (Ship.Roll < 0.0f) Ship.Roll = 0.0f;
  }
}

// The nose tilts 5 degrees per frame, not per second, within -30..30.
void EasyClimb(const PlayKeys& keys) {
  if (UpHeld(keys)) {
    Ship.vy = -1.0f;
    if (Ship.Pitch > -30.0f && Ship.Pitch <= 30.0f) Ship.Pitch -= 5.0f;
  }
  if (DownHeld(keys)) {
    Ship.vy = 1.0f;
    if (Ship.Pitch >= -30.0f && Ship.Pitch < 30.0f) Ship.Pitch += 5.0f;
  }
}

// Velocities change only while keys are held or all are up, so a frame in
// which a key goes down or comes up keeps the previous velocity.
void EasyControl(const PlayKeys& keys) {
  EasyBank(keys);
  EasyClimb(keys);
  if (SidewaysReleased(keys)) Ship.vx = 0.0f;
  if (UpDownReleased(keys)) {
    Ship.vy = 0.0f;
    if (Ship.Pitch > 0.0f && Ship.Pitch <= 30.0f) Ship.Pitch -= 5.0f;
    if (Ship.Pitch >= -30.0f && Ship.Pitch < 0.0f) Ship.Pitch += 5.0f;
  }
  Ship.x = Clamp(Ship.x + Ship.vx * FrameSeconds);
  Ship.y = Clamp(Ship.y + Ship.vy * FrameSeconds);
  CameraPos.x = Ship.x - Ship.x / 3.0f;
  CameraPos.y = Ship.y - Ship.y / 3.0f;
  Direct3D::SetCameraPosition(1, CameraPos.x, CameraPos.y, CameraPos.z);
}

// The roll is kept in whole degrees: a left turn gains the whole part of
// 60 x FrameSeconds (nothing above 60 fps), a right turn loses at least 1.
void StandardControl(const PlayKeys& keys) {
  if (LeftHeld(keys))
    Ship.Roll = static_cast<float>(static_cast<int32_t>(Ship.Roll + 60.0f * FrameSeconds) % 360);
  if (RightHeld(keys))
    Ship.Roll =
        static_cast<float>(static_cast<int32_t>(Ship.Roll + 360.0f - 60.0f * FrameSeconds) % 360);
  if (UpHeld(keys)) Ship.Throttle = -1.0f;
  if (DownHeld(keys)) Ship.Throttle = 1.0f;
  if (UpDownReleased(keys)) Ship.Throttle = 0.0f;
  double roll = Ship.Roll * DegreesToRadians;
  Ship.x = Clamp(Ship.x + static_cast<float>(std::sin(roll)) * Ship.Throttle * FrameSeconds);
  Ship.y = Clamp(Ship.y + static_cast<float>(std::cos(roll)) * Ship.Throttle * FrameSeconds);
}

// At most four shots a second; the first press after a pause fires at once.
void Fire(const PlayKeys& keys) {
  ShotTimer += 100.0f * FrameSeconds;
  bool trigger = keys.space == Held || Joystick::Button(0, 1);
  if (!trigger || ShotTimer <= 25.0f) return;
  ShotTimer = 0.0f;
  DirectSound::Play(ShotSound);
  SpawnPlayerShot(Ship.x, Ship.y, Ship.z, 0.0f, 0.0f, -8.0f, 0);
}

// Boss destroyed, three seconds of play, then the fly-off into the next stage.
// A hit on the ship shakes the pad in the player's hands, where it can.
void AdvanceStage() {
  const int32_t energy = Ship.Energy;
  if (CheckCollisions()) StageTimer = 100.0f;
  if (Ship.Energy < energy) Joystick::Rumble(0, HitRumbleStrength, HitRumbleMs);
  if (StageTimer <= -100.0f || StageTimer >= 100.0f)
    StageTimer += 100.0f * FrameSeconds;
  else
    StageTimer = 0.0f;
  if (StageTimer > 400.0f) Ship.z -= 5.0f * FrameSeconds;
  if (Ship.z < -20.0f) StartStage();
}

void ReturnToTitle() {
  GameState = 1;
  PrevGameState = 0;
}

// Energy gone: the screen closes once, play going on meanwhile; the title follows.
void CheckGameOver() {
  if (!WipeClosed) {
    if (Ship.Energy <= 0) DirectDraw::StartWipe(1, 7, 100.0f, 0);
  } else {
    ReturnToTitle();
  }
}

// The latch is shared with the title, so an Escape held into the title does
// not also quit there until it is pressed again.
void CheckEscape() {
  if (LastKey == VK_ESCAPE || Joystick::Button(0, 4)) {
    if (!KeyLatch) {
      KeyLatch = 1;
      ReturnToTitle();
    }
  } else {
    KeyLatch = 0;
  }
}

void PlayFrame(ControlScheme scheme, PlayKeys& keys) {
  DirectDraw::StepWipe();
  DirectDraw::Clear();
  PollPlayKeys(keys);
  Joystick::Direction(0, &JoyX, &JoyY);
  if (StageTimer < 0.0f)
    Intro();
  else if (scheme == ControlScheme::Easy)
    EasyControl(keys);
  else
    StandardControl(keys);
  Fire(keys);
  DrawPlayScene(scheme);
  DirectDraw::Present();
  GameTime += 100.0f * FrameSeconds;
  UpdatePlayerShots();
  UpdateEnemies();
  UpdateEnemyBullets();
  AdvanceStage();
  CheckGameOver();
  CheckEscape();
}

}  // namespace

void PlayEasy() { PlayFrame(ControlScheme::Easy, EasyKeys); }
void PlayStandard() { PlayFrame(ControlScheme::Standard, StandardKeys); }

void ResetPlayKeys() { EasyKeys = StandardKeys = PlayKeys{}; }
