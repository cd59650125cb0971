// Reading X files (text, binary with 32- or 64-bit floats, and the MSZIP-
// compressed forms of both) into mesh geometry, in the file's own left-handed
// axes. A file that cannot be read gives false and the reason why.
#pragma once
#include <string>
#include <string_view>

#include "platform/rm/mesh.h"

namespace rm {

// False for a missing, malformed, truncated or oversized file; `why` (if given) says what failed.
bool LoadXFile(std::string_view name, MeshGeometry& out, std::string* why = nullptr);
// The same from bytes in memory.
bool ParseXFile(const void* data, size_t size, MeshGeometry& out, std::string* why = nullptr);

}  // namespace rm
