// Numbered wait timers and the busy wait, on the system tick count.
#include "app/application.h"
#include "app/directsystem.h"
#include "platform/os/clock.h"

uint32_t WaitTable[12] = {};

namespace {

constexpr int32_t kBusyWaitTimer = 11;

bool InRange(int32_t n, const char* operation) {
  if (n >= 1 && n <= 10) return true;
  DirectSystem::ReportError(operation, "ウェイトNoが範囲外です");
  return false;
}

}  // namespace

void DirectSystem::Init() {
  for (int32_t n = 1; n <= kBusyWaitTimer; ++n) WaitTable[n] = kWaitOff;
  DirectSystem::ResumeInput();
}

int32_t DirectSystem::SetWait(int32_t n, int32_t ms) {
  if (!InRange(n, "DirectSystem::SetWait")) return 0;
  WaitTable[n] = os::GetTickCount() + static_cast<uint32_t>(ms);
  return 1;
}

int32_t DirectSystem::InitWait(int32_t n) {
  if (!InRange(n, "DirectSystem::InitWait")) return 0;
  WaitTable[n] = kWaitOff;
  return 1;
}

int32_t DirectSystem::CheckWait(int32_t n) {
  if (!InRange(n, "DirectSystem::CheckWait")) return 0;
  return os::GetTickCount() > WaitTable[n] ? 1 : 0;
}

void DirectSystem::Wait(int32_t ms) {
  WaitTable[kBusyWaitTimer] = os::GetTickCount() + static_cast<uint32_t>(ms);
  while (os::GetTickCount() <= WaitTable[kBusyWaitTimer]) os::IdleTick();
  ResetFrameClock();
}
