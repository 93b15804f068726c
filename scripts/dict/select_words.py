#!/usr/bin/env python3
"""Chooses the words of Varnix.DCT from WORK/counts.txt.

First every candidate the counting text holds at least MIN_COUNT times, most
frequent first; then, while the tree has room, fillers: candidates ranked by
how often they are part of other candidates, of at least MIN_FILLER bytes
(the shortest words let typos pass as other words). A word the file cannot
hold (a letter outside the dictionary alphabet, a last letter that would read
as a closing byte, a first letter where no word may begin) is left out; so is
ๆ, which the matcher steps over, and a final ฯ is dropped (กรุงเทพฯ is found
as กรุงเทพ).

Writes OUTPUT: TIS-620, one word a line, in the order chosen.

usage: select_words.py WORK OUTPUT [--min-count N] [--min-filler N]
                       [--min-parts N] [--budget BYTES] [--exclude FILE]
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import dictcode  # noqa: E402


def read_counts(work):
    rows = []
    with open(os.path.join(work, 'counts.txt'), encoding='utf-8') as h:
        for line in h:
            count, parts, word, src = line.rstrip('\n').split('\t')
            rows.append((int(count), int(parts), word, src))
    return rows


def prepare(word):
    """TIS-620 bytes and letter codes of a word, or None."""
    word = word.replace('ๆ', '').rstrip('ฯ').strip()
    try:
        tis = word.encode('tis-620')
    except UnicodeEncodeError:
        return None
    cs = dictcode.codes(tis)
    return (tis, cs) if cs else None


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('work')
    ap.add_argument('output')
    ap.add_argument('--min-count', type=int, default=1)
    ap.add_argument('--min-filler', type=int, default=3)
    ap.add_argument('--min-parts', type=int, default=1)
    ap.add_argument('--budget', type=int, default=30000)
    ap.add_argument('--exclude', help='file of UTF-8 words never to take')
    ap.add_argument('--min-rest', type=int, default=6,
                    help='shortest word (bytes) taken after the fillers; 0 takes none')
    a = ap.parse_args()

    rows = read_counts(a.work)
    exclude = set()
    if a.exclude:
        with open(a.exclude, encoding='utf-8') as h:
            exclude = {l.strip() for l in h if l.strip() and not l.startswith('#')}
    core = [w for c, _, w, _ in rows if c >= a.min_count]
    fillers = sorted(((p, w) for c, p, w, _ in rows if c < a.min_count and p >= a.min_parts),
                     key=lambda r: -r[0])
    fillers = [w for _, w in fillers]
    # What room is left goes to libthai's other words, shortest first: they
    # cost the tree least and are the commoner ones.
    rest = sorted((w for c, p, w, src in rows
                   if c < a.min_count and p < a.min_parts and 'l' in src),
                  key=lambda w: (len(w), w))
    if a.min_rest == 0:
        rest = []

    tree = dictcode.Tree()
    chosen, seen = [], set()
    batch = []  # words added since the size was last known to fit
    exact = False  # once near the budget, measure after every word

    def fits():
        return tree.file_size() <= a.budget

    for group, min_len in ((core, 1), (fillers, a.min_filler), (rest, a.min_rest)):
        misses = 0
        for w in group:
            if w in exclude:
                continue
            got = prepare(w)
            if not got or got[0] in seen or len(got[0]) < min_len:
                continue
            tis, cs = got
            batch.append((tree.add(cs), tis))
            seen.add(tis)
            if not exact and len(batch) < 100:
                continue
            if fits():
                chosen.extend(t for _, t in batch)
                batch = []
                continue
            if not exact:
                # Over the budget: take the batch out again, then retry its
                # words one by one.
                for step, t in reversed(batch):
                    tree.undo(step)
                    seen.discard(t)
                retry, batch, exact = [t for _, t in batch], [], True
                for t in retry:
                    step = tree.add(dictcode.codes(t))
                    if fits():
                        chosen.append(t)
                        seen.add(t)
                    else:
                        tree.undo(step)
                continue
            step, t = batch.pop()
            tree.undo(step)
            misses += 1
            if misses > 300:
                break
    if batch and fits():
        chosen.extend(t for _, t in batch)
    elif batch:
        for step, t in reversed(batch):
            tree.undo(step)
    # A leaf after which more than seven lists end cannot be written (one
    # closing byte closes at most seven); such words are left out.
    while True:
        bad = [t for t in chosen if tree.closes_after(dictcode.codes(t)) > 7]
        if not bad:
            break
        for t in bad:
            print('left out, too many lists end after it:', t.decode('tis-620'), file=sys.stderr)
            chosen.remove(t)
        tree = dictcode.Tree()
        for t in chosen:
            tree.add(dictcode.codes(t))
    with open(a.output, 'wb') as out:
        for tis in chosen:
            out.write(tis + b'\n')
    print(f'{len(chosen)} words, {tree.file_size()} bytes of tree', file=sys.stderr)


if __name__ == '__main__':
    main()
