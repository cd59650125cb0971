// The game's music, composed for it, as General MIDI files that loop cleanly: every part
// ends on the last bar line, with nothing left sounding.
#pragma once

#include <cstdint>
#include <vector>

namespace datagen {

std::vector<uint8_t> ComposeTitleTheme();  // D minor, 112 bpm, 16 bars: strings, saw lead, arpeggio
std::vector<uint8_t> ComposeStageTheme();  // E minor, 152 bpm, 16 bars: driving bass, guitars, lead

}  // namespace datagen
