// Stage start: music, clocks, ship and pools, the next table, the camera.
#include "game/stage.h"

#include "game/objects.h"
#include "scene/direct3d.h"
#include "sound/midi.h"

void StartStage() {
  Midi::Play("MUSIC\\MAIN.MID");
  GameTime = 0.0f;
  StageTimer = -500.0f;  // the intro lasts until it has risen past -100
  ResetPlayer();
  InitStage(static_cast<int16_t>(StageIndex));
  StageIndex = (StageIndex + 1) % StageCount;
  CameraPos = {-3.0f, -3.0f, 0.0f};
  Direct3D::SetCameraPosition(1, CameraPos.x, CameraPos.y, CameraPos.z);
}
