#!/usr/bin/env python3
"""Candidates that are most likely misspellings: the word lists the
candidates come from hold many (โอกาศ, ไอศครีม, เกษียน in all three;
พลาสติค, ถีง, ก๊วยเตี๋ยว in PyThaiNLP's), and a spelling checker that knows
them lets them pass.

A candidate is taken for a misspelling of another when it is rare (at most
MAX per million words in the counting text and the prose frequency lists
together: the sum of the three rates), one slip turns the other into it,
and the other is far more frequent: at least RATIO times, and at least MIN
per million. (Without the first condition real words one slip from a very
frequent word would go too: ไม้ beside ไม่, ม้า beside มา.) The
slips are the ones writers make: a tone mark changed, added or left out; ั,
็ or ์ left out; a vowel mark for its near twin (ิ ี ึ ื, ุ ู); a consonant
for one that sounds the same (ส ศ ษ, น ณ, ท ธ ฑ ฒ, ถ ฐ, ด ฎ ต ฏ, ก ค ฆ,
ช ซ ฌ, ย ญ, พ ภ, ล ฬ ร); ใ for ไ; ิ or ุ added after the last consonant.

Writes WORK/misspellings.txt: "word<TAB>the word it misspells" (UTF-8), the
candidates the choice leaves out.

usage: misspellings.py WORK [--max X] [--ratio R] [--min M]
"""
import argparse
import os

TWINS = ['่้๊๋', 'ิีึื', 'ุู', 'สศษ', 'นณ', 'ทธฑฒ', 'ถฐ', 'ดฎตฏ', 'กคฆ', 'ชซฌ', 'ยญ', 'พภ',
         'ลฬร', 'ใไ']
DROPPED = '่้๊๋ั็์'
CONSONANT = {chr(c) for c in range(0x0E01, 0x0E2F)}


def twins_of(ch):
    return {c for g in TWINS if ch in g for c in g if c != ch}


def sources(w):
    """The words one slip away from which w could have come."""
    for i, ch in enumerate(w):
        for c in twins_of(ch):
            yield w[:i] + c + w[i + 1:]
        if ch in DROPPED:
            yield w[:i] + w[i + 1:]  # a mark added by mistake
    for i in range(1, len(w) + 1):
        for m in DROPPED:
            yield w[:i] + m + w[i:]  # a mark left out
    if len(w) >= 2 and w[-1] in 'ิุ' and w[-2] in CONSONANT:
        yield w[:-1]  # a vowel added after the last consonant


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('work')
    ap.add_argument('--max', type=float, default=1)
    ap.add_argument('--ratio', type=float, default=20)
    ap.add_argument('--min', type=float, default=5)
    a = ap.parse_args()
    counts = {}
    with open(os.path.join(a.work, 'counts.txt'), encoding='utf-8') as h:
        for line in h:
            c, _, tnc, ttc, w, _ = line.rstrip('\n').split('\t')
            counts[w] = (int(c), int(tnc), int(ttc))
    totals = [sum(v[i] for v in counts.values()) for i in range(3)]
    rate = {w: sum(1e6 * v[i] / totals[i] for i in range(3)) for w, v in counts.items()}
    out = []
    for w, r in rate.items():
        if r > a.max:
            continue
        best = max(((rate[v], v) for v in set(sources(w)) if v in rate and v != w), default=None)
        if best and best[0] >= a.min and best[0] >= a.ratio * r:
            out.append((best[0], w, best[1]))
    out.sort(reverse=True)
    with open(os.path.join(a.work, 'misspellings.txt'), 'w', encoding='utf-8') as h:
        for _, w, v in out:
            h.write(f'{w}\t{v}\n')
    print(f'{len(out)} candidates taken for misspellings')


if __name__ == '__main__':
    main()
