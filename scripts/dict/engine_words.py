#!/usr/bin/env python3
"""The engine's word table, data/engine/words.tsv: every word it knows with
its cost, the hundredths of -ln of its share of written words.

Candidates are the words of counts.txt (count_words.py: libthai's,
hunspell-th's and PyThaiNLP's lists with the loanwords rebuilt from the
counting text), less the misspellings of misspellings.py and the words of
leave_out.txt and engine_leave_out.txt, and the words of the two prose
frequency lists that none of the three lists holds but that stand in them
often enough (--extra-min
times or more): names of places, people and organisations, brands and
loanwords that written prose uses.

Those words, and the ones only the engine's cut of the counting text
finds, are not judged by misspellings.py; the prose lists hold the
well-known misspellings of frequent words a few times each (ไกล้ for
ใกล้ 8 times, ได๋ for ได้, แล่ว for แล้ว, ไธย for ไทย), and a checker that
knows them lets them pass. Such a word is left out when one of the slips
misspellings.py knows turns a far more frequent candidate into it: one at
least --slip-ratio times as frequent and at least --slip-min in a million
words (the mixture below). The ratio is high: a real word a couple of hundred
times rarer than its neighbour (ห่า beside หา) stays.

A word's share is a mixture of its rates in three kinds of writing: the
counting text of software translations, the Thai National Corpus and the
Thai Textbook Corpus (weights --soft, --tnc, --ttc), plus a floor for a
word no count has seen (--floor, in counts of the National Corpus). Words
that no count has seen and that only one list holds are dropped when they
are short (--drop-unseen-below bytes of TIS-620): a rare short word lets
typos pass as words, and buys little.

usage: engine_words.py WORK SOURCES OUT [settings]
"""
import argparse
import math
import os

from misspellings import sources as slips_of


def thai_word(w):
    # Thai letters, vowels and marks, ๆ and ฯ: what the engine's runs hold;
    # no lone letter but ณ ("at"): the rest are abbreviations, which stand
    # before a full stop, and as words they would let any dropped letter pass.
    return (len(w) > 1 or w == 'ณ') and all(0x0E01 <= ord(c) <= 0x0E3A or 0x0E40 <= ord(c) <= 0x0E4E for c in w)


def read_freq(path):
    counts = {}
    with open(path, encoding='utf-8') as f:
        for line in f:
            parts = line.rstrip('\n').split('\t')
            if len(parts) >= 2 and parts[1].isdigit():
                w = parts[0].replace('ๆ', '') if parts[0].endswith('ๆ') and len(parts[0]) > 1 else parts[0]
                counts[w] = counts.get(w, 0) + int(parts[1])
    return counts


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('work')
    ap.add_argument('sources')
    ap.add_argument('out')
    ap.add_argument('--soft', type=float, default=0.3)
    ap.add_argument('--tnc', type=float, default=0.5)
    ap.add_argument('--ttc', type=float, default=0.2)
    ap.add_argument('--floor', type=float, default=0.3)
    ap.add_argument('--extra-min', type=int, default=5)
    ap.add_argument('--drop-unseen-below', type=int, default=0)
    ap.add_argument('--soft-counts', help='counts of the software text on the engine\'s own cut '
                    '(enginechoose --count), in place of libthai\'s')
    ap.add_argument('--slip-ratio', type=float, default=300)
    ap.add_argument('--slip-min', type=float, default=15)
    here = os.path.dirname(__file__)
    ap.add_argument('--leave-out', action='append',
                    help='words never taken (default: leave_out.txt and engine_leave_out.txt)')
    a = ap.parse_args()
    a.leave_out = a.leave_out or [os.path.join(here, n) for n in ('leave_out.txt', 'engine_leave_out.txt')]

    tnc = read_freq(os.path.join(a.sources, 'tnc_freq.txt'))
    ttc = read_freq(os.path.join(a.sources, 'ttc_freq.txt'))
    n_tnc, n_ttc = sum(tnc.values()), sum(ttc.values())
    rows = []
    with open(os.path.join(a.work, 'counts.txt'), encoding='utf-8') as f:
        for line in f:
            count, _parts, _t, _tt, word, sources = line.rstrip('\n').split('\t')
            rows.append((word, int(count), sources))
    if a.soft_counts:
        recount = read_freq(a.soft_counts)
        rows = [(w, recount.get(w, 0), src) for w, _, src in rows]
        listed_rows = {w for w, _, _ in rows}
        # Words only the engine's cut found in the counting text.
        rows += [(w, c, '') for w, c in recount.items() if w not in listed_rows]
    n_soft = sum(c for _, c, _ in rows)
    left_out = set()
    for name in [os.path.join(a.work, 'misspellings.txt')] + a.leave_out:
        with open(name, encoding='utf-8') as f:
            for line in f:
                if line.strip() and not line.startswith('#'):
                    left_out.add(line.split('\t')[0].strip())

    listed = {w for w, _, _ in rows}
    words = {}
    unjudged = set()  # the words misspellings.py never saw
    for w, soft, sources in rows:
        if not thai_word(w) or w in left_out:
            continue
        seen = soft or tnc.get(w) or ttc.get(w)
        if not seen and len(sources) <= 1 and len(w.encode('tis-620')) < a.drop_unseen_below:
            continue
        words[w] = (soft, 1 if seen else 0)
        if not sources:
            unjudged.add(w)
    for w in set(tnc) | set(ttc):
        if w in listed or w in left_out or not thai_word(w):
            continue
        if tnc.get(w, 0) + ttc.get(w, 0) >= a.extra_min:
            words[w] = (0, 1 | 2)
            unjudged.add(w)

    def share(w, soft):
        return (a.soft * soft / n_soft + a.tnc * (tnc.get(w, 0) + a.floor) / n_tnc +
                a.ttc * ttc.get(w, 0) / n_ttc)

    shares = {w: share(w, soft) for w, (soft, _) in words.items()}
    slips = set()
    for w in unjudged:
        other = max((shares[v] for v in set(slips_of(w)) if v in shares and v != w), default=0)
        if other >= a.slip_min / 1e6 and other >= a.slip_ratio * shares[w]:
            slips.add(w)
    out = []
    for w, (soft, flags) in words.items():
        if w in slips:
            continue
        cost = min(65535, round(-100 * math.log(share(w, soft))))
        out.append((cost, w, flags))
    out.sort()
    with open(a.out, 'w', encoding='utf-8') as f:
        f.write('# The engine\'s words: word, cost (hundredths of -ln of its share of written words), flags\n')
        f.write('# (1 counted, 2 from the frequency lists only). Made by scripts/dict/engine_words.py;\n')
        f.write('# see data/dict/README.md.\n')
        for cost, w, flags in out:
            f.write(f'{w}\t{cost}\t{flags}\n')
    print(f'{len(out)} words; {len(slips)} left out as slips of far more frequent words')


if __name__ == '__main__':
    main()
