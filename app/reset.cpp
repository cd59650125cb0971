// ResetApplication: the spine's globals back to their values at program start.
#include <algorithm>
#include <iterator>

#include "app/application.h"
#include "app/directsystem.h"
#include "app/reset_parts.h"
#include "app/run_control.h"
#include "app/states.h"
#include "app/wndproc.h"

void ResetApplication() {
  GameState = PrevGameState = StateChanged = PendingState = 0;
  FrameSeconds = 0.0f;
  FrameStart = BlinkDeadline = 0;
  AppActive = 0;
  CursorShown = BlinkOn = 1;
  Pointer = PointerState{};
  ClientOrigin = ClientPoint{};
  FullScreen = 1;
  ColorDepth = 16;
  MainWindow = nullptr;
  AppInstance = nullptr;

  LastKey = ScrollKey = SuspendedKey = SuspendedLeftButton = ShutdownStage = 0;
  InputSuspended = CountedKey = KeyCount = 0;
  CursorConfined = ConfineOption = 0;
  ReleaseCount = 0;
  std::fill(std::begin(WaitTable), std::end(WaitTable), 0u);
  DataRoot[0] = CommandLineCopy[0] = '\0';

  std::fill(std::begin(StateFunctions), std::end(StateFunctions), nullptr);
  GameTrace = FrameTrace{};
  SetRunSettings(RunSettings{});
  ResetOutputs();
  ResetSettingsFile();
}
