// A first look at an X file before the importer sees it: counts that promise
// more items than the file could hold are refused, so no reader allocates
// memory for them. Text files are scanned for their integers, binary files
// walked token by token.
#pragma once
#include <cstddef>
#include <cstdint>

namespace rm {

// False when some count or list in the file is beyond what its size allows.
bool XFileCountsPlausible(const uint8_t* data, size_t size);

}  // namespace rm
