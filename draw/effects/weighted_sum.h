// The weighted sum behind the alpha and brightness kernels.
#pragma once
#include "draw/effects/layout.h"

namespace effects {

// trunc(s x w + d x rest) per channel for every opaque source pixel, on the
// fastest path that is exact for these weights; false (nothing drawn) when
// none is and the caller must take the reference path.
bool WeightedSum(const CopyArea& a, const ChannelLayout& l, const float (&w)[3],
                 const float (&rest)[3]);

}  // namespace effects
