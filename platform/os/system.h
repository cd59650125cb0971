// Small services of the operating system: program file, system folder, local
// time, disk and memory, display depth, beep, input method, screen saver.
#pragma once
#include <cstdint>
#include <string>

namespace os {

struct LocalTime {
  int year = 0, month = 0, day = 0;  // month 1..12, day 1..31
  int weekday = 0;                   // 0 Sunday .. 6 Saturday
  int hour = 0, minute = 0, second = 0;
};

struct ModuleRecord;
using Instance = const ModuleRecord*;  // a loaded module; the program is the only one

Instance ProgramInstance();  // the program's own module
std::string ModuleFileName(
    Instance module);        // its full file name, folders joined by backslashes; empty if unknown
std::string SystemFolder();  // where system-wide small files live (backslashes, no trailing one)
void SetSystemFolder(const std::string& folder);  // tests point it elsewhere
LocalTime GetLocalTime();                         // now, local
void SetLocalTime(const LocalTime& t);            // headless: a fixed time from now on
uint64_t DiskFree(
    char drive);  // free bytes for the program on that drive (every letter is the program's disk)
uint64_t FreeMemory();           // available physical memory in bytes
int DisplayDepth();              // bits per pixel of the desktop
void SetDisplayDepth(int bits);  // headless: the desktop depth to report
void Beep();                     // the default beep
int BeepCount();                 // beeps so far
void EnableIme(bool on);         // input method composition on or off
bool ImeEnabled();

}  // namespace os
