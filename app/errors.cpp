// The error reporter and the printf-style message boxes.
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "app/application.h"
#include "app/directsystem.h"
#include "draw/screen.h"
#include "platform/os/msgbox.h"
#include "platform/os/system.h"
#include "sound/directsound.h"

namespace {

constexpr uint32_t kErrorStyle = os::box::Ok | os::box::IconExclamation | os::box::SystemModal;
constexpr uint32_t kQuestionStyle = os::box::YesNo | os::box::IconQuestion | os::box::SystemModal;

// A full-screen flipping display shows its GDI surface, so that the box can be seen.
void ShowGdiSurface() {
  if (DirectDrawObject != nullptr) DirectDrawObject->FlipToGdiSurface();
}

// printf into a 256-byte buffer, with room kept for the line end, shown in a
// box with no owner; the box's answer.
int32_t MessageBoxOf(uint32_t style, const char* format, va_list args) {
  char text[256];
  std::vsnprintf(text, sizeof text - 2, format, args);
  std::snprintf(text + std::strlen(text), 3, "\r\n");
  ShowGdiSurface();
  return os::MessageBox(nullptr, text, "メッセージ", style);
}

}  // namespace

int32_t DirectSystem::ReportError(const char* operation, const char* message) {
  char text[256];
  std::snprintf(text, sizeof text, "%s : %s", operation, message);
  ShowGdiSurface();
  DirectSound::Beep();
  os::MessageBox(MainWindow, text, "エラー発生", kErrorStyle);
  return 0;
}

void DirectSystem::Message(const char* format, ...) {
  va_list args;
  va_start(args, format);
  MessageBoxOf(kErrorStyle, format, args);
  va_end(args);
}

int32_t DirectSystem::Question(const char* format, ...) {
  va_list args;
  va_start(args, format);
  int32_t answer = MessageBoxOf(kQuestionStyle, format, args);
  va_end(args);
  return answer == os::box::AnswerYes ? 1 : 0;
}
