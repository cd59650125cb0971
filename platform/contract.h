// Contracts a caller must keep, checked in debug builds: a broken one names its condition and
// place on stderr and aborts. Release builds (NDEBUG) compile the check away.
#pragma once
#include <cstdio>
#include <cstdlib>

namespace platform {

[[noreturn]] inline void ContractBroken(const char* condition, const char* file, int line) {
  std::fprintf(stderr, "contract broken: %s (%s:%d)\n", condition, file, line);
  std::abort();
}

}  // namespace platform

#ifdef NDEBUG
// The condition stays compiled but never runs, so what only it uses still counts as used.
#define SKYFANG_EXPECTS(condition) static_cast<void>(false && (condition))
#else
#define SKYFANG_EXPECTS(condition) \
  ((condition) ? static_cast<void>(0) : ::platform::ContractBroken(#condition, __FILE__, __LINE__))
#endif
