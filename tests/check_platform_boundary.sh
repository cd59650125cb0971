#!/usr/bin/env bash
# Fails when code outside platform/ includes a header of SDL2, FreeType,
# fontconfig, zlib, FluidSynth or iconv, or when any code but the X reader's
# oracle test and benchmark includes Assimp, the test-only library they compare against.
set -u
root=${1:-.}
outside=("$root"/app "$root"/game "$root"/draw "$root"/scene "$root"/sound "$root"/input
  "$root"/tools "$root"/tests "$root"/fuzz)
hits=$(grep -rnE '^\s*#\s*include\s*[<"](SDL|SDL2/|ft2build|freetype|fontconfig/|zlib|fluidsynth|iconv)' \
  "${outside[@]}" 2>/dev/null | grep -v "^$root/tests/check_platform_boundary.sh")
assimp=$(grep -rnE '^\s*#\s*include\s*[<"]assimp/' "${outside[@]}" "$root"/platform "$root"/bench \
  2>/dev/null | grep -v "^$root/tests/check_platform_boundary.sh" |
  grep -v "^$root/tests/xfile/oracle_test.cpp:" | grep -v "^$root/bench/bench_xfile.cpp:")
if [ -n "$hits$assimp" ]; then
  echo "library headers included outside platform/:"
  printf '%s\n' "$hits" "$assimp" | grep .
  exit 1
fi
echo "platform boundary holds"
