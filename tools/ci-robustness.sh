#!/usr/bin/env bash
# Robustness checks for CI: the whole test suite under AddressSanitizer,
# UndefinedBehaviorSanitizer (no recovery) and LeakSanitizer, the seeded
# random-input run, the fuzz targets and the soak. Every section runs; the
# script fails when any of them found something.
#   tools/ci-robustness.sh
# ORBELA_EVENTS (events per seed, default 20000), ORBELA_FUZZ_SECONDS (per
# target, default 20), ORBELA_SOAK_TICKS (default 1000000) and
# ORBELA_SOAK_BUILD_DIR (the normal build the soak runs in, default build)
# change the amounts.
set -uo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
asan_dir="$here/build-asan"
soak_dir="${ORBELA_SOAK_BUILD_DIR:-$here/build}"
jobs="$(nproc)"
events="${ORBELA_EVENTS:-20000}"
fuzz_seconds="${ORBELA_FUZZ_SECONDS:-20}"
fixed_seeds=(1 2 3 20240607)
failed=()
started=$SECONDS

section() {
  echo
  echo "=== $* ($((SECONDS - started)) s) ==="
}

fail() {
  failed+=("$1")
  echo "*** FAILED: $1"
}

section "Packages"
packages=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev
          libgtest-dev libbenchmark-dev fonts-dejavu-core clang-14 libclang-rt-14-dev
          qt6-translations-l10n libxcb1-dev xvfb openbox xdotool wmctrl x11-utils imagemagick dbus dbus-x11
          at-spi2-core python3 python3-xlib python3-pil python3-pyatspi)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
    "${missing[@]}" || { echo "cannot install ${missing[*]}" >&2; exit 1; }
else
  echo "all present"
fi

section "Sanitizer build (clang-14, ASan + UBSan + LSan) in build-asan"
flags="-fsanitize=address,undefined,float-divide-by-zero -fno-sanitize-recover=all -fno-omit-frame-pointer"
if [ ! -f "$asan_dir/build.ninja" ]; then
  cmake -S . -B "$asan_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++-14 -DORBELA_FUZZ=ON -DORBELA_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" ||
    { echo "configuration failed" >&2; exit 1; }
fi
cmake --build "$asan_dir" --parallel "$jobs" || { echo "sanitizer build failed" >&2; exit 1; }

# Reports end the process with an error; leaks are reported at exit. Qt
# itself is not instrumented: its own one-time allocations are suppressed.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$here/tools/lsan.supp:print_suppressions=0"
export QT_QPA_PLATFORM=offscreen
export LC_ALL=C.UTF-8

section "Whole test suite under the sanitizers"
ctest --test-dir "$asan_dir" --output-on-failure --parallel "$jobs" --timeout 900 ||
  fail "test suite under the sanitizers"

section "Random input: ${#fixed_seeds[@]} fixed seeds and one new one, $events events each"
new_seed=$(od -An -N6 -tu8 /dev/urandom | tr -d ' ')
echo "new seed this run: $new_seed (replay: ORBELA_SEED=$new_seed ORBELA_EVENTS=$events)"
random_log="$asan_dir/random-input"
mkdir -p "$random_log"
run_seed() {
  ORBELA_SEED="$1" ORBELA_EVENTS="$events" "$asan_dir/tests/robustness/RandomInputTest" \
    RandomInput >"$random_log/seed-$1.log" 2>&1
  local rc=$?
  if [ $rc -eq 0 ]; then
    echo "seed $1: passed ($(grep -o '[0-9]* drawings compared' "$random_log/seed-$1.log"))"
  else
    echo "seed $1: FAILED (exit $rc); log $random_log/seed-$1.log"
    grep -v "^QWARN\|^   Loc:" "$random_log/seed-$1.log" | tail -40
  fi
  return $rc
}
export -f run_seed
export asan_dir events random_log
printf '%s\n' "${fixed_seeds[@]}" "$new_seed" | xargs -P "$jobs" -I{} bash -c 'run_seed {}' ||
  fail "random input (seeds ${fixed_seeds[*]} $new_seed)"

section "Soak on the optimised build in $(basename "$soak_dir"), fuzzing beside it"
# The soak runs on one core while the fuzz targets take the other.
if [ ! -f "$soak_dir/build.ninja" ]; then
  cmake -S . -B "$soak_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo || fail "soak configuration"
fi
soak_pid=
if cmake --build "$soak_dir" --parallel "$jobs" --target orbela_soak; then
  (unset ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS
   "$soak_dir/tests/robustness/orbela_soak" "${ORBELA_SOAK_TICKS:-1000000}" >"$asan_dir/soak.log" 2>&1) &
  soak_pid=$!
else
  fail "soak build"
fi

echo "--- fuzzing, $fuzz_seconds s per target"
ORBELA_FUZZ_BUILD_DIR="$asan_dir" "$here/fuzz/run" "$fuzz_seconds" || fail "fuzzing"

if [ -n "$soak_pid" ]; then
  wait "$soak_pid"
  soak_rc=$?
  echo "--- soak"
  cat "$asan_dir/soak.log"
  [ $soak_rc -eq 0 ] || fail "soak"
fi

section "Summary"
echo "took $((SECONDS - started)) s"
if [ ${#failed[@]} -gt 0 ]; then
  printf 'FAILED: %s\n' "${failed[@]}"
  exit 1
fi
echo "robustness: everything passed"
