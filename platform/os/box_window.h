// Internal to platform/os: a message box in a small window of its own, in
// front of the game's window, answered with the keyboard or the mouse.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace os::internal {

// Shows the box and waits for its answer (box::Answer*); -1 when no window could be opened.
int ShowBoxWindow(const std::string& caption_utf8, std::string_view text_sjis, uint32_t style);

}  // namespace os::internal
