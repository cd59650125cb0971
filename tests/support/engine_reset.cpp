#include "tests/support/engine_reset.h"

#include "app/application.h"
#include "draw/effects/layout.h"
#include "draw/screen.h"
#include "game/registration.h"
#include "input/joystick.h"
#include "platform/audio/mixer.h"
#include "platform/audio/output.h"
#include "platform/audio/simple_player.h"
#include "platform/display/display.h"
#include "platform/joystick/joystick.h"
#include "platform/mci/mci.h"
#include "platform/mci/sequencer.h"
#include "platform/mci/synth.h"
#include "platform/os/reset.h"
#include "platform/rm/device.h"
#include "scene/direct3d.h"
#include "sound/directsound.h"
#include "sound/midi.h"

namespace test {

// Upper layers first, so that each lets go of what it holds of the layers below.
void ResetEngine() {
  ResetGame();
  ResetApplication();
  Joystick::ResetState();
  // The 3D layer and the renderer's device list, before the surfaces it draws on.
  Direct3D::ResetState();
  rm::ResetDeviceList();
  // The 2D layer, then the displays below it.
  DirectDraw::ResetState();
  effects::UseReferencePath(false);
  platform::ResetDisplayState();
  // Sound: the music and the effects above the sequencer and the mixer they play through.
  Midi::ResetState();
  DirectSound::ResetState();
  platform::mci::ResetState();
  platform::mci::ResetSequencer();
  platform::mci::Synth::ResetState();
  platform::audio::ResetSimplePlayer();
  platform::audio::ResetOutput();
  platform::audio::ResetMixer();
  // The pads, then the windows, clock and queues of the system layer.
  platform::joystick::ResetState();
  os::ResetState();
}

}  // namespace test
