// The plain reference path of the pixel kernels: one pixel at a time, each
// step as the effect is defined. The fast kernels must give the same pixels;
// they fall back to these where their arithmetic could not match exactly.
#pragma once
#include "draw/effects/blend_kernels.h"
#include "draw/effects/blur_kernels.h"
#include "draw/effects/rotate_kernels.h"

namespace effects::reference {

void BlendHalf(const CopyArea& a, const ChannelLayout& l);
void BlendAlpha(const CopyArea& a, const ChannelLayout& l, float red, float green, float blue);
void BlendAdd(const CopyArea& a, const ChannelLayout& l);
void BlendSub(const CopyArea& a, const ChannelLayout& l);
void DrawChannels(const CopyArea& a, uint16_t keep);
void DrawBright(const CopyArea& a, const ChannelLayout& l, float red, float green, float blue);
void DrawGray(const CopyArea& a, const ChannelLayout& l);
void DrawBlur(const CopyArea& a, const ChannelLayout& l, int n);
void BlurRect(PixelRect r, const ChannelLayout& l, Fade fade);
void RiseBlur(PixelRect r, const ChannelLayout& l, Fade fade, Flicker& flicker);
void DrawRotated(const PixelRect& src, const RotateTarget& t, const Rotation& r,
                 const ChannelLayout& l);

}  // namespace effects::reference
