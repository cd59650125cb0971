#include "platform/display/refresh_pacer.h"

#include <time.h>

#include <cerrno>

namespace platform {

namespace {

constexpr int64_t kSecond = 1000000000;

}  // namespace

void RefreshPacer::SetRate(int hertz) {
  period_ = kSecond / (hertz > 0 ? hertz : 60);
  next_ = 0;
}

int64_t RefreshPacer::NextAfter(int64_t now) {
  if (next_ == 0 || now >= next_ + period_) {
    next_ = now + period_;  // the first present, or one a refresh or more late
    return now;
  }
  const int64_t wake = next_ > now ? next_ : now;
  next_ += period_;
  return wake;
}

void RefreshPacer::Wait() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  const int64_t wake = NextAfter(int64_t(now.tv_sec) * kSecond + now.tv_nsec);
  const timespec until{time_t(wake / kSecond), long(wake % kSecond)};
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {}
}

}  // namespace platform
