#!/usr/bin/env bash
# Installs the Debian packages SKYFANG needs to build, play and test.
# Idempotent: does nothing when every package is present; runs `apt-get update`
# once, and only when something is missing. Works as root or through sudo.
set -euo pipefail

packages=(
  # toolchain
  build-essential cmake ninja-build pkg-config git
  # engine platform layer
  libsdl2-dev libfreetype-dev libfontconfig-dev zlib1g-dev libfluidsynth-dev
  # fonts and General MIDI soundfont used at run time
  fonts-ipafont-gothic fonts-ipafont-mincho fluid-soundfont-gm
  # tests and benchmarks
  libgtest-dev libgmock-dev googletest libbenchmark-dev libsdl2-gfx-dev
  # llvmpipe through OSMesa, the renderer benchmark's peer
  libosmesa6-dev
  # the model library the X reader's oracle test and benchmark compare against
  libassimp-dev
  # clang with libFuzzer and the sanitizer runtimes: the portable build and fuzzing (make fuzz);
  # perl writes the portable build's Shift_JIS literals
  clang libclang-rt-14-dev perl
  # real-window tests under a virtual X server, with a window manager and window dumps
  xvfb x11-utils xdotool xauth openbox x11-apps
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "install-deps: these packages are missing and neither root nor sudo is available:" >&2
  printf '  %s\n' "${missing[@]}" >&2
  exit 1
fi

echo "install-deps: installing ${missing[*]}"
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
