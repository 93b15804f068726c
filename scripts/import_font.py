#!/usr/bin/env python3
"""One-time importer: turns the thai8x20 bitmap font of the Debian package
xfonts-thai-manop (Manop Wongsaisuwan, public domain) into the glyph source
data/font/glyphs.txt, one block per byte value 0..255.

Run once; its output is committed and then edited by hand (see
data/font/README.md), so the build never needs the font package.

    scripts/import_font.py [font.bdf|font.pcf.gz] > data/font/glyphs.txt

A .pcf.gz is converted with pcf2bdf (Debian package pcf2bdf).
"""
import gzip
import subprocess
import sys
import tempfile
import unicodedata

CELL_W, CELL_H = 8, 20
DEFAULT_FONT = "/usr/share/fonts/X11/misc/thai8x20.pcf.gz"

CONTROL_NAMES = [
    "NULL", "START OF HEADING", "START OF TEXT", "END OF TEXT",
    "END OF TRANSMISSION", "ENQUIRY", "ACKNOWLEDGE", "BELL", "BACKSPACE",
    "CHARACTER TABULATION", "LINE FEED", "LINE TABULATION", "FORM FEED",
    "CARRIAGE RETURN", "SHIFT OUT", "SHIFT IN", "DATA LINK ESCAPE",
    "DEVICE CONTROL ONE", "DEVICE CONTROL TWO", "DEVICE CONTROL THREE",
    "DEVICE CONTROL FOUR", "NEGATIVE ACKNOWLEDGE", "SYNCHRONOUS IDLE",
    "END OF TRANSMISSION BLOCK", "CANCEL", "END OF MEDIUM", "SUBSTITUTE",
    "ESCAPE", "INFORMATION SEPARATOR FOUR", "INFORMATION SEPARATOR THREE",
    "INFORMATION SEPARATOR TWO", "INFORMATION SEPARATOR ONE",
]


def char_name(code):
    if code < 0x20:
        return CONTROL_NAMES[code]
    if code == 0x7F:
        return "DELETE"
    if 0x80 <= code <= 0x9F:
        return "CONTROL RANGE (NO TIS-620 CHARACTER)"
    if code == 0xA0:
        return "NO-BREAK SPACE"
    try:
        return unicodedata.name(bytes([code]).decode("tis_620"))
    except (UnicodeDecodeError, ValueError):
        return "NOT ASSIGNED IN TIS-620"


def read_bdf_text(path):
    if path.endswith(".bdf"):
        with open(path, encoding="latin-1") as f:
            return f.read()
    data = gzip.open(path).read() if path.endswith(".gz") else open(path, "rb").read()
    with tempfile.NamedTemporaryFile(suffix=".pcf") as pcf:
        pcf.write(data)
        pcf.flush()
        return subprocess.run(["pcf2bdf", pcf.name], check=True,
                              capture_output=True).stdout.decode("latin-1")


def parse_bdf(text):
    """Returns (ascent, {encoding: (bbx, rows as ints, row width in bits)})."""
    ascent = None
    glyphs = {}
    lines = iter(text.splitlines())
    for line in lines:
        words = line.split()
        if not words:
            continue
        if words[0] == "FONT_ASCENT":
            ascent = int(words[1])
        elif words[0] == "STARTCHAR":
            enc, bbx, rows = None, None, []
            for line in lines:
                w = line.split()
                if w[0] == "ENCODING":
                    enc = int(w[1])
                elif w[0] == "BBX":
                    bbx = tuple(int(v) for v in w[1:5])
                elif w[0] == "BITMAP":
                    for line in lines:
                        if line.startswith("ENDCHAR"):
                            break
                        rows.append((int(line, 16), len(line.strip()) * 4))
                    break
            if enc is not None and 0 <= enc <= 255:
                glyphs[enc] = (bbx, rows)
    return ascent, glyphs


def render(ascent, bbx, rows):
    """Places a glyph into the 8x20 cell: row r is y = ascent - 1 - r above
    the baseline. A mark with a negative x offset (drawn back over the
    previous character) is placed in its own cell by adding the cell width."""
    w, h, xoff, yoff = bbx
    if xoff < 0:
        xoff += CELL_W
    cell = [[0] * CELL_W for _ in range(CELL_H)]
    for i, (bits, width) in enumerate(rows[:h]):
        y = yoff + h - 1 - i
        r = ascent - 1 - y
        for x in range(w):
            if bits >> (width - 1 - x) & 1:
                c = xoff + x
                if 0 <= r < CELL_H and 0 <= c < CELL_W:
                    cell[r][c] = 1
                else:
                    sys.exit(f"glyph ink outside the 8x20 cell at row {r}, column {c}")
    return cell


def main():
    path = sys.argv[1] if len(sys.argv) > 1 else DEFAULT_FONT
    ascent, glyphs = parse_bdf(read_bdf_text(path))
    if ascent is None:
        sys.exit("no FONT_ASCENT in the font")
    out = sys.stdout
    out.write("; Kelvaron.FON glyph source: 256 cells of 8x20, one block per byte.\n")
    out.write("; Block: a header line '0xNN NAME', then 20 rows of 8: '#' ink, '.' none.\n")
    out.write("; Imported from thai8x20 (xfonts-thai-manop), then edited; see README.md.\n")
    for code in range(256):
        out.write(f"\n0x{code:02X} {char_name(code)}\n")
        cell = render(ascent, *glyphs[code]) if code in glyphs else [[0] * CELL_W] * CELL_H
        for row in cell:
            out.write("".join("#" if v else "." for v in row) + "\n")


if __name__ == "__main__":
    main()
