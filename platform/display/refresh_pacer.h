// Paces presents to the display's refresh where nothing else waits for it: a
// present is followed by a sleep to the next refresh time, and a late one
// starts the count again rather than hurrying to catch up.
#pragma once
#include <cstdint>

namespace platform {

class RefreshPacer {
 public:
  void SetRate(int hertz);  // 0 or less: 60
  // The monotonic time in nanoseconds to sleep until after a present made at
  // now; now itself for the first present and for a late one.
  int64_t NextAfter(int64_t now);
  void Wait();  // sleeps until NextAfter(the monotonic clock's now)

 private:
  int64_t period_ = 16666667;
  int64_t next_ = 0;  // 0: nothing presented yet
};

}  // namespace platform
