#!/usr/bin/env bash
# Robustness checks for CI: the test suite (less the desktop tests) under AddressSanitizer,
# UndefinedBehaviorSanitizer (no recovery) and LeakSanitizer, the seeded
# random-input run, the fuzz targets and the soak. Every section runs; the
# script fails when any of them found something.
#   tools/ci-robustness.sh                 every section, in this order:
#   tools/ci-robustness.sh packages        what the sections need
#   tools/ci-robustness.sh build           the sanitizer build in build-asan
#   tools/ci-robustness.sh suite           the whole test suite there
#   tools/ci-robustness.sh random          the random-input run there
#   tools/ci-robustness.sh fuzz-soak       fuzzing there, the soak beside it
# The amounts follow time budgets, in seconds of the wall clock, whatever the
# machine's speed and load:
#   ORBELA_RANDOM_SECONDS (default 120)  the whole random-input run: four fixed
#       seeds and new ones, one per core from the fifth on (at most 12 seeds
#       in all), each run for its share of the budget, up to ORBELA_EVENTS
#       events (default 20000)
#   ORBELA_FUZZ_SECONDS (default 60)  all fuzz targets together, run side by
#       side when there are cores for it
#   ORBELA_SOAK_TICKS (default 1000000) and ORBELA_SOAK_BUILD_DIR (the normal
#       build the soak runs in, default build)
# ORBELA_CMAKE_ARGS adds options to the sanitizer build's configuration.
set -uo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
asan_dir="$here/build-asan" # the folder of the preset "asan"
soak_dir="${ORBELA_SOAK_BUILD_DIR:-$here/build}"
jobs="$(nproc)"
events="${ORBELA_EVENTS:-20000}"
random_seconds="${ORBELA_RANDOM_SECONDS:-120}"
fuzz_seconds="${ORBELA_FUZZ_SECONDS:-60}"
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

# Reports end the process with an error; leaks are reported at exit. Qt
# itself is not instrumented: its own one-time allocations are suppressed.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$here/tools/lsan.supp:print_suppressions=0"
export QT_QPA_PLATFORM=offscreen
export LC_ALL=C.UTF-8

packages() {
  section "Packages"
  # shellcheck source=packages.sh
  source "$here/tools/packages.sh"
  local packages=("${run_packages[@]}" "${package_packages[@]}" "${test_packages[@]}"
                  "${sanitizer_packages[@]}")
  local missing=() p
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -eq 0 ]; then
    echo "all present"
    return 0
  fi
  echo "installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q &&
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
      "${missing[@]}" || fail "installing ${missing[*]}"
}

