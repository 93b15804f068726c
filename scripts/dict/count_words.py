#!/usr/bin/env python3
"""Counts word frequency in the counting text and lists the candidate words.

Candidates are the union of libthai's word list (thbrk.tri, listed with
trietool), hunspell-th's th_TH.dic and PyThaiNLP's word list
(data/dict/sources/words_th.txt). The counting text (count.tis, TIS-620) is
cut into words by libthai's breaker (th_brk_find_breaks, through ctypes);
every token that is a candidate counts once per occurrence. Beside that count
stand the counts of the two prose frequency lists (data/dict/sources/: the
Thai National Corpus and the Thai Textbook Corpus), a form with ๆ counting
for the word without it.

A second figure helps to rank the words the counting text does not hold: how
often a word is a part of the other candidates, cut by the same breaker
(basic words such as น้ำ or ไฟ make up many compounds).

Writes WORK/counts.txt:
"count<TAB>parts<TAB>tnc<TAB>ttc<TAB>word<TAB>sources" in UTF-8 for every
candidate, most frequent in the counting text first (ties by parts, then
code order), sources being letters of "l" (libthai), "h" (hunspell), "p"
(PyThaiNLP) and "t" (rebuilt from the counting text).

usage: count_words.py WORK SOURCES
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
SIGNS = set('ๆฯ๐๑๒๓๔๕๖๗๘๙')


def recover_words(runs, words, min_count=3, share=0.8, max_tokens=3):
    """Words neither list holds (mostly loanwords such as แอตทริบิวต์),
    rebuilt from the chunks the breaker could not place.

    An unknown chunk takes in its neighbour token on one side while one and
    the same neighbour stands there in at least `share` of its occurrences
    (แอ + ตทริบิวต์), until neither side has such a neighbour or it holds
    `max_tokens` tokens (a longer join is a phrase, not a word). What comes
    out at least `min_count` times and has three letters or more is kept,
    with the number of times; forms with ๆ are not (the matcher steps over
    ๆ, so ต่าง covers ต่างๆ)."""
    where = collections.defaultdict(list)  # unknown chunk -> [(run, i, j)]
    for r, tokens in enumerate(runs):
        for i, t in enumerate(tokens):
            if t not in words and not set(t) <= SIGNS:
                where[t].append((r, i, i + 1))
    found = collections.Counter()
    for places in where.values():
        while places and places[0][2] - places[0][1] < max_tokens:
            grew = False
            for side in (-1, 1):
                nbrs = collections.Counter()
                for r, i, j in places:
                    k = i - 1 if side < 0 else j
                    ok = 0 <= k < len(runs[r]) and not set(runs[r][k]) <= SIGNS
                    nbrs[runs[r][k] if ok else None] += 1
                best, n = nbrs.most_common(1)[0]
                if places[0][2] - places[0][1] >= max_tokens:
                    break
                if best is not None and n >= share * len(places):
                    places = [(r, i - 1, j) if side < 0 else (r, i, j + 1)
                              for r, i, j in places
                              if runs[r][i - 1 if side < 0 else j:][:1] == [best]
                              and (side > 0 or i > 0)]
                    grew = True
            if not grew:
                break
        for r, i, j in places:
            found[''.join(runs[r][i:j])] += 1
    return collections.Counter({w: c for w, c in found.items()
                                if c >= min_count and len(w) >= 3 and 'ๆ' not in w
                                and w not in words})


def pythainlp_words(sources):
    with open(os.path.join(sources, 'words_th.txt'), encoding='utf-8') as h:
        return {l.strip() for l in h if l.strip()}


def prose_counts(path):
    """word -> count of a frequency list (word TAB count); ๆ is dropped, so
    เด็กๆ counts for เด็ก."""
    out = collections.Counter()
    with open(path, encoding='utf-8') as h:
        for line in h:
            parts = line.rstrip('\n').split('\t')
            if len(parts) != 2 or not parts[1].isdigit():
                continue
            word = parts[0].replace('ๆ', '').strip()
            if word:
                out[word] += int(parts[1])
    return out


def main():
    work, sources = sys.argv[1], sys.argv[2]
    root = os.path.join(work, 'root')
    lt = libthai_words(root)
    hs = hunspell_words(root)
    pw = pythainlp_words(sources)
    tnc = prose_counts(os.path.join(sources, 'tnc_freq.txt'))
    ttc = prose_counts(os.path.join(sources, 'ttc_freq.txt'))
    brk = Breaker(os.path.join(root, 'libthai-data/usr/share/libthai/thbrk.tri'))
    counts = collections.Counter()
    runs = []
    with open(os.path.join(work, 'count.tis'), 'rb') as h:
        for line in h:
            for run in THAI_RUN.findall(line):
                tokens = [t.decode('tis-620') for t in brk.tokens(run)]
                runs.append(tokens)
                counts.update(tokens)
    words = lt | hs | pw
    loans = recover_words(runs, words)
    for w, c in loans.items():
        counts[w] = c
    parts = collections.Counter()
    for w in words:
        try:
            tis = w.encode('tis-620')
        except UnicodeEncodeError:
            continue
        pieces = [t.decode('tis-620') for t in brk.tokens(tis)]
        if len(pieces) > 1:
            parts.update(p for p in pieces if p in words)
    words = words | set(loans)
    rows = sorted(words, key=lambda w: (-counts[w], -parts[w], w.encode('tis-620', 'replace')))
    with open(os.path.join(work, 'counts.txt'), 'w', encoding='utf-8') as out:
        for w in rows:
            src = ''.join(tag for tag, group in (('l', lt), ('h', hs), ('p', pw), ('t', loans))
                          if w in group)
            out.write(f'{counts[w]}\t{parts[w]}\t{tnc[w]}\t{ttc[w]}\t{w}\t{src}\n')
    unknown = collections.Counter({t: c for t, c in counts.items() if t not in words})
    with open(os.path.join(work, 'unknown.txt'), 'w', encoding='utf-8') as out:
        for t, c in unknown.most_common():
            out.write(f'{c}\t{t}\n')
    seen = sum(1 for w in words if counts[w])
    print(f'candidates {len(words)} (libthai {len(lt)}, hunspell {len(hs)}, PyThaiNLP {len(pw)}); '
          f'{seen} occur; tokens {sum(counts.values())}, unknown {sum(unknown.values())}')


if __name__ == '__main__':
    main()
