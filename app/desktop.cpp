#include "app/desktop.h"

#include <sys/stat.h>

#include <cstdio>

#include "app/application.h"
#include "platform/display/image_file.h"
#include "platform/display/kept_frame.h"
#include "platform/display/window_backend.h"
#include "platform/files/user_folders.h"
#include "platform/files/whole_file.h"
#include "platform/os/input.h"
#include "platform/os/system.h"
#include "platform/os/window.h"

namespace {

constexpr int kMaxSameSecond = 100;  // screenshots within one second get -2, -3, ...

bool Exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

// skyfang-2024-05-01-134512.png, or with -2... when taken within the same second.
std::string ScreenshotName(const std::string& folder) {
  const os::LocalTime t = os::GetLocalTime();
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "skyfang-%04d-%02d-%02d-%02d%02d%02d", t.year, t.month, t.day,
                t.hour, t.minute, t.second);
  std::string path = folder + "/" + stamp + ".png";
  for (int n = 2; Exists(path) && n <= kMaxSameSecond; ++n)
    path = folder + "/" + stamp + "-" + std::to_string(n) + ".png";
  return path;
}

// The window as the player left it, in the settings: a window of the scale's
// own size keeps no size of its own.
void RememberWindow(const os::WindowShape& shape) {
  Settings changed = ActiveSettings();
  changed.fullscreen = shape.full_screen;
  const bool scale_size =
      shape.width == kScreenWidth * changed.scale && shape.height == kScreenHeight * changed.scale;
  if (shape.width > 0 && !shape.full_screen) {
    changed.window_width = scale_size ? 0 : shape.width;
    changed.window_height = scale_size ? 0 : shape.height;
  }
  if (!(changed == ActiveSettings())) ChangeSettings(changed);
}

void OnDesktopKey(os::DesktopKey key) {
  if (key == os::DesktopKey::ToggleFullScreen)
    ToggleFullScreen();
  else
    SaveScreenshot();
}

}  // namespace

void StartDesktop(const Settings& active) {
  UseSettings(active);
  FullScreen = active.fullscreen ? 1 : 0;
  os::SetWindowScale(active.scale);
  os::SetWindowSize(active.window_width, active.window_height);
  platform::window_backend::SetPresentOptions({active.filter, active.vsync});
  os::ClearKeyBindings();
  for (int key = 0; key < kGameKeyCount; ++key)
    for (int physical : active.keys[size_t(key)])
      os::BindKey(physical, GameKeyCode(static_cast<GameKey>(key)));
  os::SetDesktopKeyHandler(OnDesktopKey);
  os::SetWindowShapeListener(RememberWindow);
}

void ToggleFullScreen() {
  if (!os::IsWindow(MainWindow)) return;
  os::SetWindowFullScreen(MainWindow, !os::GetWindowShape(MainWindow).full_screen);
}

std::string ScreenshotFolder() {
  const std::string pictures = platform::PicturesFolder();
  return pictures.empty() ? std::string() : pictures + "/skyfang";
}

bool SaveScreenshot() {
  platform::DecodedBitmap frame;
  std::string folder = ScreenshotFolder(), error = "no home folder";
  if (!platform::CapturePresentedFrame(frame)) {
    error = "nothing has been shown yet";
  } else if (!folder.empty() && platform::MakeFolders(folder, error)) {
    const std::string path = ScreenshotName(folder);
    if (platform::WriteImageFile(path, frame)) {
      std::fprintf(stderr, "skyfang: screenshot saved to %s\n", path.c_str());
      return true;
    }
    error = "cannot write " + path;
  }
  std::fprintf(stderr, "skyfang: no screenshot saved: %s\n", error.c_str());
  return false;
}
