// The message queue of the program's one thread: input turned into window
// messages, posted messages, the quit message, and the key state as of the
// last message taken from the queue.
#pragma once
#include <cstdint>

#include "platform/os/window.h"

namespace os {

struct Message {
  Window window = nullptr;  // null for the quit message
  uint32_t message = 0;
  uintptr_t wparam = 0;
  intptr_t lparam = 0;
};

bool PeekMessage(Message& out);  // takes the next message; false when none is pending
int32_t DispatchMessage(
    const Message& m);  // hands it to its window's procedure, returns the result
int32_t SendMessage(Window window, uint32_t message, uintptr_t wparam,
                    intptr_t lparam);  // calls the procedure now
bool PostMessage(Window window, uint32_t message, uintptr_t wparam,
                 intptr_t lparam);    // queues it; false if no window (any thread may post)
void PostQuitMessage(int exit_code);  // the loop gets Quit once the queue is empty
void WaitMessage();           // blocks until a message is pending (headless: returns at once)
int16_t GetKeyState(int vk);  // bit 0x80 set when the key was down, as of the last message taken
size_t PendingMessages();     // messages waiting in the queue

}  // namespace os
