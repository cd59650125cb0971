// The main window as WinMain opens it, for tests that start the application
// frame themselves.
#pragma once
#include "platform/os/window.h"

// Registers the "DEFAULT" class with the window procedure and opens and shows
// MainWindow captioned "SKYFANG" at 640 x 480; MainWindow stays null on failure.
void OpenMainWindow(os::WindowStyle style);
