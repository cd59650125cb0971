// The system's simple sound services: a synchronous WAV player and the beep.
#pragma once

namespace platform::audio {

bool PlaySoundSync(const char* name);  // play a WAV file to its end; a name that is no playable
                                       // file beeps; false: no sound
void Beep();                           // the default beep, returning at once
void ResetSimplePlayer();  // the beep's sound object released; the next beep makes it again

}  // namespace platform::audio
