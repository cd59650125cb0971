// The game's sound effects, synthesised.
#pragma once

#include <cstdint>
#include <vector>

namespace datagen {

std::vector<float> SynthesiseShot();  // a bright laser zap falling in pitch, about 0.2 s
std::vector<float>
SynthesiseExplosion();  // a thump and a roar of noise that darkens as it fades, about 1 s

}  // namespace datagen
