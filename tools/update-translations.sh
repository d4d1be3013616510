#!/usr/bin/env bash
# Brings translations/*.ts up to date with the texts in the sources: new texts
# appear unfinished (to translate with Qt Linguist), texts gone are marked
# vanished. The core marks its texts with ORBELA_TEXT (core/Texts.h).
#   tools/update-translations.sh
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
lupdate="${LUPDATE:-/usr/lib/qt6/bin/lupdate}"
cd "$here"
for ts in translations/*.ts; do
  lang="$(basename "$ts" .ts)"
  lang="${lang#orbela_}"
  "$lupdate" -silent -no-obsolete -I . -locations none -source-language pt_PT -target-language "$lang" \
    -tr-function-alias QT_TRANSLATE_NOOP+=ORBELA_TEXT core draw ui views shell main.cpp -ts "$ts"
done
