// The X files the reader's tests read: real models nobody on the project wrote,
// copies of the game's own models in every encoding, and hostile files.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace xtest {

std::vector<std::string> RealModels();  // paths of the real corpus (unpacked where it was gzipped)
std::vector<std::string> GameModelCopies();  // the game's models as text, bin32, bin64, bzip, tzip
std::vector<std::string> HostileFiles();     // the committed hostile files
std::vector<uint8_t> ReadFile(const std::string& path);  // empty when unreadable

}  // namespace xtest
