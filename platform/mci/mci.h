// The multimedia command-string interface, for the MIDI sequencer:
//   open "<file>" type sequencer alias <name>
//   seek <name> to start      play <name> [notify]      stop <name>
//   close <name>              status <name> mode   (reply "playing" or "stopped")
// A play with notify reports its end to the window given with the command,
// through the callback set here, with one of the codes below.
#pragma once
#include <cstdint>

namespace platform::mci {

inline constexpr uint32_t kNotifySuccessful = 1;   // the piece played to its end
inline constexpr uint32_t kNotifySuperseded = 2;   // another play took its place
inline constexpr uint32_t kNotifyAborted = 4;      // stopped, rewound or closed first
inline constexpr uint32_t kSequencerDeviceId = 1;  // the device id notifications carry

inline constexpr uint32_t kErrorNone = 0;
inline constexpr uint32_t kErrorUnknownCommand = 1;  // a word the interface does not know
inline constexpr uint32_t kErrorNoSuchAlias = 2;     // no open device has that name
inline constexpr uint32_t kErrorAliasInUse = 3;      // a device is open already
inline constexpr uint32_t kErrorCannotOpen = 4;  // no such file, not a MIDI file, or no synthesiser

// Where notifications go: the window of the command, the code, the device id.
// It may run on the audio thread, so it should only post the notification on.
using NotifyCallback = void (*)(void* window, uint32_t code, uint32_t device_id);
void SetNotifyCallback(NotifyCallback callback);

// Carries out one command; 0 or an error above. `reply` (of `reply_size`
// bytes) receives the answer of a status command, NUL-terminated.
uint32_t SendString(const char* command, char* reply, uint32_t reply_size, void* notify_window);

void ResetState();  // the open device closed unnotified, no alias and no callback, as at start

}  // namespace platform::mci
