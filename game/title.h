// The loading state (one frame: every file the game uses is loaded) and the
// title state (picture, three-entry menu, title music).
#pragma once

#include <cstdint>

extern int8_t MenuCursor;  // 0 easy, 1 standard, 2 exit; kept across games

void LoadGame();   // state 0: loads everything, scatters the stars, switches to the title
void TitleMenu();  // state 1: one frame of the title and its menu
void DrawMenuItem(int32_t x, int32_t y, const char* text,
                  int32_t selected);  // one entry, yellow when selected
