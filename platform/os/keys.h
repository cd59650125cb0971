// Virtual-key codes: the numbers that key messages and key-state reads use.
#pragma once

namespace os::vk {

inline constexpr int Back = 0x08;
inline constexpr int Tab = 0x09;
inline constexpr int Clear = 0x0C;  // keypad 5 with NumLock off
inline constexpr int Return = 0x0D;
inline constexpr int Shift = 0x10;
inline constexpr int Control = 0x11;
inline constexpr int Menu = 0x12;  // either Alt key
inline constexpr int Pause = 0x13;
inline constexpr int Capital = 0x14;
inline constexpr int Escape = 0x1B;
inline constexpr int Space = 0x20;
inline constexpr int Prior = 0x21;  // Page Up
inline constexpr int Next = 0x22;   // Page Down
inline constexpr int End = 0x23;
inline constexpr int Home = 0x24;
inline constexpr int Left = 0x25;
inline constexpr int Up = 0x26;
inline constexpr int Right = 0x27;
inline constexpr int Down = 0x28;
inline constexpr int Insert = 0x2D;
inline constexpr int Delete = 0x2E;
inline constexpr int Digit0 = 0x30;   // '0'..'9' are 0x30..0x39
inline constexpr int LetterA = 0x41;  // 'A'..'Z' are 0x41..0x5A
inline constexpr int Numpad0 = 0x60;  // keypad 0..9 with NumLock on are 0x60..0x69
inline constexpr int Multiply = 0x6A;
inline constexpr int Add = 0x6B;
inline constexpr int Subtract = 0x6D;
inline constexpr int Decimal = 0x6E;
inline constexpr int Divide = 0x6F;
inline constexpr int F1 = 0x70;  // F1..F12 are 0x70..0x7B
inline constexpr int F4 = 0x73;
inline constexpr int F10 = 0x79;
inline constexpr int F11 = 0x7A;
inline constexpr int F12 = 0x7B;
inline constexpr int NumLock = 0x90;
inline constexpr int Scroll = 0x91;

inline constexpr int Count = 256;  // codes run 0..255

}  // namespace os::vk
