// Midi: one looping piece of background music at a time, played by the MIDI
// sequencer through command strings under the alias "midi".
#pragma once
#include <cstdint>

extern int32_t
    MidiOpen;  // 1 while Midi::Play has opened the alias and Midi::Stop has not closed it
extern int32_t MidiLoop;  // 1: replay the piece when it ends; 0: close it then

namespace Midi {

int32_t Init();  // closed, looping on; 1
void Play(const char*
              name);  // replaces any piece with this file (relative to the program folder), looping
void OnEnd();         // the piece has ended: replay it while looping, else Midi::Stop
void Stop();          // stop and close the piece if one is open
void Release();       // stop and close, flags untouched
void CancelLoop();    // the piece ends at its end instead of repeating
void ResetState();    // the piece closed unnotified, no callback, the flags as at program start
uint32_t SendCommand(const char* command, char* reply,
                     uint32_t reply_size);  // one command string, the main window notified

}  // namespace Midi
