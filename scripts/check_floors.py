#!/usr/bin/env python3
"""Checks that the program's folders form floors: no #include runs upward.

The floors, lowest first (ARCHITECTURE.md):
  platform < text < display < console < spell, files < shell < tools
check (speller-check) uses platform, text, spell, files and engine, and only
tools include it. engine (the checker's engine) uses text alone; check and
tools include it.
lsp (speller-lsp, the language server) uses check and what check uses, and
only tools include it.
A file includes only its own folder and the folders below it; spell and
files share a floor and include neither each other. host includes only
itself and platform, and only tools include host. The outside libraries are
included only where they are used: SDL2 and libpng in host, Hunspell in the
machine's English checker (and in the web host's bridge to the page's
Hunspell), Emscripten's headers in the web host and the browser build's
mains, nlohmann's JSON in the language server.

  check_floors.py SRC        check the tree under SRC; status 1 on a violation
  check_floors.py --self-test  show that the check finds each kind of violation
"""
import os
import re
import sys
import tempfile

FLOOR = {"platform": 1, "text": 2, "display": 3, "console": 4, "spell": 5, "files": 5, "shell": 6, "tools": 7}
# speller-check's folder stands beside the editor: it uses the pure floors
# below it and nothing of the screens; only tools include it.
CHECK_USES = {"platform", "text", "spell", "files", "engine"}
# The checker's engine stands beside spell on the text floor's character
# tables alone; speller-check and the tools include it.
ENGINE_USES = {"text"}
ENGINE_USERS = {"check", "tools"}
# The language server stands on speller-check's checker.
LSP_USES = CHECK_USES | {"check"}
OUTSIDE = {  # library header prefix -> files that may include it
    "SDL2/": lambda folder, name: folder == "host",
    "png.h": lambda folder, name: folder == "host",
    "hunspell": lambda folder, name: (folder == "platform" and name.startswith("english_checker"))
    or (folder == "host" and name.startswith("web_hunspell")),
    "emscripten": lambda folder, name: (folder == "host" and name.startswith("web_"))
    or (folder == "tools" and name.endswith("-web.cpp")),
    "nlohmann/": lambda folder, name: folder == "lsp",
}
LOCAL = re.compile(r'^\s*#\s*include\s+"([a-z_]+)/[^"]+"')
SYSTEM = re.compile(r'^\s*#\s*include\s+<([^>]+)>')


def allowed(folder, target):
    if folder == target:
        return True
    if folder == "host":
        return target == "platform"
    if target == "host":
        return folder == "tools"
    if folder == "engine":
        return target in ENGINE_USES
    if target == "engine":
        return folder in ENGINE_USERS
    if folder == "check":
        return target in CHECK_USES
    if folder == "lsp":
        return target in LSP_USES
    if target in ("check", "lsp"):
        return folder == "tools"
    if folder not in FLOOR or target not in FLOOR:
        return False
    return FLOOR[target] < FLOOR[folder]


def violations(src):
    found = []
    for folder in sorted(os.listdir(src)):
        path = os.path.join(src, folder)
        if not os.path.isdir(path):
            continue
        for name in sorted(os.listdir(path)):
            if not name.endswith((".h", ".cpp")):
                continue
            with open(os.path.join(path, name), encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    m = LOCAL.match(line)
                    if m and not allowed(folder, m.group(1)):
                        found.append(f"{folder}/{name}:{number}: includes {m.group(1)}/ from the {folder} floor")
                    m = SYSTEM.match(line)
                    if m:
                        for prefix, may in OUTSIDE.items():
                            if m.group(1).startswith(prefix) and not may(folder, name):
                                found.append(f"{folder}/{name}:{number}: includes <{m.group(1)}> outside its place")
    return found


def self_test():
    cases = [
        ("text/a.cpp", '#include "shell/program.h"', True),
        ("platform/a.cpp", '#include "text/line_record.h"', True),
        ("display/a.cpp", '#include "console/console.h"', True),
        ("spell/a.cpp", '#include "files/text_file.h"', True),
        ("files/a.cpp", '#include "spell/matcher.h"', True),
        ("host/a.cpp", '#include "text/thai_layout.h"', True),
        ("shell/a.cpp", '#include "host/host_main.h"', True),
        ("display/a.cpp", "#include <SDL2/SDL.h>", True),
        ("platform/dos.cpp", "#include <hunspell/hunspell.hxx>", True),
        ("shell/a.cpp", '#include "spell/matcher.h"', False),
        ("console/a.cpp", '#include "display/display.h"', False),
        ("tools/a.cpp", '#include "host/host_main.h"', False),
        ("host/a.cpp", '#include "platform/pc.h"', False),
        ("host/png.cpp", "#include <png.h>", False),
        ("platform/english_checker.cpp", "#include <hunspell/hunspell.hxx>", False),
        ("host/web_hunspell.cpp", "#include <hunspell/hunspell.h>", False),
        ("host/web_host.cpp", "#include <emscripten.h>", False),
        ("shell/editor.cpp", "#include <emscripten.h>", True),
        ("platform/pc.cpp", "#include <emscripten/emscripten.h>", True),
        ("check/a.cpp", '#include "console/console.h"', True),
        ("check/a.cpp", '#include "shell/program.h"', True),
        ("spell/a.cpp", '#include "check/checker.h"', True),
        ("check/a.cpp", '#include "spell/stop_finder.h"', False),
        ("check/a.cpp", '#include "files/code_tables.h"', False),
        ("tools/a.cpp", '#include "check/speller_check.h"', False),
        ("engine/a.cpp", '#include "spell/matcher.h"', True),
        ("spell/a.cpp", '#include "engine/engine.h"', True),
        ("engine/a.cpp", '#include "text/thai_chars.h"', False),
        ("check/a.cpp", '#include "engine/engine.h"', False),
        ("check/a.cpp", '#include "lsp/server.h"', True),
        ("shell/a.cpp", '#include "lsp/server.h"', True),
        ("lsp/a.cpp", '#include "display/font.h"', True),
        ("check/a.cpp", "#include <nlohmann/json.hpp>", True),
        ("lsp/a.cpp", '#include "check/checker.h"', False),
        ("lsp/a.cpp", "#include <nlohmann/json.hpp>", False),
        ("tools/a.cpp", '#include "lsp/server.h"', False),
    ]
    failures = 0
    for rel, line, bad in cases:
        with tempfile.TemporaryDirectory() as root:
            os.makedirs(os.path.join(root, os.path.dirname(rel)))
            with open(os.path.join(root, rel), "w") as f:
                f.write(line + "\n")
            if bool(violations(root)) != bad:
                print(f"self-test: {rel} with {line}: expected {'a violation' if bad else 'none'}")
                failures += 1
    print("self-test: " + ("failed" if failures else f"all {len(cases)} cases as expected"))
    return 1 if failures else 0


def main(argv):
    if len(argv) == 2 and argv[1] == "--self-test":
        return self_test()
    if len(argv) != 2:
        print(__doc__)
        return 2
    found = violations(argv[1])
    for v in found:
        print(v)
    if not found:
        print("floors: every include runs downward")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
