// Shared between the files of platform/os only.
#pragma once
#include <cstdint>

#include "platform/os/window.h"

union SDL_Event;

namespace os::internal {

bool StartSdlVideo();  // SDL video and events up (once); false if refused
Window FocusWindow();
WindowProc ProcedureOf(Window window);  // the procedure of a live window's class
bool WantsDoubleClicks(Window window);  // a live window's class asked for double-click messages
bool ApplicationActive();               // the activation the windows were last told
void NoteActivation(bool active);       // the window input goes to: the last shown one still alive
void PumpSdlEvents(bool wait);  // turns pending SDL events into messages (wait: block for one)
// Takes the next SDL event, waiting up to timeout_ms for one; false when none came.
bool WaitSdlEvent(SDL_Event& event, int timeout_ms);
void ApplyCursor();  // shows or hides the real pointer after a change
// A point in the window's pixels as a point of the client picture, held inside
// it when clamp is set.
void WindowToClient(int& x, int& y, bool clamp);
void NoteWindowSize(int width, int height);  // the SDL window was resized to this
void SettleWindowShape();  // tells the shape listener of a resize that has come to rest

// Each file's part of os::ResetState: what it keeps back to program start.
void ResetClock();
void ResetCursor();
void ResetInput();
void ResetBoxes();
void ResetQueue();
void ResetReplay();  // a recording is written and closed first
void ResetSdlEvents();
void ResetSystem();
void ResetWindows();  // every window destroyed, classes forgotten, SDL video quit

}  // namespace os::internal
