#!/usr/bin/env bash
# Installs the Debian packages SKYFANG needs, by what is to be done:
#   install-deps.sh play      build and play
#   install-deps.sh package   build, play and make the Debian package
#   install-deps.sh test      all of those, and build and run the tests (the default)
# Idempotent: does nothing when every package is present; runs `apt-get update`
# once, and only when something is missing. Works as root or through sudo.
set -euo pipefail

purpose=${1:-test}

play=(
  # toolchain
  build-essential cmake ninja-build pkg-config
  # engine platform layer
  libsdl2-dev libfreetype-dev libfontconfig-dev zlib1g-dev libfluidsynth-dev
  # fonts and General MIDI soundfont used at run time
  fonts-ipafont-gothic fonts-ipafont-mincho fluid-soundfont-gm
)
package=(
  # CPack's Debian package: its dependencies from the linked libraries (dpkg-shlibdeps)
  dpkg-dev file
)
test=(
  git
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
  # the checks of the installed desktop file and metainfo
  desktop-file-utils appstream
)

case "$purpose" in
  play) packages=("${play[@]}") ;;
  package) packages=("${play[@]}" "${package[@]}") ;;
  test) packages=("${play[@]}" "${package[@]}" "${test[@]}") ;;
  *)
    echo "usage: $0 [play|package|test]" >&2
    exit 2
    ;;
esac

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
