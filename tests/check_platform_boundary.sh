#!/usr/bin/env bash
# Fails when code outside platform/ includes a header of SDL2, FreeType,
# fontconfig, Assimp, FluidSynth or iconv.
set -u
root=${1:-.}
hits=$(grep -rnE '^\s*#\s*include\s*[<"](SDL|SDL2/|ft2build|freetype|fontconfig/|assimp/|fluidsynth|iconv)' \
  "$root"/app "$root"/game "$root"/draw "$root"/scene "$root"/sound "$root"/input "$root"/tools \
  "$root"/tests 2>/dev/null | grep -v "^$root/tests/check_platform_boundary.sh")
if [ -n "$hits" ]; then
  echo "library headers included outside platform/:"
  echo "$hits"
  exit 1
fi
echo "platform boundary holds"
