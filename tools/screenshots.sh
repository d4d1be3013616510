#!/usr/bin/env bash
# Renders the program offscreen into the pictures under docs/ that the README
# and the metainfo show. Run it again whenever the drawing changes.
#   tools/screenshots.sh [build dir]     (default: $ORBELA_BUILD_DIR or build/)
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${1:-${ORBELA_BUILD_DIR:-$here/build}}"

if [ ! -f "$build_dir/build.ninja" ] && [ ! -f "$build_dir/Makefile" ]; then
  cmake -S "$here" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build_dir" --target orbela_screenshots --parallel "$(nproc)"

# A fixed, plain setting: offscreen, scale 1, Portuguese decimal point rules of
# the C locale as in the tests.
env -u QT_SCALE_FACTOR QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 \
  "$build_dir/tools/orbela_screenshots" "$here/docs"

# The figure for worksheets that the README shows, through the program's own
# export (it needs no display).
cmake --build "$build_dir" --target orbela --parallel "$(nproc)"
env -u QT_SCALE_FACTOR LC_ALL=C.UTF-8 "$build_dir/orbela" --export "$here/docs/orbela-30.svg" \
  --angle 30 --functions sin,cos,tan,cot
