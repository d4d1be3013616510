#!/usr/bin/env bash
# Every text the user sees has a finished translation in every shipped
# language: lupdate extracts the texts from the sources into a copy of each
# translation file, and nothing may come out new (unfinished) or gone.
#   complete.sh <lupdate> <source dir> <work dir>
set -euo pipefail
lupdate="$1" src="$2" work="$3"
rm -rf "$work" && mkdir -p "$work"
status=0
for ts in "$src"/translations/*.ts; do
  lang="$(basename "$ts" .ts)"
  lang="${lang#orbela_}"
  copy="$work/$(basename "$ts")"
  cp "$ts" "$copy"
  (cd "$src" && "$lupdate" -silent -I . -locations none -source-language pt_PT \
     -target-language "$lang" -tr-function-alias QT_TRANSLATE_NOOP+=ORBELA_TEXT \
     core ui views shell -ts "$copy") >/dev/null 2>&1
  untranslated=$(grep -B3 -E 'type="(unfinished|vanished|obsolete)"' "$copy" | grep '<source>' || true)
  if [ -n "$untranslated" ]; then
    echo "FAIL: $lang: texts without a finished translation (or no longer in the sources):"
    echo "$untranslated" | sed 's/^ *//'
    status=1
  fi
  grep -q '<message' "$copy" || { echo "FAIL: $lang: no texts extracted"; status=1; }
done
[ $status -eq 0 ] && echo "every text is translated in: $(cd "$src/translations" && ls *.ts | tr '\n' ' ')"
exit $status
