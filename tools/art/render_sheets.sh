#!/bin/sh
# Builds the sheet renderer against an engine build and renders the art sheets.
#   tools/art/render_sheets.sh [BUILD_DIR] [OUTPUT_DIR] [--each]
# BUILD_DIR must hold libengine.a (cmake --build BUILD_DIR --target engine).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build/render}
out=${2:-$build/art-sheets}
each=${3:-}
if [ ! -f "$build/libengine.a" ]; then
    echo "no $build/libengine.a: run cmake --build $build --target engine first" >&2
    exit 1
fi
flags=""
# An engine built with the sanitizers needs them at link time too.
if grep -q '^TILVARO_SANITIZE:BOOL=ON' "$build/CMakeCache.txt" 2>/dev/null; then
    flags="-fsanitize=address,undefined -fno-omit-frame-pointer"
fi
libs=$(pkg-config --libs sdl2 SDL2_ttf SDL2_image SDL2_mixer libcurl pugixml)
cflags=$(pkg-config --cflags sdl2 SDL2_ttf SDL2_image SDL2_mixer)
# shellcheck disable=SC2086
g++ -std=c++20 -O1 -Wall -Wextra -Wno-unused-parameter $flags -I"$root" $cflags \
    -DTILVARO_SOURCE_DIR="\"$root\"" "$here/ArtSheets.cpp" "$build/libengine.a" $libs -pthread -o "$build/art_sheets"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy TILVARO_ASSETS="$root/assets" "$build/art_sheets" "$out" $each
