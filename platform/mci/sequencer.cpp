#include "platform/mci/sequencer.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/audio/mixer.h"
#include "platform/audio/output.h"
#include "platform/files/read.h"
#include "platform/mci/mci.h"
#include "platform/mci/smf.h"
#include "platform/mci/synth.h"

namespace platform::mci {

namespace {

constexpr uint64_t kTailFrames = 3 * audio::kMixRate;  // longest ring-out after a stop

struct Notification {
  void* window = nullptr;
  bool pending = false;
};

struct SequencerState {
  NotifyFunction notify_function = nullptr;
  Synth* synth = nullptr;
  std::unique_ptr<MidiSequence> piece;  // everything below is guarded by the mixer lock
  size_t next_event = 0;
  uint64_t position = 0;
  bool playing = false;
  uint64_t tail = kTailFrames;  // frames rendered since the music stopped
  Notification waiting;         // the notification the current play asked for
  Notification ended;           // a success notification for the caller of the mix
};
SequencerState state;

void Deliver(void* window, uint32_t code) {
  if (state.notify_function) state.notify_function(window, code);
}

// Takes the notification the current play waits for (the caller holds the
// lock and delivers it once the lock is let go).
Notification TakeWaiting() {
  Notification taken = state.waiting;
  state.waiting = {};
  return taken;
}

// Stops playing; the sounding notes are released and ring out for a while.
void Halt() {
  if (state.playing) state.synth->NotesOff();
  state.playing = false;
  state.tail = 0;
}

void Render(float* left, float* right, int frames, float level) {
  if (!state.piece || (!state.playing && state.tail >= kTailFrames)) return;
  int done = 0;
  while (state.playing && done < frames) {
    const auto& events = state.piece->events;
    uint64_t until = std::min(state.position + uint64_t(frames - done), state.piece->length_frames);
    while (state.next_event < events.size() && events[state.next_event].frame <= state.position)
      state.synth->Send(events[state.next_event++], *state.piece);
    if (state.next_event < events.size()) until = std::min(until, events[state.next_event].frame);
    int n = int(until - state.position);
    state.synth->Render(left + done, right + done, n, level);
    state.position += uint64_t(n);
    done += n;
    if (state.position >= state.piece->length_frames && state.next_event >= events.size()) {
      Halt();
      state.ended = TakeWaiting();
    }
  }
  if (done < frames) {
    state.synth->Render(left + done, right + done, frames - done, level);
    state.tail += uint64_t(frames - done);
    if (state.tail >= kTailFrames || !state.synth->Sounding()) {
      state.synth->SoundsOff();
      state.tail = kTailFrames;
    }
  }
}

void AfterMix() {
  Notification due;
  {
    auto lock = audio::LockMixer();
    std::swap(due, state.ended);
  }
  if (due.pending) Deliver(due.window, kNotifySuccessful);
}

const audio::StreamSource source{Render, AfterMix};

// Runs `change` under the mixer lock, then delivers the notification it ended
// with `code`, and frees an old piece outside the lock.
template <typename Change>
void Command(uint32_t code, Change change) {
  std::unique_ptr<MidiSequence> old;
  Notification cut;
  {
    auto lock = audio::LockMixer();
    cut = change(old);
  }
  if (cut.pending) Deliver(cut.window, code);
}

}  // namespace

void SetSequencerNotify(NotifyFunction notify) { state.notify_function = notify; }

bool SequencerOpen(const std::string& path) {
  std::vector<uint8_t> bytes;
  auto loaded = std::make_unique<MidiSequence>();
  std::string reason;
  if (!ReadRegularFile(path, kMaxMidiFileBytes, bytes, reason)) {
    ReportUnreadable(path, reason);
    return false;
  }
  if (!ParseMidiFile(bytes.data(), bytes.size(), audio::kMixRate, *loaded)) {
    ReportUnreadable(path, "not a standard MIDI file this program plays");
    return false;
  }
  if (!audio::OpenOutput()) return false;  // no sound card: the soundfont is not even loaded
  state.synth = Synth::Get();
  if (!state.synth) return false;
  Command(kNotifyAborted, [&](std::unique_ptr<MidiSequence>& old) {
    old = std::move(state.piece);
    state.piece = std::move(loaded);
    state.next_event = 0;
    state.position = 0;
    state.playing = false;
    state.tail = kTailFrames;
    state.synth->Reset();
    state.synth->Prepare(*state.piece);
    return TakeWaiting();
  });
  audio::SetStreamSource(&source);
  return true;
}

void SequencerClose() {
  Command(kNotifyAborted, [](std::unique_ptr<MidiSequence>& old) {
    if (state.piece) state.synth->SoundsOff();
    old = std::move(state.piece);
    state.playing = false;
    state.tail = kTailFrames;
    return TakeWaiting();
  });
}

void SequencerSeekStart() {
  Command(kNotifyAborted, [](std::unique_ptr<MidiSequence>&) {
    if (state.piece) Halt();
    state.position = 0;
    state.next_event = 0;
    return TakeWaiting();
  });
}

void SequencerPlay(void* notify_window) {
  Command(kNotifySuperseded, [&](std::unique_ptr<MidiSequence>&) {
    Notification replaced = TakeWaiting();
    if (!state.piece) return replaced;
    if (state.position >= state.piece->length_frames &&
        state.next_event >= state.piece->events.size()) {
      state.position = 0;  // a piece at its end plays again from the start
      state.next_event = 0;
    }
    state.playing = true;
    if (notify_window) state.waiting = {notify_window, true};
    return replaced;
  });
}

void SequencerStop() {
  Command(kNotifyAborted, [](std::unique_ptr<MidiSequence>&) {
    if (state.piece) Halt();
    return TakeWaiting();
  });
}

void ResetSequencer() {
  audio::SetStreamSource(nullptr);
  std::unique_ptr<MidiSequence> old;
  {
    auto lock = audio::LockMixer();
    old = std::move(state.piece);
    state = SequencerState{};
  }
}

bool SequencerPlaying() {
  auto lock = audio::LockMixer();
  return state.playing;
}

}  // namespace platform::mci
