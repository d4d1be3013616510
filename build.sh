#!/usr/bin/env bash
# Installs what is missing, builds, and then runs the program or its tests.
#   ./build.sh run    build and start Orbela
#   ./build.sh test   build and run the whole test suite headless
# ORBELA_BUILD_DIR chooses the build folder (default build); ORBELA_CMAKE_ARGS
# adds options to its configuration (CI sets -DORBELA_WERROR=ON).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build_dir="${ORBELA_BUILD_DIR:-$here/build}"

packages=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev
          libgtest-dev libbenchmark-dev fonts-dejavu-core desktop-file-utils appstream
          clang-format-14)

install_missing() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "A instalar: ${missing[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
      echo "Faltam pacotes e o sudo não está instalado. Como root, execute:" >&2
      echo "  apt-get install ${missing[*]}" >&2
      exit 1
    fi
    sudo=(sudo)
  fi
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

build() {
  local extra=()
  read -r -a extra <<<"${ORBELA_CMAKE_ARGS:-}"
  if [ ! -f "$build_dir/build.ninja" ] || [ ${#extra[@]} -gt 0 ]; then
    cmake -S "$here" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${extra[@]}"
  fi
  cmake --build "$build_dir" --parallel "$(nproc)"
}

case "${1:-}" in
  deps)
    install_missing
    ;;
  run)
    install_missing
    build
    exec "$build_dir/orbela"
    ;;
  test)
    install_missing
    build
    cd "$build_dir"
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)"
    ;;
  *)
    echo "uso: $0 run | test" >&2
    exit 2
    ;;
esac
