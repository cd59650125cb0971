// The program's spine: entry, start-up chain, main loop and frame clock, and
// the globals they share with the window procedure and the game.
#pragma once
#include <cstdint>

#include "platform/os/system.h"
#include "platform/os/window.h"

inline constexpr int32_t kScreenWidth = 640;  // the client area and the screen the game draws
inline constexpr int32_t kScreenHeight = 480;

struct PointerState {
  int32_t x = 0, y = 0;            // client pixels, from the last mouse move
  int32_t prev_x = 0, prev_y = 0;  // at the end of the previous frame
  int32_t dx = 0, dy = 0;          // movement since the previous frame
  int32_t left_held = 0, right_held = 0;
  int32_t left_clicked = 0, right_clicked = 0;  // pressed since the end of the previous frame
};

struct ClientPoint {
  int32_t x = 0, y = 0;
};

extern int32_t GameState;  // 0 loading, 1 title, 2 play (easy control), 3 play (standard control)
extern int32_t PrevGameState;     // GameState at the end of the previous frame; 0 marks a switch
extern int32_t StateChanged;      // 1 during the first frame of a new state
extern float FrameSeconds;        // seconds from the previous frame's start to this one's
extern uint32_t FrameStart;       // tick count at the start of the current frame
extern int32_t AppActive;         // 1 while the application is the active one
extern int32_t PendingState;      // GameState taken when a game-freezing fade-out ends
extern int32_t FullScreen;        // 1 full-screen pop-up, 0 captioned window
extern int32_t ColorDepth;        // bits per pixel of the full-screen display (16)
extern int32_t CursorShown;       // 0 after the frame hid the pointer over the window
extern os::Window MainWindow;     // the main window
extern os::Instance AppInstance;  // the program's module
extern int32_t BlinkOn;           // 1 for 1000 ms, 0 for 200 ms, and so on
extern uint32_t BlinkDeadline;    // tick count at which BlinkOn flips next
extern PointerState Pointer;      // mouse state
extern ClientPoint ClientOrigin;  // screen position of the client area's top-left corner

// Program entry: window, start-up, main loop. Returns 0.
int32_t WinMain(os::Instance instance, os::Instance previous, const char* command_line,
                int32_t show);
void InitApplication();  // the start-up chain of the engine's layers, GameState 0
// Starts the blink from the frame start, then serves messages and runs frames
// until the quit message; returns 0.
int32_t RunMainLoop();
void RunFrame();  // one frame: clock, dispatch on GameState, state bookkeeping, blink, pointer
void ResetFrameClock();      // FrameSeconds 0, frame start now
void UpdateFrameClock();     // FrameSeconds = time since the frame start; frame start now
void EnableIme(int32_t on);  // input method composition off (0) or on
// Every global, table and setting of the program's spine back to program start (the game's
// state table, the shutdown stage, the settings, the run control); an open trace is closed.
void ResetApplication();
