#include "platform/mci/mci.h"

#include <strings.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/files/paths.h"
#include "platform/mci/sequencer.h"

namespace platform::mci {

namespace {

struct InterfaceState {
  NotifyCallback notify_callback = nullptr;
  std::string open_alias;  // the alias of the open sequencer, empty when none
};
InterfaceState state;

void Forward(void* window, uint32_t code) {
  if (state.notify_callback) state.notify_callback(window, code, kSequencerDeviceId);
}

// Words separated by blanks; a double-quoted string is one word.
std::vector<std::string> Split(const char* command) {
  std::vector<std::string> words;
  for (const char* p = command; *p;) {
    if (*p == ' ' || *p == '\t') {
      ++p;
      continue;
    }
    const char* start = p;
    if (*p == '"') {
      const char* close = std::strchr(p + 1, '"');
      const char* end = close ? close : p + std::strlen(p);
      words.emplace_back(p + 1, end);
      p = close ? close + 1 : end;
      continue;
    }
    while (*p && *p != ' ' && *p != '\t') ++p;
    words.emplace_back(start, p);
  }
  return words;
}

bool Is(const std::string& word, const char* keyword) {
  return strcasecmp(word.c_str(), keyword) == 0;
}

void Reply(char* reply, uint32_t size, const char* text) {
  if (!reply || size == 0) return;
  std::strncpy(reply, text, size - 1);
  reply[size - 1] = '\0';
}

uint32_t Open(const std::vector<std::string>& w) {
  // open <file> type sequencer alias <name>
  if (w.size() != 6 || !Is(w[2], "type") || !Is(w[3], "sequencer") || !Is(w[4], "alias"))
    return kErrorUnknownCommand;
  if (!state.open_alias.empty()) return kErrorAliasInUse;
  if (!SequencerOpen(ResolvePath(w[1]))) return kErrorCannotOpen;
  state.open_alias = w[5];
  return kErrorNone;
}

uint32_t OnDevice(const std::vector<std::string>& w, char* reply, uint32_t reply_size,
                  void* window) {
  const std::string& verb = w[0];
  const size_t n = w.size();
  if (Is(verb, "seek") && n == 4 && Is(w[2], "to") && Is(w[3], "start")) {
    SequencerSeekStart();
  } else if (Is(verb, "play") && (n == 2 || (n == 3 && Is(w[2], "notify")))) {
    SequencerPlay(n == 3 ? window : nullptr);
  } else if (Is(verb, "stop") && n == 2) {
    SequencerStop();
  } else if (Is(verb, "close") && n == 2) {
    SequencerClose();
    state.open_alias.clear();
  } else if (Is(verb, "status") && n == 3 && Is(w[2], "mode")) {
    Reply(reply, reply_size, SequencerPlaying() ? "playing" : "stopped");
  } else {
    return kErrorUnknownCommand;
  }
  return kErrorNone;
}

}  // namespace

void SetNotifyCallback(NotifyCallback callback) {
  state.notify_callback = callback;
  SetSequencerNotify(Forward);
}

void ResetState() {
  state.notify_callback = nullptr;  // the close below notifies no window
  if (!state.open_alias.empty()) SequencerClose();
  state = InterfaceState{};
}

uint32_t SendString(const char* command, char* reply, uint32_t reply_size, void* notify_window) {
  Reply(reply, reply_size, "");
  std::vector<std::string> words = Split(command ? command : "");
  if (words.size() < 2) return kErrorUnknownCommand;
  if (Is(words[0], "open")) return Open(words);
  if (state.open_alias.empty() || !Is(words[1], state.open_alias.c_str())) return kErrorNoSuchAlias;
  return OnDevice(words, reply, reply_size, notify_window);
}

}  // namespace platform::mci
