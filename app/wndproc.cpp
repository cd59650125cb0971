// The window procedure: window messages become the globals the game reads.
#include "app/wndproc.h"

#include "app/application.h"
#include "app/directsystem.h"
#include "draw/transition.h"
#include "platform/mci/mci.h"
#include "platform/os/cursor.h"
#include "platform/os/messages.h"
#include "platform/os/queue.h"
#include "sound/midi.h"
#include "sound/sound_output.h"

int32_t LastKey = 0;
int32_t ScrollKey = 0;
int32_t SuspendedKey = 0;
int32_t SuspendedLeftButton = 0;
int32_t ShutdownStage = 0;

namespace {

// Away from the game its sounds and music stop where they are, as the game does.
void OnActivateApp(bool active) {
  if (!active) {
    AppActive = 0;
    SoundOutput::Pause();
    if (!CursorShown) {
      os::ShowCursor(true);
      CursorShown = 1;
    }
    if (ConfineOption) DirectSystem::FreeCursor();
    return;
  }
  AppActive = 1;
  SoundOutput::Resume();
  ResetFrameClock();
  if (ConfineOption) DirectSystem::ConfineCursorToScreen();
}

// A piece that played to its end is replayed (or closed) once the sequencer
// confirms that it has stopped; aborted and superseded plays change nothing.
void OnMusicNotify(uintptr_t code) {
  if (code != platform::mci::kNotifySuccessful || !MidiOpen) return;
  char mode[32];
  Midi::SendCommand("status midi mode", mode, sizeof mode);
  if (mode[0] == 's' && mode[1] == 't') Midi::OnEnd();
}

void OnKeyUp(int32_t vk) {
  if (LastKey == vk) LastKey = 0;
  if (ScrollKey == vk) ScrollKey = 0;
  if (SuspendedKey == vk) SuspendedKey = 0;
  if (vk == CountedKey) ++KeyCount;
}

// Closing meets DirectSystem::Quit here so that the releases run once.
void OnClose(os::Window window) {
  if (ShutdownStage == 0) ShutdownStage = 1;
  if (ShutdownStage < 2) DirectSystem::Quit();
  os::DestroyWindow(window);
}

}  // namespace

void RecordKeyDown(int32_t vk) {
  if (ScrollOn)
    ScrollKey = vk;
  else
    LastKey = vk;
}

int32_t WndProc(os::Window window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
  int32_t code = static_cast<int32_t>(wparam);
  switch (message) {
    case os::msg::Destroy:
      os::PostQuitMessage(0);
      return 0;
    case os::msg::Move:
      ClientOrigin.x = os::msg::LowWord(lparam);
      ClientOrigin.y = os::msg::HighWord(lparam);
      if (ConfineOption) DirectSystem::ConfineCursorToScreen();
      break;
    case os::msg::Close:
      OnClose(window);
      return 0;
    case os::msg::ActivateApp:
      OnActivateApp(wparam != 0);
      return 0;
    case os::msg::SetCursor:
      if (!FullScreen) break;
      os::SetCursorShape(false);  // no pointer over the full-screen game
      return 1;
    case os::msg::KeyDown:
      if (InputSuspended)
        SuspendedKey = code;
      else
        RecordKeyDown(code);
      break;
    case os::msg::KeyUp:
      OnKeyUp(code);
      break;
    case os::msg::SysKeyDown:  // Alt combinations and F10 open no menu and close nothing
      return 0;
    case os::msg::SysCommand:
      if (wparam == os::msg::ScreenSaveCommand) return 1;  // no screen saver during the game
      break;
    case os::msg::MciNotify:
      OnMusicNotify(wparam);
      break;
    case os::msg::MouseMove:
      Pointer.x = os::msg::LowWord(lparam);
      Pointer.y = os::msg::HighWord(lparam);
      break;
    case os::msg::LButtonDown:
      if (InputSuspended) {
        SuspendedLeftButton = 1;
      } else {
        Pointer.left_held = 1;
        Pointer.left_clicked = 1;
      }
      break;
    case os::msg::LButtonUp:
      Pointer.left_held = 0;
      SuspendedLeftButton = 0;
      break;
    case os::msg::RButtonDown:
      if (!InputSuspended) {
        Pointer.right_held = 1;
        Pointer.right_clicked = 1;
      }
      break;
    case os::msg::RButtonUp:
      Pointer.right_held = 0;
      break;
    case os::msg::RButtonDblClk:
      if (ConfineOption) {
        if (CursorConfined)
          DirectSystem::FreeCursor();
        else
          DirectSystem::ConfineCursorToScreen();
      }
      return 0;
    default:
      break;
  }
  return os::DefWindowProc(window, message, wparam, lparam);
}
