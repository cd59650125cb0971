// DirectSystem: the engine's small system services: wait timers, key polling,
// paths and integer files, date and time, cursor confinement, input
// suspension, error reporting, message boxes and the shutdown.
#pragma once
#include <cstdint>

inline constexpr uint32_t kWaitOff = 999999999;  // deadline of a timer that is off

extern uint32_t
    WaitTable[12];  // deadlines of timers 1..10 and of DirectSystem::Wait (11); 0 unused
extern int32_t InputSuspended;     // while set, polled keys and joystick buttons read as up
extern int32_t CountedKey;         // key whose releases are counted
extern int32_t KeyCount;           // releases of CountedKey since DirectSystem::StartKeyCount
extern int32_t CursorConfined;     // 1 while the cursor is confined
extern int32_t ConfineOption;      // set by a program that wants the cursor kept on the screen
extern char DataRoot[256];         // root of the data folder, empty for the program folder
extern char CommandLineCopy[256];  // the command line as the program got it
extern int32_t ReleaseCount;       // times DirectSystem::Quit has released the engine's layers

namespace DirectSystem {

void Init();                             // all timers off, input resumed
int32_t SetWait(int32_t n, int32_t ms);  // timer n (1..10) runs out ms from now; 1/0
int32_t InitWait(int32_t n);             // timer n (1..10) off; 1/0
int32_t CheckWait(int32_t n);  // 1 once the tick count is past timer n's (1..10) deadline; else 0
void Wait(int32_t ms);         // busy-waits ms, then restarts the frame clock
void PollKey(int32_t vk,
             int32_t* state);  // advances a KeyState: 0 up, 1 pressed, 2 released, 3 held
int32_t NextKeyState(int32_t state,
                     bool down);  // the KeyState that follows; 0 while input reads up
void StartKeyCount(int32_t vk);   // counts releases of vk from 0
int32_t GetKeyCount();            // releases of the counted key so far
void SuspendInput();              // game input reads as up until ResumeInput
void ResumeInput();               // game input back, LastKey cleared
const char* GetPath(
    int32_t flag);  // program folder (0) or data folder (else), ending in a backslash
void LoadDataRoot(const char* name);  // DataRoot from the first line of a file in the system folder
void SaveValue(const char* name,
               int32_t value);        // writes value in decimal to a file in the data folder
int32_t LoadValue(const char* name);  // reads it back; 0 when there is no number
void GetDate(int32_t* year, int32_t* month, int32_t* day,
             char* weekday);  // local date; weekday name (3 bytes)
void GetTime(int32_t* hour, int32_t* minute, int32_t* second);  // local time of day
int32_t GetDisplayDepth();                                      // bits per pixel of the desktop
int32_t IsWindowed();                                           // 1 when FullScreen is 0
void ConfineCursor(int32_t left, int32_t top, int32_t right,
                   int32_t bottom);     // keeps the cursor in that screen rectangle
void ConfineCursorToScreen();           // keeps the cursor on the game screen
void FreeCursor();                      // lets the cursor go
int32_t IsCursorConfined();             // CursorConfined
void MoveCursor(int32_t x, int32_t y);  // puts the cursor at x, y (screen pixels)
const char* CommandLine();              // the command-line copy
uint32_t GetDiskFree(int32_t drive);    // free bytes on the drive named by the low byte
uint32_t GetFreeMemory();               // available physical memory in bytes

int32_t ReportError(const char* operation,
                    const char* message);  // error box "operation : message"; 0
void Message(const char* format, ...)
    __attribute__((format(printf, 1, 2)));  // printf-style message box
int32_t Question(const char* format, ...)
    __attribute__((format(printf, 1, 2)));  // printf-style yes/no box; 1 for yes
int32_t CheckDisplayMode(
    const char* settings);  // refuses windowed play on too few colours; 1 go on, 0 quit
int32_t Quit();             // releases the engine's layers and closes the window; 1

}  // namespace DirectSystem
