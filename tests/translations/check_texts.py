#!/usr/bin/env python3
"""Every text a user can see or hear has a finished translation in every
shipped language, and none escapes the marking the translation tools know.

  check_texts.py --lupdate LUPDATE --source DIR --work DIR [--sources DIR...]

1. lupdate extracts the marked texts of the sources into a copy of each
   translation file; the copy, read as XML, may hold no message without a
   finished translation (new, unfinished, vanished, obsolete or empty).
2. The sources are read as C++ tokens: a string literal given to a call that
   shows or says it (setText, MessageBox, a label's caption, Tr, ...) or that
   reads as words (two words, or a letter outside ASCII) must be marked
   (QT_TRANSLATE_NOOP, QT_TRANSLATE_NOOP3, ORBELA_TEXT, tr), unless the file
   not-user-texts.txt names it as a text no user meets.
3. The files outside the sources: each text of the introduction's picture is
   a marked text; the desktop entry has its translated keys and the metainfo
   its translated elements for every shipped language; the help document
   exists in every shipped language.
Exit status 0 when all holds, 1 with one line per fault otherwise.
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ET

# The marking: a call whose argument at the index given is a text to
# translate (lupdate knows these, with ORBELA_TEXT as QT_TRANSLATE_NOOP).
MARKERS = {"QT_TRANSLATE_NOOP": 1, "QT_TRANSLATE_NOOP3": 1, "ORBELA_TEXT": 1, "tr": 0,
           "QT_TR_NOOP": 0}
# Arguments of the markers that are not texts shown: the context, the comment.
MARKER_OTHER = {"QT_TRANSLATE_NOOP": {0}, "QT_TRANSLATE_NOOP3": {0, 2}, "ORBELA_TEXT": {0}}
# Calls that show or say a text: every argument, or the one at the index given.
SINKS = {
    "setText": None, "setWindowTitle": None, "setToolTip": None, "setStatusTip": None,
    "setWhatsThis": None, "setAccessibleName": None, "setAccessibleDescription": None,
    "setPlaceholderText": None, "setLabelText": None, "setTitle": None, "setHtml": None,
    "setPlainText": None, "addMenu": None, "addAction": None, "QAction": None, "QMenu": None,
    "QPushButton": None, "QLabel": None, "QCheckBox": None, "QRadioButton": None,
    "QGroupBox": None, "MessageBox": None, "InputBox": None, "SetCaption": None,
    "SetHint": None, "Tr": None, "TrMessage": None, "information": None, "warning": None,
    "critical": None, "question": None, "showMessage": None, "Print": None,
    "MakeLabel": 2, "Fail": None, "fputs": 0, "puts": 0, "printf": 0,
    "fprintf": 1, "qWarning": None, "qCritical": None,
}
# Wrappers that pass a literal through unchanged.
WRAPPERS = {"QStringLiteral", "QLatin1String", "QLatin1StringView", "fromUtf8", "fromLatin1",
            "QString", "string", "u8", "QByteArrayLiteral", "{"}
# Words: two, apart by blanks; or one holding a letter of Portuguese beyond
# ASCII ("Não", "º"). Greek letters are symbols of the figures.
WORDS = re.compile(r"[A-Za-z]+[.,;:!?]*\s+[A-Za-z]{2,}|[A-Za-z]{2,}[.,;:!?]*\s+[A-Za-z]+")
PORTUGUESE_LETTER = re.compile(r"[ºªÀ-ÿ]")
# What printf and QString::arg fill in, and escapes, are not letters shown.
PLACEHOLDERS = re.compile(r"%[-+ #0-9.]*[a-zA-Z]|%\d|\\[nrt\\\"']")


def literals(text):
    """The string literals of C++ `text` with the call each is an argument of:
    yields (line, literal, [(call name, argument index), ... innermost last])."""
    i, n = 0, len(text)
    stack = []  # [name, argument index]
    line = 1
    while i < n:
        c = text[i]
        if c == "\n":
            line += 1
            i += 1
        elif text.startswith("//", i):
            i = text.find("\n", i)
            i = n if i < 0 else i
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            line += text.count("\n", i, j)
            i = j
        elif c == "#" and text[max(0, text.rfind("\n", 0, i)) : i].strip() == "":
            # A preprocessor line (with its continuations) holds no user text.
            j = i
            while True:
                j = text.find("\n", j)
                if j < 0 or text[j - 1] != "\\":
                    break
                j += 1
            j = n if j < 0 else j
            line += text.count("\n", i, j)
            i = j
        elif c == "'":
            j = i + 1
            while j < n and text[j] != "'":
                j += 2 if text[j] == "\\" else 1
            i = j + 1
        elif c == '"':
            raw = re.match(r'R"([^(]*)\(', text[i - 1 : i + 20]) if i > 0 else None
            if raw:
                end = text.find(")" + raw.group(1) + '"', i)
                value = text[i + len(raw.group(1)) + 2 : end]
                j = end + len(raw.group(1)) + 2
            else:
                j = i + 1
                while j < n and text[j] != '"':
                    j += 2 if text[j] == "\\" else 1
                value = text[i + 1 : j]
                j += 1
            yield line, value, [tuple(s) for s in stack]
            line += text.count("\n", i, j)
            i = j
        elif c in "({":
            name = "{"
            if c == "(":
                m = re.search(r"([A-Za-z_][A-Za-z0-9_]*)\s*(<[^<>()]*>)?\s*$", text[max(0, i - 80) : i])
                name = m.group(1) if m else ""
            stack.append([name, 0])
            i += 1
        elif c in ")}":
            if stack:
                stack.pop()
            i += 1
        elif c == ",":
            if stack:
                stack[-1][1] += 1
            i += 1
        elif c == ";":
            # A statement ends every call but the braces around it (and the
            # head of a for loop, whose parts it separates).
            while stack and stack[-1][0] not in ("{", "for"):
                stack.pop()
            i += 1
        else:
            i += 1


def classify(calls):
    """'marked', 'other' (a marker's context or comment), or the name of the
    call that shows the literal, or '' when none does."""
    k = len(calls) - 1
    while k >= 0 and calls[k][0] in WRAPPERS:
        k -= 1
    if k < 0:
        return ""
    name, index = calls[k]
    if name in MARKERS:
        if index == MARKERS[name]:
            return "marked"
        if index in MARKER_OTHER.get(name, set()):
            return "other"
    if name in SINKS and (SINKS[name] is None or SINKS[name] == index):
        return name
    return ""


def read_allowed(path):
    allowed = {}
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            if not raw.strip() or raw.startswith("#"):
                continue
            where, _, text = raw.rstrip("\n").partition("\t")
            allowed[(where, text)] = number
    return allowed


def check_sources(src, folders, allowed_path, faults):
    allowed = read_allowed(allowed_path)
    used = set()
    for folder in folders:
        top = os.path.join(src, folder)
        paths = [top] if os.path.isfile(top) else [
            os.path.join(d, f) for d, _, fs in os.walk(top) for f in fs]
        for path in sorted(paths):
            if not path.endswith((".cpp", ".h")):
                continue
            rel = os.path.relpath(path, src)
            with open(path, encoding="utf-8") as f:
                text = f.read()
            for line, value, calls in literals(text):
                kind = classify(calls)
                letters = PLACEHOLDERS.sub("", value)
                if kind in ("marked", "other") or not re.search(r"[^\W\d_]", letters):
                    continue
                wordy = WORDS.search(letters) or PORTUGUESE_LETTER.search(letters)
                if not kind and not wordy:
                    continue
                if (rel, value) in allowed:
                    used.add((rel, value))
                    continue
                why = f"shown by {kind}()" if kind else "reads as words"
                faults.append(f"{rel}:{line}: \"{value}\" is a user text outside the marking "
                              f"({why}): mark it with QT_TRANSLATE_NOOP or ORBELA_TEXT")
    for key, number in sorted(allowed.items(), key=lambda kv: kv[1]):
        if key not in used:
            faults.append(f"{os.path.basename(allowed_path)}:{number}: \"{key[1]}\" is no longer "
                          f"in {key[0]}: remove the line")


def check_translations(lupdate, src, work, folders, faults):
    """Returns the source texts of each language's file, after extraction."""
    os.makedirs(work, exist_ok=True)
    folder = os.path.join(src, "translations")
    files = sorted(f for f in os.listdir(folder) if f.startswith("orbela_") and f.endswith(".ts"))
    if not files:
        faults.append(f"{folder}: no translation file")
    sources = {}
    for name in files:
        lang = name[len("orbela_") : -len(".ts")]
        copy = os.path.join(work, name)
        shutil.copyfile(os.path.join(folder, name), copy)
        run = subprocess.run(
            [lupdate, "-silent", "-I", ".", "-locations", "none", "-source-language", "pt_PT",
             "-target-language", lang, "-tr-function-alias", "QT_TRANSLATE_NOOP+=ORBELA_TEXT",
             *folders, "-ts", copy], cwd=src, capture_output=True, text=True)
        if run.returncode != 0:
            faults.append(f"{name}: lupdate failed: {run.stderr.strip()}")
            continue
        try:
            root = ET.parse(copy).getroot()
        except ET.ParseError as e:
            faults.append(f"{name}: not a translation file: {e}")
            continue
        texts = set()
        for context in root.iter("context"):
            context_name = context.findtext("name", "")
            for message in context.iter("message"):
                source = message.findtext("source", "")
                texts.add((context_name, source))
                translation = message.find("translation")
                state = None if translation is None else translation.get("type")
                forms = [] if translation is None else (
                    [f.text for f in translation.iter("numerusform")]
                    if message.get("numerus") == "yes" else [translation.text])
                shown = source.replace("\r", "\\r").replace("\n", "\\n")
                if translation is None:
                    faults.append(f"{lang}: [{context_name}] \"{shown}\": no translation")
                elif state in ("vanished", "obsolete"):
                    faults.append(f"{lang}: [{context_name}] \"{shown}\": no longer in the sources")
                elif state == "unfinished":
                    faults.append(f"{lang}: [{context_name}] \"{shown}\": translation unfinished")
                elif not all(forms):
                    faults.append(f"{lang}: [{context_name}] \"{shown}\": translation empty")
        if not texts:
            faults.append(f"{lang}: no texts extracted")
        sources[lang] = texts
    return sources


def check_picture(src, sources, faults):
    """Each text drawn in the introduction's picture is a marked text."""
    path = os.path.join(src, "resources", "pictures", "intro.svg")
    marked = set().union(*sources.values()) if sources else set()
    marked = {s for _, s in marked}
    for element in ET.parse(path).getroot().iter("{http://www.w3.org/2000/svg}text"):
        text = "".join(element.itertext()).strip()
        # The name set around the circle, letter by letter, and the version.
        if len(text) <= 1 or element.get("id") is None and re.fullmatch(r"V [\d.]+", text):
            continue
        if text not in marked:
            faults.append(f"resources/pictures/intro.svg: \"{text}\" is drawn but not a marked text")


def check_desktop(path, languages, faults):
    keys = {}
    with open(path, encoding="utf-8") as f:
        group = None
        for raw in f:
            line = raw.strip()
            if line.startswith("["):
                group = line
            elif "=" in line and not line.startswith("#"):
                key, _, value = line.partition("=")
                keys[(group, key)] = value
    for (group, key), _ in list(keys.items()):
        if key in ("Name", "GenericName", "Comment", "Keywords"):
            for lang in languages:
                if (group, f"{key}[{lang}]") not in keys:
                    faults.append(f"{os.path.basename(path)}: {group} has no {key}[{lang}]")


def check_metainfo(path, languages, faults):
    lang_attr = "{http://www.w3.org/XML/1998/namespace}lang"
    root = ET.parse(path).getroot()
    for parent in root.iter():
        children = list(parent)
        for child in children:
            if child.tag not in ("name", "summary", "developer_name", "caption", "p", "li"):
                continue
            if child.get(lang_attr) is not None:
                continue
            have = {c.get(lang_attr) for c in children if c.tag == child.tag}
            if child.tag in ("p", "li"):
                # A paragraph's translations follow it, in the same order.
                at = children.index(child)
                have = set()
                for c in children[at + 1 :]:
                    if c.tag != child.tag or c.get(lang_attr) is None:
                        break
                    have.add(c.get(lang_attr))
            for lang in languages:
                if lang not in have:
                    shown = " ".join("".join(child.itertext()).split())[:60]
                    faults.append(f"{os.path.basename(path)}: <{child.tag}> \"{shown}\" has no "
                                  f"xml:lang=\"{lang}\"")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--lupdate", required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--sources", nargs="*", default=["core", "draw", "ui", "views", "shell", "main.cpp"])
    parser.add_argument("--allowed", default=os.path.join(os.path.dirname(__file__),
                                                          "not-user-texts.txt"))
    args = parser.parse_args()
    src = os.path.abspath(args.source)
    faults = []
    sources = check_translations(args.lupdate, src, os.path.abspath(args.work), args.sources,
                                 faults)
    check_sources(src, args.sources, args.allowed, faults)
    languages = sorted(sources)
    check_picture(src, sources, faults)
    check_desktop(os.path.join(src, "packaging", "pt.orbela.Orbela.desktop"), languages, faults)
    check_metainfo(os.path.join(src, "packaging", "pt.orbela.Orbela.metainfo.xml.in"), languages,
                   faults)
    for lang in languages:
        if not os.path.isfile(os.path.join(src, "resources", "help", f"talmor_{lang}.html")):
            faults.append(f"resources/help/talmor_{lang}.html: no help document in {lang}")
    for fault in faults:
        print("FAIL:", fault)
    if faults:
        return 1
    print("every user text is marked and translated in: " + " ".join(languages))
    return 0


if __name__ == "__main__":
    sys.exit(main())
