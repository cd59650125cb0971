// Desktop depth, window mode, free disk space and free memory.
#include <algorithm>

#include "app/application.h"
#include "app/directsystem.h"
#include "platform/os/system.h"

namespace {

// Amounts past 32 bits read as the largest 32-bit amount.
uint32_t Saturate32(uint64_t bytes) {
  return static_cast<uint32_t>(std::min<uint64_t>(bytes, UINT32_MAX));
}

}  // namespace

int32_t DirectSystem::GetDisplayDepth() { return os::DisplayDepth(); }

int32_t DirectSystem::IsWindowed() { return FullScreen == 0 ? 1 : 0; }

uint32_t DirectSystem::GetDiskFree(int32_t drive) {
  return Saturate32(os::DiskFree(static_cast<char>(drive & 0xFF)));
}

uint32_t DirectSystem::GetFreeMemory() { return Saturate32(os::FreeMemory()); }
