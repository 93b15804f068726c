#!/usr/bin/env python3
"""Pulls the Thai translations out of the unpacked packages of fetch.sh.

Writes, in WORK, UTF-8 files of one text line each (deduplicated, in a stable
order):
  count.txt   lines for counting word frequency (4 of every 5 lines of the
              counting packages, chosen by a hash of the line)
  tune.txt    the other fifth, for tuning the choice of words
  heldout.txt the lines of the held-out package (libreoffice-l10n-th), used
              only to measure the finished dictionary
and the same as TIS-620 (.tis) through iconv.

usage: extract_text.py WORK
"""
import hashlib
import os
import re
import struct
import subprocess
import sys
import zipfile


def mo_strings(data):
    """Translated strings of a GNU .mo catalogue (plural forms split)."""
    if len(data) < 28:
        return []
    magic = struct.unpack('<I', data[:4])[0]
    order = '<' if magic == 0x950412de else '>'
    count, _, table = struct.unpack(order + 'III', data[8:20])
    out = []
    for i in range(count):
        entry = table + 8 * i
        if entry + 8 > len(data):
            break
        length, offset = struct.unpack(order + 'II', data[entry:entry + 8])
        raw = data[offset:offset + length]
        for form in raw.split(b'\0'):
            out.append(form.decode('utf-8', 'replace'))
    return out


def xpi_strings(path):
    """Values of the Fluent, .properties and .dtd files of a language pack."""
    out = []
    with zipfile.ZipFile(path) as z:
        for name in sorted(z.namelist()):
            if not name.endswith(('.ftl', '.properties', '.dtd')):
                continue
            for line in z.read(name).decode('utf-8', 'replace').splitlines():
                line = line.strip()
                if line.startswith('#'):
                    continue
                # Drop "key =" of Fluent and .properties lines.
                line = re.sub(r'^[\w.\-\[\]]+\s*[=:]\s*', '', line)
                out.append(line)
    return out


def pak_strings(data):
    """Strings of a Chromium .pak resource file (format 4 or 5)."""
    version = struct.unpack('<I', data[:4])[0] if len(data) >= 4 else 0
    if version == 4 and len(data) >= 9:
        count, head = struct.unpack('<I', data[4:8])[0], 9
    elif version == 5 and len(data) >= 12:
        count, head = struct.unpack('<H', data[8:10])[0], 12
    else:
        return []
    offsets = []
    for i in range(count + 1):
        at = head + 6 * i
        if at + 6 > len(data):
            return []
        offsets.append(struct.unpack('<HI', data[at:at + 6])[1])
    out = []
    for a, b in zip(offsets, offsets[1:]):
        if 0 <= a <= b <= len(data):
            text = data[a:b].decode('utf-8', 'replace')
            out.extend(re.sub('<[^>]*>', ' ', text).split('\n'))
    return out


def package_strings(root):
    out = []
    for folder, _, files in sorted(os.walk(root)):
        for f in sorted(files):
            path = os.path.join(folder, f)
            if f.endswith('.mo') and re.search(r'/th(_TH)?/LC_MESSAGES', path):
                with open(path, 'rb') as h:
                    out.extend(mo_strings(h.read()))
            elif f == 'th.pak':
                with open(path, 'rb') as h:
                    out.extend(pak_strings(h.read()))
            elif f.endswith('.xpi') and '-th@' in f:
                out.extend(xpi_strings(path))
    return out


THAI = re.compile('[\u0e01-\u0e5b]')
# Mnemonic markers (_ ~ &) written next to a Thai letter are not part of the
# word; a DOS text would not have them.
MNEMONIC = re.compile('[_~&](?=[\u0e01-\u0e5b])')


def clean(line):
    line = line.replace('\u200b', '')  # zero-width spaces join, as on paper
    line = MNEMONIC.sub('', line)
    # Keep ASCII and the Thai block (all of which TIS-620 holds); anything
    # else (curly quotes, ellipsis, no-break space) becomes a space.
    line = ''.join(c if ord(c) < 0x80 or '\u0e01' <= c <= '\u0e5b' else ' '
                   for c in line)
    line = ''.join(c if c >= ' ' else ' ' for c in line)
    return re.sub(r' {2,}', ' ', line).strip()


def lines_of(packages, root):
    seen = set()
    out = []
    for p in packages:
        for s in package_strings(os.path.join(root, p)):
            for line in s.split('\n'):
                line = clean(line)
                if THAI.search(line) and line not in seen:
                    seen.add(line)
                    out.append(line)
    return out, seen


def write(work, name, lines):
    path = os.path.join(work, name + '.txt')
    with open(path, 'w', encoding='utf-8') as h:
        for line in lines:
            h.write(line + '\n')
    with open(path, 'rb') as src, open(os.path.join(work, name + '.tis'), 'wb') as dst:
        subprocess.run(['iconv', '-f', 'UTF-8', '-t', 'TIS-620'],
                       stdin=src, stdout=dst, check=True)


def main():
    work = sys.argv[1]
    root = os.path.join(work, 'root')
    read = lambda f: open(os.path.join(work, f)).read().split()
    counting, seen = lines_of(read('counting-packages.txt'), root)
    heldout, _ = lines_of(read('heldout-packages.txt'), root)
    # A held-out line that also occurs in the counting text says nothing
    # about unseen text: keep it only on the counting side.
    heldout = [l for l in heldout if l not in seen]
    tune = lambda l: hashlib.md5(l.encode()).digest()[0] % 5 == 0
    write(work, 'count', [l for l in counting if not tune(l)])
    write(work, 'tune', [l for l in counting if tune(l)])
    write(work, 'heldout', heldout)
    for name in ('count', 'tune', 'heldout'):
        size = os.path.getsize(os.path.join(work, name + '.tis'))
        print(f'{name}: {size} bytes')


if __name__ == '__main__':
    main()
