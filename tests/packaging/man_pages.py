#!/usr/bin/env python3
"""The manual page in every language the program speaks: for each
translation (translations/orbela_<language>.ts) a page installed in
man/<language>/man1 beside the Portuguese one in man/man1. Each page renders
without a warning, names every option the program's --help lists in that
language, and calls the program's menus, windows and modes by the names the
program shows in that language (its translations, and the desktop entry's for
the launcher's action).

  man_pages.py <program> <source dir> <cmake> <build dir> <stage dir>

The build is installed (`cmake --install`) into <stage dir>, emptied first.
Exit status 0 when all holds, 1
with one line per fault otherwise.
"""

import glob
import gzip
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

# The program's own texts the Portuguese page names, as the sources mark them.
TEXTS = ["&Comando", "Círculo", "Gráfico", "Valores", "1° Quadrante", "Mudar ângulo",
         "Demostrção"]
# The launcher's action, from the desktop entry.
ACTION = "slow-demo"

faults = []


def fault(text):
    faults.append(text)
    print("FAIL: " + text)


def translations(ts):
    table = {}
    for message in ET.parse(ts).getroot().iter("message"):
        source = message.findtext("source")
        table[source] = message.findtext("translation") or ""
    return table


def action_names(desktop):
    """The slow demonstration's name by language ("" for the default)."""
    names = {}
    section = None
    with open(desktop, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if line.startswith("["):
                section = line
            elif section == "[Desktop Action %s]" % ACTION:
                m = re.match(r"Name(?:\[([^\]]+)\])?=(.*)", line)
                if m:
                    names[m.group(1) or ""] = m.group(2)
    return names


def rendered(page):
    """The page as man shows it, and what man and groff warned of."""
    with tempfile.NamedTemporaryFile(suffix=".1") as plain:
        with gzip.open(page) as f:
            plain.write(f.read())
        plain.flush()
        env = dict(os.environ, LC_ALL="C.UTF-8", MANWIDTH="80", MAN_KEEP_FORMATTING="")
        run = subprocess.run(["man", "--warnings", "-E", "UTF-8", "-l", plain.name],
                             capture_output=True, env=env, text=True)
    # man joins words across lines and hyphenates: one line of words.
    text = re.sub(r"\u2010\s+", "", run.stdout)
    return " ".join(text.split()), (run.stderr.strip() if run.returncode == 0 else
                                    "man failed (%d): %s" % (run.returncode, run.stderr))


def options(program, language):
    env = dict(os.environ, LANG=language + ".UTF-8", LANGUAGE="", QT_QPA_PLATFORM="offscreen")
    env.pop("LC_ALL", None)
    env.pop("LC_MESSAGES", None)
    out = subprocess.run([program, "--help"], capture_output=True, env=env, text=True).stdout
    found = re.findall(r"^\s+(--[a-z-]+)", out, re.M)
    if not found:
        fault("%s --help under %s lists no option" % (program, language))
    return found


def main():
    program, source, cmake, build, stage = sys.argv[1:6]
    shutil.rmtree(stage, ignore_errors=True)
    install = subprocess.run([cmake, "--install", build, "--prefix", stage], capture_output=True,
                             text=True)
    if install.returncode != 0:
        fault("cmake --install: " + install.stdout + install.stderr)
        return 1
    man = os.path.join(stage, "share", "man")
    languages = sorted(os.path.basename(p)[len("orbela_"):-len(".ts")]
                       for p in glob.glob(os.path.join(source, "translations", "orbela_*.ts")))
    if not languages:
        fault("no translations in %s" % source)
    names = action_names(os.path.join(source, "packaging", "pt.orbela.Orbela.desktop"))
    pages = {"pt_PT": os.path.join(man, "man1", "orbela.1.gz")}
    for language in languages:
        pages[language] = os.path.join(man, language, "man1", "orbela.1.gz")
    installed = sorted(os.path.relpath(p, man) for p in glob.glob(os.path.join(man, "**", "orbela.1*"),
                                                                   recursive=True))
    wanted = sorted(os.path.relpath(p, man) for p in pages.values())
    if installed != wanted:
        fault("manual pages installed %s, not %s" % (installed, wanted))

    texts = {}
    for language, page in pages.items():
        if not os.path.isfile(page):
            fault("no manual page for %s at %s" % (language, page))
            continue
        text, warnings = rendered(page)
        texts[language] = text
        if warnings:
            fault("the %s page renders with warnings: %s" % (language, warnings))
        for option in options(program, language):
            if option not in text:
                fault("the %s page does not name the option %s" % (language, option))

    for language, text in texts.items():
        if language == "pt_PT":
            table = {t: t for t in TEXTS}
            action = names.get("")
        else:
            table = translations(os.path.join(source, "translations", "orbela_%s.ts" % language))
            action = names.get(language)
        for source_text in TEXTS:
            shown = table.get(source_text)
            if not shown:
                fault("%s: no translation of %r" % (language, source_text))
                continue
            shown = shown.replace("&", "")
            if shown not in text:
                fault("the %s page does not call %r by the program's name for it, %r"
                      % (language, source_text.replace("&", ""), shown))
        if not action:
            fault("the desktop entry has no name for its action in %s" % language)
        elif action not in text:
            fault("the %s page does not name the launcher's action %r" % (language, action))

    if not faults:
        print("the manual page is installed and in step in %s" % ", ".join(sorted(pages)))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
