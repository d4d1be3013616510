#!/usr/bin/env bash
# Installs what is missing, builds, and then runs the program or its tests.
#   ./build.sh run       build the program alone and start Orbela
#   ./build.sh test      build everything and run the whole test suite headless
#   ./build.sh package   build the program and make its Debian package
#   ./build.sh web       build the program in a page, the folder build-web/
#   ./build.sh serve     build it and serve it on http://127.0.0.1:8080
#   ./build.sh deps      install everything the commands above and the WebAssembly
#                        build (CMakePresets.json, "wasm") need
# Run it as yourself (it asks sudo for the packages) or with sudo: the build
# tree always belongs to the user who called it.
# ORBELA_BUILD_DIR chooses the build folder (default build); ORBELA_CMAKE_ARGS
# adds options to its configuration (CI sets -DORBELA_WERROR=ON).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build_dir="${ORBELA_BUILD_DIR:-$here/build}"

# The package lists (run_packages, package_packages, wasm_packages, test_packages).
source "$here/tools/packages.sh"

# What the page needs to build (emscripten, the face and its subsetting, and
# run_packages for the desktop's glyphs) and its tests (headless Chromium over
# its DevTools protocol).
web_packages=(cmake ninja-build emscripten nodejs libstb-dev fonts-dejavu-core fonttools python3-fonttools
              python3-brotli python3 python3-pil chromium python3-websocket)

# May this user run apt-get through sudo? Without a password, or by typing
# it when there is a terminal to ask on.
may_sudo() {
  command -v sudo >/dev/null 2>&1 || return 1
  sudo -n true 2>/dev/null && return 0
  [ -t 0 ] && sudo -v
}

install_missing() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local apt=(env DEBIAN_FRONTEND=noninteractive apt-get)
  if [ "$(id -u)" -ne 0 ]; then
    if ! may_sudo; then
      echo "Faltam pacotes: ${missing[*]}" >&2
      echo "Este utilizador não os pode instalar (o sudo não está instalado ou não lhe é permitido)." >&2
      echo "Como root, execute:" >&2
      echo "  apt-get install ${missing[*]}" >&2
      echo "e depois volte a correr $0 ${command_name}." >&2
      exit 1
    fi
    apt=(sudo "${apt[@]}")
  fi
  echo "A instalar: ${missing[*]}"
  "${apt[@]}" update -q
  "${apt[@]}" install -y -q --no-install-recommends "${missing[@]}"
}

# Under sudo, everything after the packages runs as the user who called sudo
# and owns this checkout, so that every file of the build tree is theirs (a
# tree left by an earlier run as root is handed back first).
as_user=()
if [ "$(id -u)" -eq 0 ] && [ -n "${SUDO_UID:-}" ] && [ "${SUDO_UID}" != 0 ] &&
   [ "$(stat -c %u "$here")" = "$SUDO_UID" ]; then
  user_home="$(getent passwd "$SUDO_UID" | cut -d: -f6)"
  as_user=(setpriv --reuid="$SUDO_UID" --regid="${SUDO_GID:-$SUDO_UID}" --init-groups
           env HOME="${user_home:-$HOME}" USER="${SUDO_USER:-}" LOGNAME="${SUDO_USER:-}")
  if [ -e "$build_dir" ] && [ -n "$(find "$build_dir" ! -user "$SUDO_UID" -print -quit)" ]; then
    chown -R "$SUDO_UID:${SUDO_GID:-$SUDO_UID}" "$build_dir"
  fi
fi

# configure <cmake options>: (re)configures the build tree, from the normal
# build's preset (CMakePresets.json) in the folder chosen.
configure() {
  local extra=()
  read -r -a extra <<<"${ORBELA_CMAKE_ARGS:-}"
  "${as_user[@]}" cmake -S "$here" --preset default -B "$build_dir" "$@" "${extra[@]}"
}

command_name="${1:-}"
case "$command_name" in
  deps)
    install_missing "${run_packages[@]}" "${package_packages[@]}" "${test_packages[@]}" \
      "${wasm_packages[@]}" "${web_packages[@]}"
    ;;
  web | serve)
    install_missing "${run_packages[@]}" "${web_packages[@]}"
    # The page prints the desktop's own glyphs, written out by a tool of the
    # desktop build: that tool is built first.
    [ -f "$build_dir/build.ninja" ] || configure -DORBELA_TESTS=OFF -DORBELA_BENCH=OFF
    "${as_user[@]}" cmake --build "$build_dir" --target orbela_bake_glyphs --parallel "$(nproc)"
    glyph_tool="$build_dir/tools/glyphs/orbela_bake_glyphs"
    # Debian's emscripten finds its JavaScript modules (acorn) there when the
    # Node.js on the PATH is not Debian's own.
    export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
    if [ ! -f "$here/build-web-tree/build.ninja" ] ||
       ! grep -qxF "ORBELA_GLYPH_TOOL:FILEPATH=$glyph_tool" "$here/build-web-tree/CMakeCache.txt"; then
      read -r -a extra <<<"${ORBELA_CMAKE_ARGS:-}"
      "${as_user[@]}" env NODE_PATH="$NODE_PATH" emcmake cmake -S "$here" --preset web \
        -DORBELA_GLYPH_TOOL="$glyph_tool" "${extra[@]}"
    fi
    "${as_user[@]}" env NODE_PATH="$NODE_PATH" cmake --build "$here/build-web-tree" --parallel "$(nproc)"
    echo "Página: $here/build-web"
    if [ "$command_name" = serve ]; then
      echo "A servir em http://127.0.0.1:8080/ (Ctrl+C termina)"
      cd "$here/build-web"
      exec "${as_user[@]}" /usr/bin/python3 -m http.server --bind 127.0.0.1 8080
    fi
    ;;
  run)
    install_missing "${run_packages[@]}"
    # A tree configured earlier (perhaps with the tests) is kept as it is.
    [ -f "$build_dir/build.ninja" ] || configure -DORBELA_TESTS=OFF -DORBELA_BENCH=OFF
    "${as_user[@]}" cmake --build "$build_dir" --target orbela --parallel "$(nproc)"
    exec "${as_user[@]}" "$build_dir/orbela"
    ;;
  test)
    install_missing "${run_packages[@]}" "${package_packages[@]}" "${test_packages[@]}"
    configure -DORBELA_TESTS=ON -DORBELA_BENCH=ON
    "${as_user[@]}" cmake --build "$build_dir" --parallel "$(nproc)"
    cd "$build_dir"
    # Most tests wait on an X server, a window manager or a timer rather
    # than compute: at least four run side by side, one per core on more.
    jobs="$(nproc)"
    [ "$jobs" -ge 4 ] || jobs=4
    exec "${as_user[@]}" env QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$jobs"
    ;;
  package)
    install_missing "${run_packages[@]}" "${package_packages[@]}"
    [ -f "$build_dir/build.ninja" ] || configure -DORBELA_TESTS=OFF -DORBELA_BENCH=OFF
    "${as_user[@]}" cmake --build "$build_dir" --parallel "$(nproc)"
    cd "$build_dir"
    "${as_user[@]}" cpack -G DEB
    echo "Pacote: $(ls "$build_dir"/orbela_*.deb)"
    ;;
  *)
    echo "uso: $0 run | test | package | web | serve | deps" >&2
    exit 2
    ;;
esac
