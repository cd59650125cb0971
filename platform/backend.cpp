#include "platform/backend.h"

namespace platform {

namespace {
Backend selected = Backend::Headless;
}

void SelectBackend(Backend backend) { selected = backend; }
Backend CurrentBackend() { return selected; }
bool IsHeadless() { return selected == Backend::Headless; }

}  // namespace platform
