// A display object as the windowed tests of surfaces and device contexts want it.
#pragma once
#include "platform/display/display.h"

// A display object for the primary driver at the normal cooperative level;
// null when it cannot be created.
platform::Display* OpenWindowedDisplay();
