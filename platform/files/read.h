// Reading the files the program is given: regular files only, never more than
// a caller's cap, each failure with its reason (the system's own words for an
// errno, or what was wrong with the file).
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace platform {

// The whole of a regular file of at most max_bytes; false with the reason.
bool ReadRegularFile(const std::string& path, size_t max_bytes, std::vector<uint8_t>& out,
                     std::string& reason);
// Opens a regular file for reading (null with the reason); the caller closes it.
std::FILE* OpenRegularFile(const std::string& path, std::string& reason);
// One line on stderr naming a file the program needed and could not read, and why.
void ReportUnreadable(const std::string& path, const std::string& reason);

}  // namespace platform
