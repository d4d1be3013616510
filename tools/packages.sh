# The Debian packages the project needs, one list per use; sourced by
# build.sh and tools/ci-robustness.sh (bash arrays, nothing run).

# What the program needs to build and run.
run_packages=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev
              fonts-dejavu-core qt6-translations-l10n libxcb1-dev
              qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools)
# What making the Debian package needs on top (dpkg-shlibdeps).
package_packages=(dpkg-dev)
# What compiling the libraries without Qt and their tests to WebAssembly and
# running them needs (the preset "wasm"; googletest holds GoogleTest's sources).
wasm_packages=(emscripten nodejs googletest)
# What the tests, the benchmarks and the package checks need on top.
# qt6-base-private-dev: Qt's private accessibility header, with which the
# tests switch accessibility on without a screen reader.
test_packages=(libgtest-dev libbenchmark-dev desktop-file-utils appstream lintian
               xvfb openbox xdotool wmctrl x11-utils imagemagick dbus dbus-x11 at-spi2-core
               python3 python3-xlib python3-pil python3-pyatspi
               orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng
               qt6-base-private-dev clang-format-14)
# What the sanitizer build needs on top (the preset "asan").
sanitizer_packages=(clang-14 libclang-rt-14-dev)
