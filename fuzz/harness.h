// The entry point every fuzz target defines. Under libFuzzer it is called with
// generated inputs; in the plain build a driver calls it with each file of the
// committed seed corpus and reproducers.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fuzz {

// Writes the input to a file of this process (for readers that take a path)
// and returns its path; the same path every call, overwritten, removed at exit.
std::string InputFile(const uint8_t* data, size_t size, const char* ending);

}  // namespace fuzz
