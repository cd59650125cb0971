// The window procedure of the main window and the globals it keeps.
#pragma once
#include <cstdint>

#include "platform/os/window.h"

extern int32_t LastKey;       // virtual-key code of the last key pressed and not released, 0 none
extern int32_t ScrollKey;     // last key pressed while the scroll viewer is shown
extern int32_t SuspendedKey;  // key pressed while input was suspended
extern int32_t SuspendedLeftButton;  // left button pressed while input was suspended
extern int32_t ShutdownStage;        // 0 running, 1 the window is closing, 2 the engine is released

int32_t WndProc(os::Window window, uint32_t message, uintptr_t wparam,
                intptr_t lparam);  // the message table
void RecordKeyDown(int32_t vk);    // LastKey = vk, or ScrollKey while the scroll viewer is shown
