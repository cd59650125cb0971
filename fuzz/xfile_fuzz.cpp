// X model files, through the reader the mesh builder uses.
#include <cstddef>
#include <cstdint>

#include "fuzz/harness.h"
#include "platform/rm/xfile.h"

int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  rm::MeshGeometry geometry;
  std::string why;
  if (rm::ParseXFile(data, size, geometry, &why)) {
    for (int index : geometry.indices)
      if (size_t(index) >= geometry.positions.size())
        __builtin_trap();  // a corner past its vertices
  }
  return 0;
}
