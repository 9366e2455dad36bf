#!/usr/bin/env python3
"""Writes the graphics library's data files, byte for byte the same on every run:

  data/EGAVGA.BGI                     the driver file (format: platform/graph/DRIVER.md)
  platform/graph/egavga_driver.inc    the same bytes as a C array (the linked-in driver)
  platform/graph/stroke_fonts.inc     TriplexFontData and SansSerifFontData, stroked fonts
                                      made from the Hershey fonts of Debian's hershey-fonts-data

Usage: tools/graph_data.py [REPO_ROOT] [HERSHEY_DIR]
"""
import os
import struct
import sys
import zlib

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
HERSHEY = sys.argv[2] if len(sys.argv) > 2 else "/usr/share/hershey-fonts"


def crc_tail(body):
    return body + struct.pack("<I", zlib.crc32(body) & 0xFFFFFFFF)


def c_array(name, data):
    out = ["extern const unsigned char %s[];" % name,
           "extern const unsigned int %sSize;" % name,
           "const unsigned char %s[] = {" % name]
    for i in range(0, len(data), 16):
        out.append("  " + ", ".join("0x%02x" % b for b in data[i:i + 16]) + ",")
    out.append("};")
    out.append("const unsigned int %sSize = %d;" % (name, len(data)))
    return "\n".join(out) + "\n"


# --- Driver file ---
def driver_file():
    # (driver number, mode number, width, height, colours - 1, pages)
    modes = [(9, 2, 640, 480, 15, 1)]
    body = b"VORDBGI\x1a" + struct.pack("<HH", 1, 0) + b"EGAVGA".ljust(8, b"\0")
    body += struct.pack("<B", len(modes))
    for m in modes:
        body += struct.pack("<BBHHBB", *m)
    size = len(body) + 4
    body = body[:10] + struct.pack("<H", size) + body[12:]
    return crc_tail(body)


# --- Stroked fonts ---
def load_jhf(path):
    glyphs = []
    with open(path, encoding="latin-1") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line.strip():
                continue
            n = int(line[5:8])
            d = line[8:]
            left, right = ord(d[0]) - 82, ord(d[1]) - 82
            strokes, cur = [], []
            for i in range(1, n):
                a, b = d[2 * i], d[2 * i + 1]
                if a == " " and b == "R":
                    if cur:
                        strokes.append(cur)
                    cur = []
                else:
                    cur.append((ord(a) - 82, ord(b) - 82))
            if cur:
                strokes.append(cur)
            glyphs.append((left, right, strokes))
    return glyphs


BASELINE = 9  # Hershey rows grow downwards; row 9 is the baseline of these fonts


def bbox(strokes):
    pts = [p for s in strokes for p in s]
    return (min(p[0] for p in pts), min(p[1] for p in pts),
            max(p[0] for p in pts), max(p[1] for p in pts))


def stem_x(strokes):
    """x of the longest vertical segment (the stem of l and L)."""
    best, bx = -1, 0
    for s in strokes:
        for (x0, y0), (x1, y1) in zip(s, s[1:]):
            if x0 == x1 and abs(y1 - y0) > best:
                best, bx = abs(y1 - y0), x0
    return bx


def accent(kind, strokes, bold):
    x0, y0, x1, y1 = bbox(strokes)
    cx = (x0 + x1) // 2
    w = [0, 1] if bold else [0]
    out = []
    if kind == "acute":
        for d in w:
            out.append([(cx - 1 + d, y0 - 2), (cx + 3 + d, y0 - 6)])
    elif kind == "dot":
        for y in range(y0 - 5, y0 - 2):
            out.append([(cx - 1, y), (cx + 1, y)])
    elif kind == "ogonek":
        x = x1 - 2
        for d in w:
            out.append([(x + d, BASELINE), (x - 2 + d, BASELINE + 2), (x - 2 + d, BASELINE + 4),
                        (x - 1 + d, BASELINE + 5), (x + 2 + d, BASELINE + 5)])
    elif kind == "stroke":
        sx = stem_x(strokes)
        my = (y0 + BASELINE) // 2 + 1
        for d in w:
            out.append([(sx - 4, my + 2 + d), (sx + 4, my - 2 + d)])
    return out


