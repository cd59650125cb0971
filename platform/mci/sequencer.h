// The one MIDI sequencer device: a piece loaded from a standard MIDI file,
// played by the synthesiser into the output stream. A play may ask for an end
// notification: success when the piece has passed its last event, aborted when
// a stop, seek or close cuts it short, superseded when another play replaces it.
#pragma once
#include <cstdint>
#include <string>

namespace platform::mci {

using NotifyFunction = void (*)(void* window, uint32_t code);

void SetSequencerNotify(NotifyFunction notify);  // where notifications go

bool SequencerOpen(
    const std::string& path);  // load a piece, stopped at its start; false: no file, no synthesiser
void SequencerClose();         // stop and forget the piece
void SequencerSeekStart();     // stop and rewind
void SequencerPlay(void* notify_window);  // play on from the position; null window: no notification
void SequencerStop();                     // stop where it is
bool SequencerPlaying();
void ResetSequencer();  // the piece and any notification due dropped unsent, out of the mix

}  // namespace platform::mci
