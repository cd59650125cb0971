#include "platform/os/queue.h"
#include "platform/diagnostics.h"

#include <SDL.h>
#include <pthread.h>

#include <array>
#include <deque>
#include <mutex>
#include <vector>

#include "platform/backend.h"
#include "platform/os/internal.h"
#include "platform/os/keys.h"
#include "platform/os/messages.h"
#include "platform/os/replay.h"

namespace os {

namespace {

std::deque<Message> queue;
bool quit_posted = false;
int quit_code = 0;
std::array<bool, vk::Count> key_down{};  // as of the last message taken

// Messages posted from other threads (the audio thread's end-of-music
// notification) wait here until the main thread takes them into the queue.
const pthread_t main_thread = pthread_self();
std::mutex inbox_lock;
std::vector<Message> inbox;

void TakeInbox() {
  std::lock_guard<std::mutex> lock(inbox_lock);
  queue.insert(queue.end(), inbox.begin(), inbox.end());
  inbox.clear();
}

bool PostFromOtherThread(const Message& m) {
  {
    std::lock_guard<std::mutex> lock(inbox_lock);
    inbox.push_back(m);
  }
  if (SDL_WasInit(SDL_INIT_EVENTS)) {  // wakes a main thread blocked in WaitMessage
    SDL_Event wake{};
    wake.type = SDL_USEREVENT;
    if (SDL_PushEvent(&wake) < 0) platform::Debug("SDL_PushEvent: %s", SDL_GetError());
  }
  return true;
}

// Key messages move the key state as they leave the queue.
void NoteKeyMessage(const Message& m) {
  if (m.wparam >= vk::Count) return;
  bool down = m.message == msg::KeyDown || m.message == msg::SysKeyDown;
  bool up = m.message == msg::KeyUp || m.message == msg::SysKeyUp;
  if (down || up) key_down[m.wparam] = down;
}

}  // namespace

bool PeekMessage(Message& out) {
  if (!platform::IsHeadless()) internal::PumpSdlEvents(false);
  replay::DeliverInput();
  TakeInbox();
  while (!queue.empty()) {
    out = queue.front();
    queue.pop_front();
    NoteKeyMessage(out);
    if (IsWindow(out.window)) return true;  // messages of a destroyed window are dropped
  }
  if (quit_posted) {
    quit_posted = false;
    out = Message{nullptr, msg::Quit, static_cast<uintptr_t>(quit_code), 0};
    return true;
  }
  return false;
}

int32_t DispatchMessage(const Message& m) {
  if (!IsWindow(m.window)) return 0;
  return SendMessage(m.window, m.message, m.wparam, m.lparam);
}

int32_t SendMessage(Window window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
  if (!IsWindow(window)) return 0;
  return internal::ProcedureOf(window)(window, message, wparam, lparam);
}

bool PostMessage(Window window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
  if (!pthread_equal(pthread_self(), main_thread))
    return PostFromOtherThread({window, message, wparam, lparam});
  if (!IsWindow(window)) return false;
  queue.push_back(Message{window, message, wparam, lparam});
  return true;
}

void PostQuitMessage(int exit_code) {
  quit_posted = true;
  quit_code = exit_code;
}

void WaitMessage() {
  TakeInbox();
  if (!queue.empty() || quit_posted || platform::IsHeadless()) return;
  internal::PumpSdlEvents(
      replay::LiveInput());  // a replay's input comes from the recording, not by waiting
}

int16_t GetKeyState(int vk) {
  if (vk < 0 || vk >= vk::Count) return 0;
  return key_down[static_cast<size_t>(vk)] ? static_cast<int16_t>(0xFF80) : 0;
}

void internal::ResetQueue() {
  {
    std::lock_guard<std::mutex> lock(inbox_lock);
    inbox.clear();
  }
  queue.clear();
  quit_posted = false;
  quit_code = 0;
  key_down.fill(false);
}

size_t PendingMessages() {
  TakeInbox();
  return queue.size();
}

}  // namespace os
