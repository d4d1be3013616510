#!/usr/bin/env python3
"""check_texts.py catches the faults it is there for: each case plants one
fault in a copy of the project's texts and sources and expects the check to
fail naming it; the copy left as it is passes.

  test_check_texts.py <lupdate> <source dir> <work dir>
"""

import os
import shutil
import subprocess
import sys

lupdate, src, work = sys.argv[1:4]
check = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check_texts.py")
COPIED = ["core", "draw", "ui", "views", "shell", "main.cpp", "translations", "resources/pictures",
          "resources/help", "packaging"]


def replace(path, old, new):
    def plant(tree):
        full = os.path.join(tree, path)
        with open(full, encoding="utf-8") as f:
            text = f.read()
        assert old in text, f"{path} no longer holds {old!r}: update the case"
        with open(full, "w", encoding="utf-8") as f:
            f.write(text.replace(old, new, 1))
    return plant


def append(path, text):
    def plant(tree):
        with open(os.path.join(tree, path), "a", encoding="utf-8") as f:
            f.write(text)
    return plant


def unfinished_four_lines(tree):
    """A message of four lines whose translation is left unfinished."""
    source = "Primeira linha\nsegunda linha\nterceira linha\nquarta linha"
    append("ui/Planted.cpp",
           'const char* kPlantedLines = QT_TRANSLATE_NOOP("Orbela", "Primeira linha\\n"\n'
           '                                               "segunda linha\\n"\n'
           '                                               "terceira linha\\n"\n'
           '                                               "quarta linha");\n')(tree)
    for name in os.listdir(os.path.join(tree, "translations")):
        replace(os.path.join("translations", name), "<name>Orbela</name>",
                "<name>Orbela</name>\n    <message>\n        <source>" + source +
                "</source>\n        <translation type=\"unfinished\">First line\nsecond line\n"
                "third line\nfourth line</translation>\n    </message>")(tree)


CASES = [
    ("a text marked only with Tr()",
     append("ui/Planted.cpp", 'QString PlantedTitle() { return Tr("Texto só com Tr"); }\n'),
     'ui/Planted.cpp:1: "Texto só com Tr" is a user text outside the marking (shown by Tr())'),
    ("an unfinished translation of four lines", unfinished_four_lines,
     'en: [Orbela] "Primeira linha\\nsegunda linha\\nterceira linha\\nquarta linha": '
     'translation unfinished'),
    ("a user text in QStringLiteral",
     replace("ui/AboutForm.cpp", 'Tr(QT_TRANSLATE_NOOP("Orbela", "e"))', 'QStringLiteral("e")'),
     '"e" is a user text outside the marking (shown by MakeLabel())'),
    ("a one-word caption set in ordinary code",
     append("views/Planted.cpp",
            "void Planted(QLabel* label, int n) {\n"
            "  for (int i = 0; i < n; ++i) label->clear();\n"
            "  label->setText(n > 1 ? QStringLiteral(\"Pronto\") : QString());\n}\n"),
     'views/Planted.cpp:3: "Pronto" is a user text outside the marking (shown by setText())'),
    ("a text that lupdate finds with no translation",
     append("views/Planted.cpp",
            'const char* kPlanted = QT_TRANSLATE_NOOP("Orbela", "Texto novo");\n'),
     'pt_BR: [Orbela] "Texto novo": translation unfinished'),
    ("a translation whose text is gone from the sources",
     replace("ui/AboutForm.cpp", 'Tr(QT_TRANSLATE_NOOP("Orbela", "e"))', 'Tr(kAnd)'),
     'en: [Orbela] "e": no longer in the sources'),
    ("a message in Portuguese words given to no marked call",
     append("shell/Planted.cpp", 'const char* kPlanted = "Não foi possível";\n'),
     'shell/Planted.cpp:1: "Não foi possível" is a user text outside the marking (reads as words)'),
    ("a drawn text of the introduction that is not marked",
     replace("resources/pictures/intro.svg", ">Equipa Orbela<", ">Equipa do Orbela<"),
     'intro.svg: "Equipa do Orbela" is drawn but not a marked text'),
    ("a desktop entry's key without its English",
     replace("packaging/pt.orbela.Orbela.desktop", "\nComment[en]=", "\nX-Comment-en="),
     "[Desktop Entry] has no Comment[en]"),
    ("a metainfo paragraph without its Brazilian Portuguese",
     replace("packaging/pt.orbela.Orbela.metainfo.xml.in", '<p xml:lang="pt_BR">',
             '<p xml:lang="pt-XX">'),
     'has no xml:lang="pt_BR"'),
]


def run_check(tree):
    return subprocess.run([sys.executable, check, "--lupdate", lupdate, "--source", tree,
                           "--work", tree + ".work"], capture_output=True, text=True)


def fresh_copy(name):
    tree = os.path.join(work, name)
    shutil.rmtree(tree, ignore_errors=True)
    shutil.rmtree(tree + ".work", ignore_errors=True)
    for part in COPIED:
        source = os.path.join(src, part)
        target = os.path.join(tree, part)
        if os.path.isdir(source):
            shutil.copytree(source, target)
        else:
            os.makedirs(os.path.dirname(target), exist_ok=True)
            shutil.copyfile(source, target)
    return tree


failures = 0
clean = run_check(fresh_copy("clean"))
if clean.returncode != 0:
    print("FAIL: the project's own texts do not pass the check:\n" + clean.stdout + clean.stderr)
    failures += 1
for number, (what, plant, expected) in enumerate(CASES):
    tree = fresh_copy(f"case{number}")
    plant(tree)
    result = run_check(tree)
    if result.returncode == 1 and expected in result.stdout:
        print(f"ok: {what}: {next(l for l in result.stdout.splitlines() if expected in l)}")
    else:
        print(f"FAIL: {what}: the check did not report it (status {result.returncode}, "
              f"expected ...{expected}...):\n{result.stdout}{result.stderr}")
        failures += 1
sys.exit(1 if failures else 0)
