// The compressed form of an X file: its body in MSZIP blocks, each a deflate
// stream that may refer back into the block before it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace datagen {

// A text or binary X file ("txt " or "bin " in its header) as "tzip" or "bzip",
// in blocks of at most `block_bytes` inflated bytes (32768 at most).
std::vector<uint8_t> CompressXFile(const std::vector<uint8_t>& file, size_t block_bytes);

}  // namespace datagen
