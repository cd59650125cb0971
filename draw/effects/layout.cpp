#include "draw/effects/layout.h"

#include <cmath>
#include <limits>

#include "platform/pixels.h"

namespace effects {

namespace {
bool reference_path_forced = false;
}

ChannelLayout MakeLayout(uint32_t red_mask, uint32_t green_mask, uint32_t blue_mask) {
  const platform::ChannelField r = platform::DecodeMask(red_mask),
                               g = platform::DecodeMask(green_mask),
                               b = platform::DecodeMask(blue_mask);
  return {r.mask, g.mask, b.mask, r.shift, g.shift, b.shift, r.max, g.max, b.max};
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
