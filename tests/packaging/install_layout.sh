#!/usr/bin/env bash
# `cmake --install` into an empty prefix lays out the program where a Linux
# desktop looks for it, and the installed program finds its help document.
#   install_layout.sh <cmake> <build dir> <help lookup probe> <stage dir> <source dir>
set -uo pipefail
cmake="$1" build="$2" probe="$3" stage="$4" source="$5"

rm -rf "$stage"
"$cmake" --install "$build" --prefix "$stage" >/dev/null || { echo "FAIL: cmake --install"; exit 1; }

status=0
fail() { echo "FAIL: $*"; status=1; }

[ -x "$stage/bin/orbela" ] || fail "bin/orbela is missing or not executable"
for f in share/orbela/help/talmor.html share/orbela/help/talmor_en.html \
         share/orbela/help/talmor_pt_BR.html \
         share/applications/pt.orbela.Orbela.desktop \
         share/metainfo/pt.orbela.Orbela.metainfo.xml \
         share/icons/hicolor/scalable/apps/orbela.svg \
         share/man/man1/orbela.1.gz share/man/en/man1/orbela.1.gz share/man/pt_BR/man1/orbela.1.gz \
         share/doc/orbela/copyright share/doc/orbela/changelog.gz \
         share/icons/hicolor/16x16/apps/orbela.png \
         share/icons/hicolor/24x24/apps/orbela.png; do
  [ -s "$stage/$f" ] || fail "$f is missing or empty"
done
# Nothing else: no libraries, headers or test programs.
extra=$(cd "$stage" && find . -type f | sort | grep -v -x -e ./bin/orbela \
  -e ./share/orbela/help/talmor.html -e ./share/orbela/help/talmor_en.html \
  -e ./share/orbela/help/talmor_pt_BR.html -e ./share/applications/pt.orbela.Orbela.desktop \
  -e ./share/metainfo/pt.orbela.Orbela.metainfo.xml \
  -e ./share/icons/hicolor/scalable/apps/orbela.svg -e ./share/man/man1/orbela.1.gz \
  -e ./share/man/en/man1/orbela.1.gz -e ./share/man/pt_BR/man1/orbela.1.gz \
  -e ./share/doc/orbela/copyright -e ./share/doc/orbela/changelog.gz \
  -e ./share/icons/hicolor/16x16/apps/orbela.png -e ./share/icons/hicolor/24x24/apps/orbela.png)
[ -z "$extra" ] || fail "unexpected files installed: $extra"

# The icon is an SVG document.
grep -q '<svg' "$stage/share/icons/hicolor/scalable/apps/orbela.svg" || fail "the icon is not an SVG"
# The small icons are PNG pictures of their own size.
for size in 16 24; do
  f="$stage/share/icons/hicolor/${size}x${size}/apps/orbela.png"
  head -c 8 "$f" | od -An -tx1 | grep -q '89 50 4e 47 0d 0a 1a 0a' || fail "$f is not a PNG"
  dims=$(od -An -tu1 -j16 -N8 "$f" | awk '{print $3*256+$4 "x" $7*256+$8}')
  [ "$dims" = "${size}x${size}" ] || fail "$f is $dims, not ${size}x${size}"
done

# The program looks for its help in <exe>/../share/orbela/help: a probe put
# beside the installed program must find the installed document first.
cp "$probe" "$stage/bin/help-lookup-probe"
found=$("$stage/bin/help-lookup-probe")
want=$(cd "$stage/share/orbela/help" && pwd -P)/talmor.html
[ "$found" = "$want" ] || fail "the installed program finds its help at '$found', not '$want'"
# ... and looks nowhere else: not in the sources it was built from.
mv "$stage/share/orbela/help/talmor.html" "$stage/talmor.html.aside"
found=$("$stage/bin/help-lookup-probe")
mv "$stage/talmor.html.aside" "$stage/share/orbela/help/talmor.html"
rm -f "$stage/bin/help-lookup-probe"
[ -z "$found" ] || fail "the installed program, without its help, finds one at '$found'"
# (as bytes or as UTF-16, the form of Qt's string literals)
if perl -0777 -ne 'BEGIN { $p = shift; $u = join("\0", split(//, $p)) . "\0" }
                   exit((index($_, $p) >= 0 || index($_, $u) >= 0) ? 0 : 1)' \
     "$source/resources/help" "$stage/bin/orbela"; then
  fail "the installed program has the help folder of its sources compiled in"
fi

# The desktop's own check of the installed tree, when it is available.
if command -v appstreamcli >/dev/null; then
  appstreamcli validate-tree --no-net "$stage" || fail "appstreamcli validate-tree"
fi

[ $status -eq 0 ] && echo "installed layout is complete under $stage"
exit $status
