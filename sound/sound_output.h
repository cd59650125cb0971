// SoundOutput: what the player hears of the effects and the music as a whole,
// above the slots' own settings: the two volumes of the settings, the mute
// key, the pause while the window is inactive, and the soundfont of the music.
#pragma once
#include <cstdint>

namespace SoundOutput {

// Volumes 0..100 (clamped), 100 as made; the amplitude goes with the square, so
// 50 is 12 dB down and each step counts about as much to the ear.
void SetEffectsVolume(int32_t percent);
void SetMusicVolume(int32_t percent);
void ToggleMute();  // silence, or sound again; effects and music go on unheard meanwhile
int32_t Muted();    // 1 while muted
void Pause();       // effects and music stop where they are ...
void Resume();      // ... and go on from there
// The soundfont file of the music from its first piece on; null or empty: the installed one.
void SetSoundFont(const char* path);

}  // namespace SoundOutput
