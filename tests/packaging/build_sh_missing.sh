#!/usr/bin/env bash
# build.sh, as a user who may not install packages, stops with one clear
# message naming the apt-get command, whether sudo is absent or not allowed;
# a user whom sudo allows gets the packages installed through it.
#   build_sh_missing.sh <build.sh> <work dir>
set -uo pipefail
build_sh="$1" work="$2"

status=0
fail() { echo "FAIL: $*"; status=1; }

# A fake system: every package is missing, the user is not root, and sudo is
# absent, refuses or allows. The real tools build.sh uses are linked in.
setup() {  # setup <sudo: absent|refuses|allows>
  rm -rf "$work" && mkdir -p "$work/bin"
  for tool in grep dirname cat env; do ln -s "$(command -v "$tool")" "$work/bin/$tool"; done
  printf '#!/bin/sh\nexit 1\n' >"$work/bin/dpkg-query"
  printf '#!/bin/sh\n[ "$1" = -u ] && echo 1000 || echo user\n' >"$work/bin/id"
  printf '#!/bin/sh\necho "apt-get $*" >>"%s/calls"\n' "$work" >"$work/bin/apt-get"
  case "$1" in
    refuses) printf '#!/bin/sh\necho "sudo $*" >>"%s/calls"\necho "sudo: a terminal is required" >&2\nexit 1\n' "$work" >"$work/bin/sudo" ;;
    allows)  printf '#!/bin/sh\necho "sudo $*" >>"%s/calls"\n[ "$1" = -n ] && exit 0\nexec "$@"\n' "$work" >"$work/bin/sudo" ;;
  esac
  chmod +x "$work"/bin/*
  touch "$work/calls"
}

for sudo in absent refuses; do
  setup $sudo
  PATH="$work/bin" "$BASH" "$build_sh" run </dev/null >"$work/out" 2>"$work/err"
  rc=$?
  [ $rc -eq 1 ] || fail "sudo $sudo: exit status $rc, not 1"
  grep -q 'Como root, execute:' "$work/err" || fail "sudo $sudo: no 'Como root, execute:' line: $(cat "$work/err")"
  grep -q '^  apt-get install cmake .*qt6-base-dev' "$work/err" || fail "sudo $sudo: no apt-get command: $(cat "$work/err")"
  grep -q 'terminal is required' "$work/err" && fail "sudo $sudo: sudo's own error reaches the user"
  grep -q '^apt-get' "$work/calls" && fail "sudo $sudo: apt-get was run"
  grep -v -x 'sudo -n true' "$work/calls" | grep -q '^sudo' && fail "sudo $sudo: sudo was asked for more than a check"
done

# Allowed: the missing packages of the program (and only those) go to
# apt-get through sudo; the build then fails on the fake system, which is
# beyond this test.
setup allows
PATH="$work/bin" "$BASH" "$build_sh" run </dev/null >"$work/out" 2>"$work/err"
grep -q '^sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends cmake ' "$work/calls" ||
  fail "sudo allows: apt-get install was not run through sudo: $(cat "$work/calls")"
grep -q 'libgtest-dev' "$work/calls" && fail "sudo allows: './build.sh run' installs the test packages"

[ $status -eq 0 ] && echo "build.sh reports missing packages clearly"
exit $status
