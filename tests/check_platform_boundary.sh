#!/usr/bin/env bash
# Fails when a layer reaches past its boundary: code outside platform/ that
# includes a header of SDL2, FreeType, fontconfig, zlib, FluidSynth or iconv;
# any code but the X reader's oracle test and benchmark that includes Assimp,
# the test-only library they compare against; platform/ including the engine
# or the game; the engine including the game; the game including platform/
# (it sees the engine only). The executable's main (main/), the tests, the fuzz
# targets and the benchmarks may include any layer, and the benchmarks the
# libraries they measure ours against.
set -u
root=${1:-.}
engine="app draw scene sound input"
failed=0

# refuse WHAT PATTERN ALLOWED FOLDER...: reports every include matching PATTERN
# in those folders, except in the files ALLOWED matches (an extended regex).
refuse() {
  local what=$1 pattern=$2 allowed=$3
  shift 3
  local folders=()
  for f in "$@"; do folders+=("$root/$f"); done
  local hits
  hits=$(grep -rnE "^\s*#\s*include\s*[<\"]($pattern)" "${folders[@]}" 2>/dev/null |
    grep -vE "^$root/($allowed):")
  if [ -n "$hits" ]; then
    echo "$what:"
    echo "$hits"
    failed=1
  fi
}

refuse "library headers included outside platform/" \
  'SDL|SDL2/|ft2build|freetype|fontconfig/|zlib|fluidsynth|iconv' \
  'tests/check_platform_boundary.sh' $engine game main tools tests fuzz
refuse "Assimp included outside the X reader's oracle" 'assimp/' \
  'tests/xfile/oracle_test.cpp|bench/bench_xfile.cpp' platform $engine game main tools tests fuzz bench
refuse "platform/ includes the engine or the game" '(app|draw|scene|sound|input|game)/' '' platform
refuse "the engine includes the game" 'game/' '' $engine
refuse "the game includes platform/" 'platform/' '' game

[ $failed -eq 0 ] && echo "layer boundaries hold"
exit $failed
