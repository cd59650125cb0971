// What the raster effects and the rising blurs carry from one frame to the
// next: wave phases, tile drift, the drum's turn and the blurs' flicker. One
// struct so that DirectDraw::ResetState can put all of it back at once.
#pragma once
#include <cstdint>

#include "draw/effects/blur_kernels.h"

struct WaveMotion {
  float phase = 0.0f;  // degrees
  float roll = 0.0f;   // lines
};

struct EffectPhases {
  float wave_phase = 0.0f;                           // BlitWave's angle in degrees
  int32_t wave_sign = 1;                             // BlitWave's alternating direction
  float tile_offset_x = 0.0f, tile_offset_y = 0.0f;  // BlitTiles' drift, in [-size, 0]
  WaveMotion wave_roll, wave_tiles;                  // BlitWaveRoll and BlitWaveTiles
  float drum_phase = 0.0f;                           // BlitDrum's turn in lines
  effects::Flicker rise_flicker, rise_fade_flicker;  // RiseBlur and RiseFadeBlur
};

extern EffectPhases Phases;  // the effects' phases for the whole run
