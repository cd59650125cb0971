// Reading X files (text, binary and their compressed forms) into mesh
// geometry. A file without normals gets them by averaging the normals of the
// faces that meet at each position, so shading runs smoothly across edges.
#pragma once
#include <string_view>

#include "platform/rm/mesh.h"

namespace rm {

bool LoadXFile(std::string_view name,
               MeshGeometry& out);  // false for a missing, malformed or truncated file
bool ParseXFile(const void* data, size_t size, MeshGeometry& out);  // the same from bytes in memory

}  // namespace rm
