// Modal message boxes. Every box is also written to stderr in UTF-8. With SDL
// it is a window of its own drawn by the program; headless (or without a
// window) it is recorded and answered from a queue of answers a test provides.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os/window.h"

namespace os::box {

inline constexpr uint32_t Ok = 0x0000;     // one OK button
inline constexpr uint32_t YesNo = 0x0004;  // Yes and No buttons
inline constexpr uint32_t IconQuestion = 0x0020;
inline constexpr uint32_t IconExclamation = 0x0030;
inline constexpr uint32_t SystemModal = 0x1000;

inline constexpr int AnswerOk = 1;
inline constexpr int AnswerCancel = 2;  // closed some other way
inline constexpr int AnswerYes = 6;
inline constexpr int AnswerNo = 7;

}  // namespace os::box

namespace os {

// Shows a box with Shift_JIS text and caption; returns the answer (box::Answer*).
int MessageBox(Window owner, std::string_view text, std::string_view caption, uint32_t style);

struct RecordedBox {
  Window owner = nullptr;
  std::string caption;  // UTF-8
  std::string text;     // UTF-8
  uint32_t style = 0;
};
const std::vector<RecordedBox>& RecordedBoxes();  // headless: every box shown, oldest first
void QueueBoxAnswer(int answer);  // headless: the answer of a coming box (else its first button)

}  // namespace os
