#include "platform/os/msgbox.h"

#include <SDL.h>

#include <cstdio>
#include <deque>

#include "platform/backend.h"
#include "platform/os/sdl_window.h"
#include "platform/text/sjis.h"

namespace os {

namespace {

std::vector<RecordedBox> recorded;
std::deque<int> answers;

bool IsYesNo(uint32_t style) { return (style & 0xF) == box::YesNo; }

int FirstButton(uint32_t style) { return IsYesNo(style) ? box::AnswerYes : box::AnswerOk; }

int ShowSdlBox(const std::string& caption, const std::string& text, uint32_t style) {
  const SDL_MessageBoxButtonData ok[] = {
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT,
       box::AnswerOk, "OK"}};
  const SDL_MessageBoxButtonData yes_no[] = {
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, box::AnswerYes, "Yes"},
      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, box::AnswerNo, "No"}};
  SDL_MessageBoxData data{};
  data.flags =
      (style & 0xF0) == box::IconExclamation ? SDL_MESSAGEBOX_WARNING : SDL_MESSAGEBOX_INFORMATION;
  data.window = SdlWindow();
  data.title = caption.c_str();
  data.message = text.c_str();
  data.numbuttons = IsYesNo(style) ? 2 : 1;
  data.buttons = IsYesNo(style) ? yes_no : ok;
  int pressed = -1;
  if (SDL_ShowMessageBox(&data, &pressed) != 0) return -1;  // no dialog could be shown
  return pressed < 0 ? box::AnswerCancel : pressed;
}

}  // namespace

int MessageBox(Window owner, std::string_view text, std::string_view caption, uint32_t style) {
  RecordedBox b{owner, platform::SjisToUtf8(caption), platform::SjisToUtf8(text), style};
  if (!platform::IsHeadless()) {
    int answer = ShowSdlBox(b.caption, b.text, style);
    if (answer >= 0) return answer;
  }
  // No dialog: the box goes to stderr and is answered from the queue.
  std::fprintf(stderr, "[%s] %s\n", b.caption.c_str(), b.text.c_str());
  recorded.push_back(b);
  if (answers.empty()) return FirstButton(style);
  int answer = answers.front();
  answers.pop_front();
  return answer;
}

const std::vector<RecordedBox>& RecordedBoxes() { return recorded; }
void QueueBoxAnswer(int answer) { answers.push_back(answer); }

}  // namespace os
