#include "platform/diagnostics.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {

// Read at every call: failures are rare, and tests turn the channel on and off.
void Debug(const char* format, ...) {
  const char* level = std::getenv("SKYFANG_LOG");
  if (!level || std::strcmp(level, "debug") != 0) return;
  char text[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  size_t end = std::strlen(text);
  while (end > 0 && (text[end - 1] == '\n' || text[end - 1] == '\r')) text[--end] = '\0';
  std::fprintf(stderr, "skyfang: debug: %s\n", text);
}

}  // namespace platform
