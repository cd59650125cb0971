#!/usr/bin/env bash
# Fails when a layer reaches past its boundary: code outside platform/ that
# includes a header of SDL2, FreeType, fontconfig, Assimp, FluidSynth or
# iconv; platform/ including the engine or the game; the engine including the
# game; the game including platform/ (it sees the engine only). The
# executable's main (main/), the tests and the benchmarks may include any
# layer, and the benchmarks the libraries they measure ours against.
set -u
root=${1:-.}
engine="app draw scene sound input"
failed=0

# refuse WHAT PATTERN FOLDER...: reports every include matching PATTERN in those folders.
refuse() {
  local what=$1 pattern=$2
  shift 2
  local folders=()
  for f in "$@"; do folders+=("$root/$f"); done
  local hits
  hits=$(grep -rnE "^\s*#\s*include\s*[<\"]($pattern)" "${folders[@]}" 2>/dev/null |
    grep -v "^$root/tests/check_platform_boundary.sh")
  if [ -n "$hits" ]; then
    echo "$what:"
    echo "$hits"
    failed=1
  fi
}

refuse "library headers included outside platform/" \
  'SDL|SDL2/|ft2build|freetype|fontconfig/|assimp/|fluidsynth|iconv' \
  $engine game main tools tests
refuse "platform/ includes the engine or the game" '(app|draw|scene|sound|input|game)/' platform
refuse "the engine includes the game" 'game/' $engine
refuse "the game includes platform/" 'platform/' game

[ $failed -eq 0 ] && echo "layer boundaries hold"
exit $failed
