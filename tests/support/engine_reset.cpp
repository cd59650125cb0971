#include "tests/support/engine_reset.h"

#include "platform/audio/mixer.h"
#include "platform/audio/output.h"
#include "platform/audio/simple_player.h"
#include "platform/display/faults.h"
#include "platform/mci/mci.h"
#include "platform/mci/sequencer.h"
#include "platform/mci/synth.h"
#include "platform/rm/device.h"
#include "scene/direct3d.h"
#include "sound/directsound.h"
#include "sound/midi.h"

namespace test {

void ResetEngine() {
  // The 3D layer and the renderer's device list.
  Direct3D::ResetState();
  rm::ResetDeviceList();
  // Sound: the music and the effects above the sequencer and the mixer they play through.
  Midi::ResetState();
  DirectSound::ResetState();
  platform::mci::ResetState();
  platform::mci::ResetSequencer();
  platform::mci::Synth::ResetState();
  platform::audio::ResetSimplePlayer();
  platform::audio::ResetOutput();
  platform::audio::ResetMixer();
  platform::display_faults::Reset();
}

}  // namespace test
