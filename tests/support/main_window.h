// The main window as WinMain opens it, for tests that start the application
// frame themselves.
#pragma once
#include <functional>

#include "platform/os/window.h"

// Registers the "DEFAULT" class with the window procedure and opens and shows
// MainWindow captioned "SKYFANG" at 640 x 480; MainWindow stays null on failure.
void OpenMainWindow(os::WindowStyle style);
// Serves the queued messages, as the main loop does, until the condition
// holds; false after five seconds.
bool ServeMessagesUntil(const std::function<bool()>& condition);
bool KeyDown(int vk);  // the key state as of the last message taken
