"""The dictionary alphabet and the size of a word tree in the file's form.

Used by the word choice to keep within the 30000 bytes of the tree and to
leave out words the file cannot hold. The byte layout itself is written by
mkdict; this only counts bytes the same way: one byte a node, a chain for a
tail that does not branch, a closing byte after each list, up to seven lists
that end at one place sharing one closing byte.
"""

# TIS-620 byte -> letter code 0..63, or None for a non-letter.
def _letter_codes():
    table = {}
    for b in range(0xA1, 0xFC):
        # First the dictionary code of the byte.
        if b in (0xA1, 0xA2):
            d = b
        elif b == 0xA4:
            d = 0xA3
        elif 0xA6 <= b <= 0xC5:
            d = b - 2
        elif 0xC7 <= b <= 0xCE:
            d = b - 3
        else:
            d = {0xCF: 0xD6, 0xD0: 0xCC, 0xD1: 0xDD, 0xD2: 0xCE, 0xD3: 0xCF,
                 0xD4: 0xD9, 0xD5: 0xDA, 0xD6: 0xDB, 0xD7: 0xDC, 0xD8: 0xD7,
                 0xD9: 0xD8, 0xE0: 0xD0, 0xE1: 0xD1, 0xE2: 0xD2, 0xE3: 0xD3,
                 0xE4: 0xD4, 0xE6: 0xD5, 0xE7: 0xDF, 0xE8: 0xE0, 0xE9: 0xE1,
                 0xEA: 0xE2, 0xEB: 0xE3, 0xEC: 0xE4, 0xED: 0xDE}.get(b)
        if d is None:
            continue
        # Then its letter code.
        if 0xA1 <= d <= 0xCC:
            table[b] = d - 0xA1
        elif 0xCE <= d <= 0xD4:
            table[b] = d - 0xA2
        elif 0xD7 <= d <= 0xDD:
            table[b] = d - 0xA4
        elif 0xDF <= d <= 0xE4:
            table[b] = d - 0xA5
    return table


LETTER = _letter_codes()
# Letters no word may end with: their leaf bytes are the closing bytes.
NO_END = {46, 47, 48, 49, 50, 56, 57}
# Letters at which the matcher may begin a word: consonants and the leading
# vowels.
STARTS = set(range(0, 43)) | set(range(46, 51))


def codes(word_tis):
    """Letter codes of a TIS-620 word, or None if the file cannot hold it."""
    out = []
    for b in word_tis:
        c = LETTER.get(b)
        if c is None:
            return None
        out.append(c)
    if not out or out[-1] in NO_END or out[0] not in STARTS:
        return None
    return out


class Tree:
    """A letter tree that knows its size in bytes as the file holds it."""

    def __init__(self):
        self.root = {}

    def add(self, cs):
        """Adds a word; returns what undo() needs to take it out again."""
        node, made = self.root, None
        for c in cs:
            if c not in node:
                node[c] = {}
                made = made or (node, c)
            node = node[c]
        had_end = None in node
        node[None] = True  # the end mark
        return made, node, had_end

    @staticmethod
    def undo(step):
        made, node, had_end = step
        if made:
            del made[0][made[1]]
        elif not had_end:
            del node[None]

    @staticmethod
    def _path(node):
        # A tail with no branch and no word end before its leaf.
        while True:
            kids = [k for k in node if k is not None]
            if not kids:
                return True
            if len(kids) > 1 or None in node:
                return False
            node = node[kids[0]]

    def _size(self, node):
        """(bytes, closes left open at the end) of a node and its subtree."""
        kids = sorted(k for k in node if k is not None)
        if not kids:
            return 1, 0
        if None not in node and self._path(node):
            depth = 0
            while True:
                ks = [k for k in node if k is not None]
                if not ks:
                    return depth + 1, 0
                depth += 1
                node = node[ks[0]]
        total = 1
        open_ = 0
        for i, k in enumerate(kids):
            size, open_ = self._size(node[k])
            total += size
            if i < len(kids) - 1 and open_:
                total += (open_ + 6) // 7
        # This list's close joins the ones its last child left open; whoever
        # writes the next byte after them closes them all.
        return total, open_ + 1

    def closes_after(self, cs):
        """How many lists end right after the last letter of word cs."""
        path = [self.root]
        for c in cs:
            path.append(path[-1][c])
        if any(k is not None for k in path[-1]):
            return 0  # the word goes on in longer words: no leaf
        closes = 0
        for depth in range(len(cs) - 1, 0, -1):
            node = path[depth]
            if None not in node and self._path(node):
                continue  # a chain: no list of its own
            if cs[depth] != max(k for k in node if k is not None):
                break
            closes += 1
        return closes

    def file_size(self):
        total = 0
        for child in self.root.values():
            size, open_ = self._size(child)
            total += size + (open_ + 6) // 7
        return total
