// Which backend stands behind the devices: the real one on SDL2, or the
// headless one used by the tests and by --headless (no display, no sound card,
// a virtual clock, scripted input). Chosen once, before anything is opened.
#pragma once

namespace platform {

enum class Backend { Sdl, Headless };

void SelectBackend(Backend backend);  // choose the backend; call before any device opens
Backend CurrentBackend();             // the chosen backend (Headless until chosen)
bool IsHeadless();                    // CurrentBackend() == Backend::Headless

}  // namespace platform
