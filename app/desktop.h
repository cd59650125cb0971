// The program as a desktop application: the settings put into effect before
// the window opens, F11 and Alt+Enter switching full screen, F12 saving a
// screenshot, and the changes the player makes to the window remembered.
#pragma once
#include <string>

#include "app/settings.h"

void StartDesktop(const Settings& active);  // before WinMain; also UseSettings(active)
void ToggleFullScreen();                    // the main window switches, the choice is saved
// Writes the presented frame as a PNG named by date and time into the
// pictures folder's skyfang folder and says where on stderr; false (and why) when it cannot.
bool SaveScreenshot();
std::string ScreenshotFolder();  // $XDG_PICTURES_DIR/skyfang, else ~/Pictures/skyfang
