#!/usr/bin/env python3
"""Text that reads like written prose to the matcher, made from the prose
frequency lists: no running text of them is at hand, only words and counts.

Each line is a run of words drawn at random by their count in a frequency
list (a fixed seed, so the text repeats), 6 to 18 words; words are written
together as Thai writes them, with a space between two words one time in
five (a phrase break) and after ๆ. Only words the matcher could ever accept
are drawn: candidates of the word choice (WORK/counts.txt) and tokens that
libthai's breaker cuts wholly into candidates; the rest of a list (pieces of
names its own cutting left, a few misspellings) would only add false alarms
that no choice of words removes.

Two texts of each list are written with different seeds: one to choose
words on, one to tune the choice on:
  WORK/tnc-choose.tis, WORK/tnc-tune.tis   (Thai National Corpus)
  WORK/ttc-choose.tis, WORK/ttc-tune.tis   (Thai Textbook Corpus)

usage: simulate_prose.py WORK SOURCES
"""
import bisect
import itertools
import os
import random
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from count_words import Breaker  # noqa: E402

THAI_WORD = re.compile('[\u0e01-\u0e4e]+')
# (list, lines to choose on, lines to tune on)
TEXTS = (('tnc', 30000, 8000), ('ttc', 10000, 3000))


def candidates(work):
    with open(os.path.join(work, 'counts.txt'), encoding='utf-8') as h:
        return {line.split('\t')[4] for line in h}


def draw_table(path, words, brk):
    """(words, cumulative counts) of the tokens that can be drawn."""
    toks, cum, total = [], [], 0
    with open(path, encoding='utf-8') as h:
        for line in h:
            parts = line.rstrip('\n').split('\t')
            if len(parts) != 2 or not parts[1].isdigit() or not THAI_WORD.fullmatch(parts[0]):
                continue
            tok, n = parts[0], int(parts[1])
            bare = tok.replace('ๆ', '')
            if tok != 'ๆ' and bare not in words:
                try:
                    pieces = brk.tokens(bare.encode('tis-620'))
                except UnicodeEncodeError:
                    continue
                if not all(p.decode('tis-620') in words for p in pieces):
                    continue
            total += n
            toks.append(tok)
            cum.append(total)
    return toks, cum


def lines(table, count, seed):
    toks, cum = table
    rng = random.Random(seed)
    for _ in range(count):
        out = ''
        for i in range(rng.randint(6, 18)):
            tok = toks[bisect.bisect_right(cum, rng.randrange(cum[-1]))]
            if tok == 'ๆ':
                out += (' ' if rng.random() < 0.5 else '') + 'ๆ '
                continue
            if out and not out.endswith(' ') and rng.random() < 0.2:
                out += ' '
            out += tok
        yield out.strip()


def main():
    work, sources = sys.argv[1], sys.argv[2]
    words = candidates(work)
    brk = Breaker(os.path.join(work, 'root/libthai-data/usr/share/libthai/thbrk.tri'))
    for name, n_choose, n_tune in TEXTS:
        table = draw_table(os.path.join(sources, name + '_freq.txt'), words, brk)
        seeds = itertools.count(int.from_bytes(name.encode(), 'big'))
        for part, n in (('choose', n_choose), ('tune', n_tune)):
            text = '\n'.join(lines(table, n, next(seeds))) + '\n'
            with open(os.path.join(work, f'{name}-{part}.tis'), 'wb') as h:
                h.write(text.encode('tis-620'))
            print(f'{name}-{part}: {n} lines, {len(text)} characters')


if __name__ == '__main__':
    main()
