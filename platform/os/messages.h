// The window messages carried by the queue and the values that travel with
// them. The numbers are the ones the window procedure tests.
#pragma once
#include <cstdint>

namespace os::msg {

inline constexpr uint32_t Destroy = 0x0002;  // the window is going away
inline constexpr uint32_t Move = 0x0003;     // lparam: client origin x (low word), y (high word)
inline constexpr uint32_t Close = 0x0010;    // the window is asked to close
inline constexpr uint32_t Quit = 0x0012;     // ends the message loop; wparam: exit code
inline constexpr uint32_t ActivateApp =
    0x001C;  // wparam: 1 the application became active, 0 it lost it
inline constexpr uint32_t SetCursor = 0x0020;   // sent as the pointer moves over the window
inline constexpr uint32_t KeyDown = 0x0100;     // wparam: virtual-key code
inline constexpr uint32_t KeyUp = 0x0101;       // wparam: virtual-key code
inline constexpr uint32_t SysKeyDown = 0x0104;  // Alt, F10, or a key pressed with Alt held
inline constexpr uint32_t SysKeyUp = 0x0105;    // release of a system key
inline constexpr uint32_t SysCommand = 0x0112;  // wparam: one of the commands below
inline constexpr uint32_t MouseMove = 0x0200;  // lparam: x (low word), y (high word), client pixels
inline constexpr uint32_t LButtonDown = 0x0201;
inline constexpr uint32_t LButtonUp = 0x0202;
inline constexpr uint32_t LButtonDblClk = 0x0203;  // replaces the second press of a double click
inline constexpr uint32_t RButtonDown = 0x0204;
inline constexpr uint32_t RButtonUp = 0x0205;
inline constexpr uint32_t RButtonDblClk = 0x0206;
inline constexpr uint32_t MciNotify = 0x03B9;  // a music command finished; wparam: notify code

// System commands (wparam of SysCommand).
inline constexpr uintptr_t CloseCommand = 0xF060;       // close the window
inline constexpr uintptr_t ScreenSaveCommand = 0xF140;  // the screen saver wants to start

// Key message lparam bits.
inline constexpr intptr_t AltHeldBit = 1 << 29;    // Alt was down when the key changed
inline constexpr intptr_t WasDownBit = 1 << 30;    // the key was down before this message
inline constexpr intptr_t ReleasedBit = 1u << 31;  // the key is being released

// Packs two 16-bit words into an lparam, as position messages carry them.
inline constexpr intptr_t PackWords(int low, int high) {
  return static_cast<intptr_t>((static_cast<uint32_t>(high & 0xFFFF) << 16) |
                               static_cast<uint32_t>(low & 0xFFFF));
}
inline constexpr int LowWord(intptr_t value) { return static_cast<int>(value & 0xFFFF); }
inline constexpr int HighWord(intptr_t value) { return static_cast<int>((value >> 16) & 0xFFFF); }

}  // namespace os::msg
