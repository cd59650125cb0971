#include "draw/effects/layout.h"

#include <cmath>
#include <limits>

namespace effects {

namespace {
bool reference_path_forced = false;
}

ChannelLayout MakeLayout(uint32_t red_mask, uint32_t green_mask, uint32_t blue_mask, int red_shift,
                         int green_shift, int blue_shift) {
  return {red_mask,
          green_mask,
          blue_mask,
          red_shift,
          green_shift,
          blue_shift,
          red_mask >> red_shift,
          green_mask >> green_shift,
          blue_mask >> blue_shift};
}

int32_t TruncLevel(long double value) {
  if (std::isnan(value)) return 0;
  if (value <= std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  if (value >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(value);
}

void UseReferencePath(bool on) { reference_path_forced = on; }
bool ReferencePathForced() { return reference_path_forced; }

}  // namespace effects
