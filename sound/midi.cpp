// Background music through the sequencer's command strings. End
// notifications are posted to the main window, so the window procedure
// restarts the piece on the main thread, between frames.
#include "sound/midi.h"

#include <cstdio>

#include "app/application.h"
#include "app/directsystem.h"
#include "platform/mci/mci.h"
#include "platform/os/messages.h"
#include "platform/os/queue.h"

int32_t MidiOpen = 0;
int32_t MidiLoop = 1;

namespace {

void PostNotification(void* window, uint32_t code, uint32_t device_id) {
  os::PostMessage(static_cast<os::Window>(window), os::msg::MciNotify, code, device_id);
}

void Send(const char* command) { Midi::SendCommand(command, nullptr, 0); }

}  // namespace

uint32_t Midi::SendCommand(const char* command, char* reply, uint32_t reply_size) {
  return platform::mci::SendString(command, reply, reply_size, MainWindow);
}

int32_t Midi::Init() {
  platform::mci::SetNotifyCallback(PostNotification);
  MidiOpen = 0;
  MidiLoop = 1;
  return 1;
}

void Midi::Play(const char* name) {
  char command[256];
  int length = std::snprintf(command, sizeof command, "open \"%s%s\" type sequencer alias midi",
                             DirectSystem::GetPath(0), name);
  if (MidiOpen) Stop();
  if (length >= 0 && size_t(length) < sizeof command) {  // a cut command would name another file
    Send(command);
    Send("seek midi to start");
    Send("play midi notify");
  }
  MidiOpen = 1;
  MidiLoop = 1;
}

void Midi::OnEnd() {
  if (!MidiLoop) {
    Stop();
    return;
  }
  Send("seek midi to start");
  Send("play midi notify");
}

void Midi::Stop() {
  if (!MidiOpen) return;
  Send("stop midi");
  Send("close midi");
  MidiOpen = 0;
}

void Midi::Release() {
  Send("stop midi");
  Send("close midi");
}

void Midi::CancelLoop() { MidiLoop = 0; }

void Midi::ResetState() {
  platform::mci::SetNotifyCallback(nullptr);  // the close below posts nothing
  Release();
  MidiOpen = 0;
  MidiLoop = 1;
}
