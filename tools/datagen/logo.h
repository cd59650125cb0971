// The finishes of the game's lettering, shared by the title and the loading banner.
#pragma once

#include "finish.h"

namespace datagen {

MetalFinish ChromeFinish(float bevel_width, float rim_width,
                         float glow_radius);  // sky-and-sunset chrome
MetalFinish PanelFinish();                    // the thin glowing frame of a panel

}  // namespace datagen
