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

NotifyFunction notify_function = nullptr;
Synth* synth = nullptr;
std::unique_ptr<MidiSequence> piece;  // everything below is guarded by the mixer lock
size_t next_event = 0;
uint64_t position = 0;
bool playing = false;
uint64_t tail = kTailFrames;  // frames rendered since the music stopped
Notification waiting;         // the notification the current play asked for
Notification ended;           // a success notification for the caller of the mix

void Deliver(void* window, uint32_t code) {
  if (notify_function) notify_function(window, code);
}

// Takes the notification the current play waits for (the caller holds the
// lock and delivers it once the lock is let go).
Notification TakeWaiting() {
  Notification taken = waiting;
  waiting = {};
  return taken;
}

// Stops playing; the sounding notes are released and ring out for a while.
void Halt() {
  if (playing) synth->NotesOff();
  playing = false;
  tail = 0;
}

void Render(float* left, float* right, int frames) {
  if (!piece || (!playing && tail >= kTailFrames)) return;
  int done = 0;
  while (playing && done < frames) {
    const auto& events = piece->events;
    uint64_t until = std::min(position + uint64_t(frames - done), piece->length_frames);
    while (next_event < events.size() && events[next_event].frame <= position)
      synth->Send(events[next_event++], *piece);
    if (next_event < events.size()) until = std::min(until, events[next_event].frame);
    int n = int(until - position);
    synth->Render(left + done, right + done, n);
    position += uint64_t(n);
    done += n;
    if (position >= piece->length_frames && next_event >= events.size()) {
      Halt();
      ended = TakeWaiting();
    }
  }
  if (done < frames) {
    synth->Render(left + done, right + done, frames - done);
    tail += uint64_t(frames - done);
    if (tail >= kTailFrames || !synth->Sounding()) {
      synth->SoundsOff();
      tail = kTailFrames;
    }
  }
}

void AfterMix() {
  Notification due;
  {
    auto lock = audio::LockMixer();
    std::swap(due, ended);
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

void SetSequencerNotify(NotifyFunction notify) { notify_function = notify; }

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
  synth = Synth::Get();
  if (!synth) return false;
  Command(kNotifyAborted, [&](std::unique_ptr<MidiSequence>& old) {
    old = std::move(piece);
    piece = std::move(loaded);
    next_event = 0;
    position = 0;
    playing = false;
    tail = kTailFrames;
    synth->Reset();
    synth->Prepare(*piece);
    return TakeWaiting();
  });
  audio::SetStreamSource(&source);
  return true;
}

void SequencerClose() {
  Command(kNotifyAborted, [](std::unique_ptr<MidiSequence>& old) {
    if (piece) synth->SoundsOff();
    old = std::move(piece);
    playing = false;
    tail = kTailFrames;
    return TakeWaiting();
  });
}

void SequencerSeekStart() {
  Command(kNotifyAborted, [](std::unique_ptr<MidiSequence>&) {
    if (piece) Halt();
    position = 0;
    next_event = 0;
    return TakeWaiting();
  });
}

void SequencerPlay(void* notify_window) {
  Command(kNotifySuperseded, [&](std::unique_ptr<MidiSequence>&) {
    Notification replaced = TakeWaiting();
    if (!piece) return replaced;
    if (position >= piece->length_frames && next_event >= piece->events.size()) {
      position = 0;  // a piece at its end plays again from the start
      next_event = 0;
    }
    playing = true;
    if (notify_window) waiting = {notify_window, true};
    return replaced;
  });
}

void SequencerStop() {
  Command(kNotifyAborted, [](std::unique_ptr<MidiSequence>&) {
    if (piece) Halt();
    return TakeWaiting();
  });
}

bool SequencerPlaying() {
  auto lock = audio::LockMixer();
  return playing;
}

}  // namespace platform::mci
