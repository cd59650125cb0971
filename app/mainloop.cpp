// The main loop and one frame: frame clock, state dispatch, state bookkeeping,
// blink and pointer.
#include "app/application.h"
#include "app/outputs.h"
#include "app/run_control.h"
#include "app/states.h"
#include "draw/screen.h"
#include "draw/transition.h"
#include "platform/os/clock.h"
#include "platform/os/cursor.h"
#include "platform/os/messages.h"
#include "platform/os/queue.h"
#include "platform/os/window.h"

int32_t GameState = 0;
int32_t PrevGameState = 0;
int32_t StateChanged = 0;
float FrameSeconds = 0.0f;
uint32_t FrameStart = 0;
int32_t AppActive = 0;
int32_t PendingState = 0;
int32_t CursorShown = 1;
int32_t BlinkOn = 1;
uint32_t BlinkDeadline = 0;  // set when the main loop starts
PointerState Pointer;
ClientPoint ClientOrigin;

namespace {

void UpdateBlink() {
  if (os::GetTickCount() < BlinkDeadline) return;
  BlinkOn = 1 - BlinkOn;
  BlinkDeadline = os::GetTickCount() + (BlinkOn ? 1000 : 200);
}

// Windowed, the pointer hides while it is over the client area (larger than
// the screen when the window is shown scaled).
void UpdatePointerVisibility() {
  if (FullScreen) return;
  const os::Point p = os::GetCursorPos();
  const os::ClientSize client = os::GetClientSize(MainWindow);
  bool inside = p.x >= ClientOrigin.x && p.x < ClientOrigin.x + client.width &&
                p.y >= ClientOrigin.y && p.y < ClientOrigin.y + client.height;
  if (inside && CursorShown) {
    os::ShowCursor(false);
    CursorShown = 0;
  } else if (!inside && !CursorShown) {
    os::ShowCursor(true);
    CursorShown = 1;
  }
}

}  // namespace

void ResetFrameClock() {
  FrameSeconds = 0.0f;
  FrameStart = os::GetTickCount();
}

void UpdateFrameClock() {
  uint32_t elapsed = os::GetTickCount() - FrameStart;  // modulo 2^32, so a wrap stays small
  FrameSeconds = static_cast<float>(elapsed) / 1000.0f;
  FrameStart = os::GetTickCount();
}

void RunFrame() {
  UpdateFrameClock();
  Pointer.dx = Pointer.x - Pointer.prev_x;
  Pointer.dy = Pointer.y - Pointer.prev_y;
  if (PrevGameState == 0 && GameState != 0) {
    StateChanged = 1;
    PrevGameState = GameState;
  }
  if (FadeStep == 1) {  // a game-freezing fade-out presents instead of the state function
    DirectDraw::Present();
    if (FadeStep == 0) GameState = PendingState;
  } else {
    RunGameState(GameState);
  }
  StateChanged = GameState != PrevGameState ? 1 : 0;
  if (StateChanged && WipeState > 0) {  // a state change abandons a running wipe
    DirectDraw::SetClip(WipeFull.left, WipeFull.top, WipeFull.right, WipeFull.bottom);
    WipeState = 0;
  }
  PrevGameState = GameState;
  UpdateBlink();
  Pointer.prev_x = Pointer.x;
  Pointer.prev_y = Pointer.y;
  Pointer.left_clicked = 0;
  Pointer.right_clicked = 0;
  UpdatePointerVisibility();
}

int32_t RunMainLoop() {
  // The first "on" phase: a second from the frame clock's start, which WinMain
  // has just taken (the clock the program was loaded under may be another).
  BlinkDeadline = FrameStart + 1000;
  os::Message m;
  bool stepped = false;  // the step before the next frame is taken
  for (;;) {
    if (os::PeekMessage(m)) {
      if (m.message == os::msg::Quit) return 0;
      os::DispatchMessage(m);
      continue;
    }
    if (!stepped) {
      // The step delivers the input scripted or recorded for the coming frame;
      // the messages it posts are served before that frame runs.
      stepped = RunControlStep();
      continue;  // when false, the frame limit's close is on its way
    }
    stepped = false;
    if (AppActive) {
      RunFrame();
      if (GameTrace.line && TraceWanted()) WriteTraceLine(GameTrace.line(FramesStepped()));
    } else
      os::WaitMessage();
  }
}
