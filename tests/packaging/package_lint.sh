#!/usr/bin/env bash
# The Debian package a distribution would take: cpack builds it, lintian
# finds no error and no warning in it, and its menu entry and metainfo pass
# the desktop's validators (strict, without network).
#   package_lint.sh <cpack> <build dir> <work dir>
set -uo pipefail
cpack="$1" build="$2" work="$3"

for tool in lintian dpkg-deb desktop-file-validate appstreamcli; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed (./build.sh deps installs it)"
    exit 77
  fi
done

status=0
fail() { echo "FAIL: $*"; status=1; }

rm -rf "$work" && mkdir -p "$work"
if ! "$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$work" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  echo "FAIL: cpack"
  exit 1
fi
debs=("$work"/orbela_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "FAIL: cpack wrote no single orbela package"; exit 1; }
deb="${debs[0]}"
echo "package: $deb"

# Errors and warnings fail; the informational tags are shown.
lintian --fail-on error,warning --display-info --tag-display-limit 0 "$deb" || fail "lintian $deb"

root="$work/root"
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x"
desktop="$root/usr/share/applications/pt.orbela.Orbela.desktop"
metainfo="$root/usr/share/metainfo/pt.orbela.Orbela.metainfo.xml"
desktop-file-validate "$desktop" || fail "desktop-file-validate $desktop"
appstreamcli validate --no-net --strict --explain "$metainfo" || fail "appstreamcli validate --strict $metainfo"

# The package's Homepage and the metainfo's homepage are the same address.
homepage=$(dpkg-deb -f "$deb" Homepage)
grep -q "<url type=\"homepage\">$homepage</url>" "$metainfo" ||
  fail "the package's Homepage '$homepage' is not the metainfo's homepage"

# The program links no SVG library, yet draws a picture from its SVG document
# at a display ratio it was not rendered for: the package brings Qt's SVG
# plugin.
depends=$(dpkg-deb -f "$deb" Depends)
case ", $depends," in
  *", libqt6svg6 "*) ;;
  *) fail "the package does not depend on libqt6svg6 (Qt's SVG plugin): $depends" ;;
esac

[ $status -eq 0 ] && echo "the package passes lintian and the desktop's validators"
exit $status
