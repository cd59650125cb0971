// Keys by name, as scripts and the settings file write them: Left, Space,
// Return, F1..F12, the letters A..Z, the digits 0..9, Num0..Num9, or a
// virtual-key code in decimal or hex (0x25). Letter case does not matter.
#pragma once
#include <string>

int KeyCode(const std::string& name);  // the virtual-key code, 0 for no key
std::string KeyName(int vk);           // the name KeyCode reads back as vk
