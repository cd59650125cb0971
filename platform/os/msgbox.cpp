#include "platform/os/msgbox.h"

#include <cstdio>
#include <deque>

#include "platform/backend.h"
#include "platform/os/box_window.h"
#include "platform/os/internal.h"
#include "platform/text/sjis.h"

namespace os {

namespace {

std::vector<RecordedBox> recorded;
std::deque<int> answers;

int FirstButton(uint32_t style) {
  return (style & 0xF) == box::YesNo ? box::AnswerYes : box::AnswerOk;
}

// The box as lines of UTF-8 on stderr: "[caption] text", its own line ends kept.
void PrintBox(const RecordedBox& b) {
  std::string text;
  for (char c : b.text)
    if (c != '\r') text += c;
  while (!text.empty() && text.back() == '\n') text.pop_back();
  std::fprintf(stderr, "[%s] %s\n", b.caption.c_str(), text.c_str());
}

}  // namespace

int MessageBox(Window owner, std::string_view text, std::string_view caption, uint32_t style) {
  RecordedBox b{owner, platform::SjisToUtf8(caption), platform::SjisToUtf8(text), style};
  PrintBox(b);
  if (!platform::IsHeadless()) {
    int answer = internal::ShowBoxWindow(b.caption, text, style);
    if (answer >= 0) return answer;
  }
  // No window: the box is answered from the queue, or by its first button.
  recorded.push_back(b);
  if (answers.empty()) return FirstButton(style);
  int answer = answers.front();
  answers.pop_front();
  return answer;
}

const std::vector<RecordedBox>& RecordedBoxes() { return recorded; }
void QueueBoxAnswer(int answer) { answers.push_back(answer); }

void internal::ResetBoxes() {
  recorded.clear();
  answers.clear();
}

}  // namespace os
