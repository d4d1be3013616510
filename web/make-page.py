#!/usr/bin/python3
"""Writes the page's index.html with its own style sheets and scripts inside
it, so that the page's first frame waits for fewer files: every request the
browser makes before it queues with the others on the server's few
connections.

usage: make-page.py OUT_FILE SOURCE_FOLDER [FOLDER...]

In SOURCE_FOLDER/index.html, each <link rel="stylesheet" href="NAME"> and each
<script src="NAME"></script> is replaced by the text of the file NAME, found
in the first of the folders that has it (the page's sources, then the build's
orbela.js), in a <style> or <script> element; any other stays fetched. The
Content-Security-Policy then allows each of those texts by its SHA-256 hash
(and nothing more), so it stays as strict as with separate files: a script or
style put into the page any other way is still refused.
"""
import base64
import hashlib
import os
import re
import sys

LINK = re.compile(r'<link rel="stylesheet" href="([^"]+)">')
SCRIPT = re.compile(r'<script src="([^"]+)"></script>')
POLICY = re.compile(r'(<meta http-equiv="Content-Security-Policy" content=")([^"]*)(">)')


def digest(text):
    return "'sha256-" + base64.b64encode(hashlib.sha256(text.encode()).digest()).decode() + "'"


def main():
    out, folders = sys.argv[1], sys.argv[2:]
    with open(os.path.join(folders[0], "index.html"), encoding="utf-8") as f:
        page = f.read()
    hashes = {"script-src": [], "style-src": []}

    def inline(match, element, directive):
        name = match.group(1)
        paths = [os.path.join(f, name) for f in folders if os.path.isfile(os.path.join(f, name))]
        if not paths:
            return match.group(0)
        path = paths[0]
        with open(path, encoding="utf-8") as f:
            text = f.read()
        # Such a text would end the element early, or start a comment there.
        if re.search(r"</(script|style)|<!--", text, re.IGNORECASE):
            sys.exit(f"make-page.py: {name} cannot be put inside the page as it is")
        hashes[directive].append(digest(text))
        return f"<{element}>{text}</{element}>"

    page = LINK.sub(lambda m: inline(m, "style", "style-src"), page)
    page = SCRIPT.sub(lambda m: inline(m, "script", "script-src"), page)

    def policy(match):
        directives = []
        for d in match.group(2).split(";"):
            words = d.split()
            if words and words[0] in hashes:
                words += hashes[words[0]]
            directives.append(" ".join(words))
        return match.group(1) + "; ".join(directives) + match.group(3)

    page, found = POLICY.subn(policy, page)
    if found != 1:
        sys.exit("make-page.py: index.html has no Content-Security-Policy to extend")
    with open(out + ".part", "w", encoding="utf-8") as f:
        f.write(page)
    os.replace(out + ".part", out)


if __name__ == "__main__":
    main()
