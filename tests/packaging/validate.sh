#!/usr/bin/env bash
# The menu entry and the metainfo pass the desktop's own validators, and the
# screenshots the metainfo shows are files of the project.
#   validate.sh <desktop file> <metainfo file> <docs folder>
set -uo pipefail
desktop="$1" metainfo="$2" docs="$3"

for tool in desktop-file-validate appstreamcli; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed (./build.sh deps installs it)"
    exit 77
  fi
done

status=0
fail() { echo "FAIL: $*"; status=1; }

desktop-file-validate "$desktop" || fail "desktop-file-validate $desktop"
appstreamcli validate --no-net --explain "$metainfo" || fail "appstreamcli validate $metainfo"

grep -q '^Categories=Education;Math;$' "$desktop" || fail "categories are not Education;Math;"
grep -q '^Exec=orbela$' "$desktop" || fail "Exec is not orbela"
grep -q '^Icon=orbela$' "$desktop" || fail "Icon is not orbela"
# The slow demonstration for a class, offered as an action of the entry.
grep -q '^Actions=slow-demo;$' "$desktop" || fail "the entry offers no slow-demo action"
sed -n '/^\[Desktop Action slow-demo\]$/,/^\[/p' "$desktop" > "${TMPDIR:-/tmp}/orbela-action.$$"
grep -q '^Name=Demostrção lenta$' "${TMPDIR:-/tmp}/orbela-action.$$" || fail "the action is not named after the menu's Demostrção"
grep -q '^Exec=orbela --rotate --speed 20$' "${TMPDIR:-/tmp}/orbela-action.$$" || fail "the action does not run orbela --rotate --speed 20"
rm -f "${TMPDIR:-/tmp}/orbela-action.$$"

# Every screenshot named in the metainfo is in docs/.
shots=$(grep -o '<image>[^<]*</image>' "$metainfo" | sed 's#<image>.*/docs/##; s#</image>##')
[ -n "$shots" ] || fail "the metainfo shows no screenshot"
for shot in $shots; do
  [ -s "$docs/$shot" ] || fail "screenshot $shot is not in $docs"
done

[ $status -eq 0 ] && echo "desktop entry and metainfo are valid"
exit $status