# The preset "asan" (CMakePresets.json) holds the compiler and the flags.
build() {
  section "Sanitizer build (clang-14, ASan + UBSan + LSan) in build-asan"
  local extra=()
  read -r -a extra <<<"${ORBELA_CMAKE_ARGS:-}"
  if [ ! -f "$asan_dir/build.ninja" ] || [ ${#extra[@]} -gt 0 ]; then
    cmake --preset asan "${extra[@]}" || { fail "sanitizer configuration"; return; }
  fi
  cmake --build --preset asan --parallel "$jobs" || fail "sanitizer build"
}

# The desktop tests run once, on the normal build (the README's test command):
# a program slowed by the sanitizers on a loaded machine makes them test the
# machine rather than the program.
suite() {
  section "Whole test suite under the sanitizers, but for the desktop tests"
  ctest --preset asan --parallel "$jobs" ||
    fail "test suite under the sanitizers"
}

# One seed of the random-input run, its log in $random_log, its report in
# seed-N.report there. The log's first line names the seed and event count
# that replay it; on any failure, even one that ended the process before the
# test could say so, the report's last line repeats the replay command.
run_seed() {
  local seed=$1
  run_one_seed "$seed" >"$random_log/seed-$seed.report" 2>&1
}
run_one_seed() {
  local seed=$1 log="$random_log/seed-$1.log" rc
  ORBELA_SEED="$seed" ORBELA_EVENTS="$events" ORBELA_SECONDS="$seed_seconds" \
    QTEST_FUNCTION_TIMEOUT=$(((2 * seed_seconds + 300) * 1000)) \
    "$asan_dir/tests/robustness/RandomInputTest" RandomInput >"$log" 2>&1
  rc=$?
  if [ $rc -eq 0 ]; then
    echo "seed $seed: passed ($(grep -o '[0-9]* of [0-9]* events in [0-9]* s' "$log"))"
    return 0
  fi
  echo "seed $seed: FAILED (exit $rc); log $log"
  # The test's own words and any sanitizer report, without Qt Test's stack
  # dump of every thread after a fatal signal.
  sed '/^Received signal/q' "$log" | grep -v "^QWARN\|^   Loc:" | tail -80
  local replay list
  replay=$(grep -o "ORBELA_SEED=$seed ORBELA_EVENTS=[0-9]* QT_QPA_PLATFORM=offscreen .*" "$log" | tail -1)
  [ -n "$replay" ] ||
    replay="ORBELA_SEED=$seed ORBELA_EVENTS=$events QT_QPA_PLATFORM=offscreen tests/robustness/RandomInputTest RandomInput"
  list=$(grep -o "ORBELA_REPLAY='[^']*' .*" "$log" | tail -1)
  [ -z "$list" ] || echo "seed $seed: the shortest failing list replays in $asan_dir with: $list"
  echo "seed $seed: replay in $asan_dir with: $replay"
  return $rc
}

random() {
  local extra_seeds=$((jobs > 4 ? jobs - 4 : 1)) seeds=() i
  [ $((${#fixed_seeds[@]} + extra_seeds)) -le 12 ] || extra_seeds=$((12 - ${#fixed_seeds[@]}))
  seeds=("${fixed_seeds[@]}")
  for ((i = 0; i < extra_seeds; i++)); do seeds+=("$(od -An -N6 -tu8 /dev/urandom | tr -d ' ')"); done
  # The seeds run side by side, one per core: each gets the budget divided
  # by the number of rounds that takes.
  local rounds=$(((${#seeds[@]} + jobs - 1) / jobs))
  seed_seconds=$((random_seconds / rounds))
  [ "$seed_seconds" -ge 5 ] || seed_seconds=5
  section "Random input: ${#seeds[@]} seeds (${fixed_seeds[*]} fixed, the others new), up to $events events or $seed_seconds s each"
  echo "new seeds this run: ${seeds[*]:${#fixed_seeds[@]}}"
  random_log="$asan_dir/random-input"
  mkdir -p "$random_log"
  export -f run_seed run_one_seed
  export asan_dir events random_log seed_seconds
  rm -f "$random_log"/seed-*.report
  local status=0 seed
  printf '%s\n' "${seeds[@]}" | xargs -P "$jobs" -I{} bash -c 'run_seed {}' || status=1
  # The reports one after the other, the failed ones last.
  for seed in "${seeds[@]}"; do
    grep -q "^seed $seed: passed" "$random_log/seed-$seed.report" && cat "$random_log/seed-$seed.report"
  done
  for seed in "${seeds[@]}"; do
    grep -q "^seed $seed: passed" "$random_log/seed-$seed.report" || cat "$random_log/seed-$seed.report"
  done
  [ $status -eq 0 ] || fail "random input (seeds ${seeds[*]})"
}

fuzz_soak() {
  section "Soak on the optimised build in $(basename "$soak_dir"), fuzzing beside it"
  # The soak takes one core, the fuzz targets the others (side by side when
  # there are enough of them).
  if [ ! -f "$soak_dir/build.ninja" ]; then
    cmake --preset default -B "$soak_dir" || fail "soak configuration"
  fi
  local soak_pid=
  if cmake --build "$soak_dir" --parallel "$jobs" --target orbela_soak; then
    (unset ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS
     "$soak_dir/tests/robustness/orbela_soak" "${ORBELA_SOAK_TICKS:-1000000}" >"$asan_dir/soak.log" 2>&1) &
    soak_pid=$!
  else
    fail "soak build"
  fi

  local targets=3 side_by_side=$((jobs > 1 ? jobs - 1 : 1))
  [ "$side_by_side" -le "$targets" ] || side_by_side=$targets
  local per_target=$((fuzz_seconds * side_by_side / targets))
  [ "$per_target" -ge 5 ] || per_target=5
  echo "--- fuzzing, $per_target s per target, $side_by_side side by side"
  ORBELA_FUZZ_BUILD_DIR="$asan_dir" ORBELA_FUZZ_SIDE_BY_SIDE="$side_by_side" \
    "$here/fuzz/run" "$per_target" || fail "fuzzing"

  if [ -n "$soak_pid" ]; then
    wait "$soak_pid"
    local soak_rc=$?
    echo "--- soak"
    cat "$asan_dir/soak.log"
    [ $soak_rc -eq 0 ] || fail "soak"
  fi
}

case "${1:-all}" in
  packages) packages ;;
  build) build ;;
  suite) suite ;;
  random) random ;;
  fuzz-soak) fuzz_soak ;;
  all)
    packages
    build
    if [ ${#failed[@]} -eq 0 ]; then
      suite
      random
      fuzz_soak
    fi
    ;;
  *)
    echo "usage: $0 [packages | build | suite | random | fuzz-soak]" >&2
    exit 2
    ;;
esac

section "Summary"
echo "took $((SECONDS - started)) s"
if [ ${#failed[@]} -gt 0 ]; then
  printf 'FAILED: %s\n' "${failed[@]}"
  exit 1
fi
echo "robustness: everything passed"
