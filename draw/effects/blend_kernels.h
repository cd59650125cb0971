// Colour kernels of the copying effects: each walks a CopyArea, skips the
// transparent source value 0 (the destination pixel stays) and writes the
// member's rule for every other source pixel s over destination pixel d.
#pragma once
#include "draw/effects/layout.h"

namespace effects {

void BlendHalf(const CopyArea& a, const ChannelLayout& l);  // (s + d) >> 1 per channel
void BlendAlpha(const CopyArea& a, const ChannelLayout& l, float red, float green,
                float blue);  // trunc(s x alpha + d x (1 - alpha)) per channel, each its own alpha
void BlendAdd(const CopyArea& a, const ChannelLayout& l);  // min(s + d, channel max) per channel
void BlendSub(const CopyArea& a, const ChannelLayout& l);  // max(d - red level of s, 0) per channel
void DrawChannels(const CopyArea& a, uint16_t keep);       // s AND keep, a result of 0 written too
void DrawBright(const CopyArea& a, const ChannelLayout& l, float red, float green,
                float blue);  // trunc(s x factor) per channel, not limited
void DrawGray(const CopyArea& a, const ChannelLayout& l);  // grey mean of s in all three channels
void DrawBlur(const CopyArea& a, const ChannelLayout& l,
              int n);  // mean of the n x n box kept inside the area

}  // namespace effects
