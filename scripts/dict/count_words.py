#!/usr/bin/env python3
"""Counts word frequency in the counting text and lists the candidate words.

Candidates are the union of libthai's word list (thbrk.tri, listed with
trietool) and hunspell-th's th_TH.dic. The counting text (count.tis, TIS-620)
is cut into words by libthai's breaker (th_brk_find_breaks, through ctypes);
every token that is a candidate counts once per occurrence.

A second figure helps to rank the words the counting text does not hold: how
often a word is a part of the other candidates, cut by the same breaker
(basic words such as น้ำ or ไฟ make up many compounds).

Writes WORK/counts.txt: "count<TAB>parts<TAB>word<TAB>sources" in UTF-8 for
every candidate, most frequent first (ties by parts, then code order),
sources being "l" (libthai), "h" (hunspell) or "lh".

usage: count_words.py WORK
"""
import collections
import ctypes
import ctypes.util
import os
import re
import subprocess
import sys


def libthai_words(root):
    trietool = os.path.join(root, 'libdatrie1-bin/usr/bin/trietool')
    folder = os.path.join(root, 'libthai-data/usr/share/libthai')
    out = subprocess.run([trietool, '-p', folder, 'thbrk', 'list'],
                         capture_output=True, check=True).stdout
    return {line.split(b'\t')[0].decode('utf-8') for line in out.splitlines() if line}


def hunspell_words(root):
    path = os.path.join(root, 'hunspell-th/usr/share/hunspell/th_TH.dic')
    with open(path, encoding='utf-8') as h:
        lines = h.read().splitlines()
    return {l.split('/')[0] for l in lines[1:] if l}


class Breaker:
    """libthai's word breaker on TIS-620 bytes."""

    def __init__(self, trie):
        self.lib = ctypes.CDLL(ctypes.util.find_library('thai') or 'libthai.so.0')
        self.lib.th_brk_new.restype = ctypes.c_void_p
        self.lib.th_brk_new.argtypes = [ctypes.c_char_p]
        self.lib.th_brk_find_breaks.restype = ctypes.c_int
        self.lib.th_brk_find_breaks.argtypes = [
            ctypes.c_void_p, ctypes.c_char_p, ctypes.POINTER(ctypes.c_int), ctypes.c_size_t]
        self.brk = self.lib.th_brk_new(trie.encode())
        if not self.brk:
            sys.exit('libthai: cannot open ' + trie)

    def tokens(self, run):
        pos = (ctypes.c_int * (len(run) + 1))()
        n = self.lib.th_brk_find_breaks(self.brk, run, pos, len(run) + 1)
        cuts = [0] + [pos[i] for i in range(n)] + [len(run)]
        return [run[a:b] for a, b in zip(cuts, cuts[1:]) if b > a]


THAI_RUN = re.compile(rb'[\xa1-\xfb]+')


def main():
    work = sys.argv[1]
    root = os.path.join(work, 'root')
    lt = libthai_words(root)
    hs = hunspell_words(root)
    brk = Breaker(os.path.join(root, 'libthai-data/usr/share/libthai/thbrk.tri'))
    counts = collections.Counter()
    with open(os.path.join(work, 'count.tis'), 'rb') as h:
        for line in h:
            for run in THAI_RUN.findall(line):
                counts.update(t.decode('tis-620') for t in brk.tokens(run))
    words = lt | hs
    parts = collections.Counter()
    for w in words:
        try:
            tis = w.encode('tis-620')
        except UnicodeEncodeError:
            continue
        pieces = [t.decode('tis-620') for t in brk.tokens(tis)]
        if len(pieces) > 1:
            parts.update(p for p in pieces if p in words)
    rows = sorted(words, key=lambda w: (-counts[w], -parts[w], w.encode('tis-620', 'replace')))
    with open(os.path.join(work, 'counts.txt'), 'w', encoding='utf-8') as out:
        for w in rows:
            src = ('l' if w in lt else '') + ('h' if w in hs else '')
            out.write(f'{counts[w]}\t{parts[w]}\t{w}\t{src}\n')
    unknown = collections.Counter({t: c for t, c in counts.items() if t not in words})
    with open(os.path.join(work, 'unknown.txt'), 'w', encoding='utf-8') as out:
        for t, c in unknown.most_common():
            out.write(f'{c}\t{t}\n')
    seen = sum(1 for w in words if counts[w])
    print(f'candidates {len(words)} (libthai {len(lt)}, hunspell {len(hs)}); '
          f'{seen} occur; tokens {sum(counts.values())}, unknown {sum(unknown.values())}')


if __name__ == '__main__':
    main()
