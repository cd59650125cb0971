// DirectSystem::CheckDisplayMode: windowed play needs a desktop with at least
// the colours the game draws in.
#include <cstdio>
#include <cstring>

#include "app/application.h"
#include "app/directsystem.h"

namespace {

const char* const kColourCounts[] = {"16", "256", "65536", "1670万"};

// 8 bits: 1, 16 bits: 2, 24 or 32 bits: 3, any other depth: 0.
int DepthLevel(int32_t depth) {
  switch (depth) {
    case 8:
      return 1;
    case 16:
      return 2;
    case 24:
    case 32:
      return 3;
    default:
      return 0;
  }
}

}  // namespace

int32_t DirectSystem::CheckDisplayMode(const char* settings) {
  int level = DepthLevel(ColorDepth);
  if (level == 0 || !DirectSystem::IsWindowed() || DirectSystem::GetDisplayDepth() >= ColorDepth)
    return 1;

  char format[256];
  std::snprintf(format, sizeof format, "%s%s%s%s", "　ウィンドウ状態で実行しようとしていますが、",
                "画面が%s色以下に設定されています。\n",
                "正しく動作させるには、%s色以上に設定するか、",
                "フルスクリーンで実行させて下さい。");
  DirectSystem::Message(format, kColourCounts[level - 1], kColourCounts[level]);

  const char* question = nullptr;
  if (std::strcmp(settings, "*") == 0)
    question = "フルスクリーンに切り換えますか？";
  else if (settings[0] != '\0')
    question = "フルスクリーンに設定し直しますか？";
  if (question && DirectSystem::Question("%s", question)) {
    if (std::strcmp(settings, "*") != 0) DirectSystem::SaveValue(settings, 1);
    FullScreen = 1;
    return 1;
  }
  DirectSystem::Quit();
  return 0;
}