# Polish letters of the programs' code page: base letter and accent.
POLISH = {
    0x8C: ("a", "ogonek"), 0x8D: ("e", "ogonek"), 0x8E: ("o", "acute"), 0x8F: ("l", "stroke"),
    0x90: ("c", "acute"), 0x91: ("s", "acute"), 0x92: ("n", "acute"), 0x93: ("z", "acute"),
    0x94: ("z", "dot"),
    0x95: ("A", "ogonek"), 0x96: ("E", "ogonek"), 0x97: ("O", "acute"), 0x98: ("L", "stroke"),
    0x99: ("C", "acute"), 0x9A: ("S", "acute"), 0x9B: ("N", "acute"), 0x9C: ("Z", "acute"),
    0x9D: ("Z", "dot"),
}


def stroke_font(path, name, number, bold):
    src = load_jhf(path)
    glyphs = [None] * 256
    for i, g in enumerate(src):
        code = 32 + i
        if code > 126:
            break
        if g[2] and g[0] == g[1]:
            # The source gives this glyph no width (the J of rowmant.jhf):
            # take its extent with the margins of its neighbours.
            x0, _, x1, _ = bbox(g[2])
            g = (x0 - 2, x1 + 2, g[2])
        glyphs[code] = g
    glyphs[0x60] = glyphs[0x27]  # the backtick of the texts is an apostrophe
    for code, (base, kind) in POLISH.items():
        left, right, strokes = glyphs[ord(base)]
        glyphs[code] = (left, right, strokes + accent(kind, strokes, bold))

    table, data = b"", b""
    desc = 0
    for code in range(256):
        g = glyphs[code]
        table += struct.pack("<HB", len(data), 0 if g is None else g[1] - g[0])
        if g is not None:
            left, right, strokes = g
            for s in strokes:
                for k, (x, y) in enumerate(s):
                    px, py = x - left, BASELINE - y
                    assert -128 <= px < 128 and -128 <= py < 128
                    data += struct.pack("<Bbb", 1 if k == 0 else 2, px, py)
                    if code < 128:
                        desc = max(desc, -py)
        data += struct.pack("<Bbb", 0, 0, 0)
    # Ascent: the top of the capitals; descent: the lowest descender.
    caps = bbox(glyphs[ord("H")][2])
    asc = BASELINE - caps[1]
    header = b"VORDCHR\x1a" + struct.pack("<HI", 1, 0) + name.encode().ljust(4, b"\0")
    header += struct.pack("<BBHbbH", number, 0, 256, asc, desc, 0)
    body = header + table + data
    size = len(body) + 4
    body = body[:10] + struct.pack("<I", size) + body[14:]
    return crc_tail(body)


def write(path, data, mode="wb"):
    with open(os.path.join(ROOT, path), mode) as f:
        f.write(data)


def main():
    drv = driver_file()
    write("data/EGAVGA.BGI", drv)
    write("platform/graph/egavga_driver.inc",
          "// Generated by tools/graph_data.py: the EGAVGA driver image, linked in.\n"
          + c_array("EgaVgaDriverData", drv), "w")
    trip = stroke_font(os.path.join(HERSHEY, "rowmant.jhf"), "TRIP", 1, True)
    sans = stroke_font(os.path.join(HERSHEY, "futural.jhf"), "SANS", 3, False)
    write("platform/graph/stroke_fonts.inc",
          "// Generated by tools/graph_data.py from the Hershey fonts rowmant.jhf (Triplex)\n"
          "// and futural.jhf (SansSerif) of Debian's hershey-fonts-data.\n"
          + c_array("TriplexFontData", trip) + c_array("SansSerifFontData", sans), "w")


if __name__ == "__main__":
    main()
