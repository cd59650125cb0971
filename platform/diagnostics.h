// The diagnostics channel: why a call into a library or the system failed, in
// that library's own words (SDL's error text, FreeType's, the soundfont
// loader's, errno). Silent unless SKYFANG_LOG=debug is set.
#pragma once

namespace platform {

// printf-style; with SKYFANG_LOG=debug writes "skyfang: debug: <text>" as one line on stderr.
void Debug(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace platform
