#!/usr/bin/env python3
"""Draws the settings main menu's pictures into pages/win/pictures/ (standard library only).

One 24-bit BMP per bitmap id of the menu's button table: the modules by unit type (159 NC, 329 V,
334 M, 332 HSV, 333 LP, 174 DCO, 165 HV, 336 CHA, 335 DCB), the head unit (331), the loggers
(169, 171, 173, 338, 337, 341, 342, 343) and the end row's picture (340). Each is 54 x 58 pixels,
the size of a module position of the menu's template; the caption is drawn over it by the button.
Also the pointer over a picture button (cursor 119, 32 x 32, a pointing hand).

Run it after changing a picture: python3 pages/win/make_page_pictures.py
"""
import os
import struct

W, H = 54, 58
HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "pictures")

# (bitmap id, kind, band colour, terminals) of the pictures.
MODULES = {
    159: ("module", (90, 90, 90), 0),  # NC: an empty slot
    329: ("module", (40, 110, 200), 10),  # V
    334: ("module", (40, 160, 80), 10),  # M
    332: ("module", (200, 120, 30), 4),  # HSV
    333: ("module", (150, 70, 170), 8),  # LP
    174: ("module", (200, 60, 60), 8),  # DCO
    165: ("module", (220, 180, 30), 2),  # HV
    336: ("module", (30, 160, 170), 4),  # CHA
    335: ("module", (120, 100, 60), 4),  # DCB
    331: ("head", (60, 60, 70), 0),  # the head unit
    169: ("logger", (40, 110, 200), 0),
    171: ("logger", (40, 160, 80), 0),
    173: ("logger", (200, 120, 30), 0),
    338: ("logger", (150, 70, 170), 0),
    337: ("logger", (30, 160, 170), 0),
    341: ("logger", (200, 60, 60), 0),
    342: ("logger", (120, 100, 60), 0),
    343: ("logger", (220, 180, 30), 0),
    340: ("unknown", (128, 128, 128), 0),
}


def canvas(colour):
    return [[colour for _ in range(W)] for _ in range(H)]


def box(px, x0, y0, x1, y1, colour):
    for y in range(max(0, y0), min(H, y1)):
        for x in range(max(0, x0), min(W, x1)):
            px[y][x] = colour


def frame(px, x0, y0, x1, y1, light, dark):
    for x in range(x0, x1):
        px[y0][x] = light
        px[y1 - 1][x] = dark
    for y in range(y0, y1):
        px[y][x0] = light
        px[y][x1 - 1] = dark


def draw(kind, band, terminals):
    px = canvas((48, 48, 52))
    if kind in ("module", "head", "unknown"):
        box(px, 6, 3, W - 6, H - 3, (196, 198, 204))
        frame(px, 6, 3, W - 6, H - 3, (240, 240, 244), (110, 110, 118))
        box(px, 8, 6, W - 8, 14, band)
        if kind == "module":
            # Terminal screws, two columns.
            rows = (terminals + 1) // 2
            for i in range(rows):
                y = 18 + i * (34 // max(rows, 1))
                for x in (15, W - 21):
                    box(px, x, y, x + 6, y + 4, (80, 80, 86))
                    box(px, x + 2, y + 1, x + 4, y + 3, (170, 170, 176))
            box(px, W // 2 - 2, 16, W // 2 + 2, 20, (40, 200, 60))  # the status light
        elif kind == "head":
            box(px, 14, 20, W - 14, 34, (30, 36, 40))  # display
            box(px, 16, 22, W - 16, 32, (90, 160, 120))
            box(px, W // 2 - 5, 40, W // 2 + 5, 48, (200, 40, 40))  # power switch
        else:
            # A question mark in the band colour.
            for x, y in ((22, 20), (24, 18), (28, 18), (30, 20), (30, 24), (28, 28), (26, 32), (26, 36)):
                box(px, x, y, x + 4, y + 4, band)
            box(px, 26, 42, 30, 46, band)
    else:  # a logger: a wider case with a screen and keys
        box(px, 2, 8, W - 2, H - 8, (190, 192, 198))
        frame(px, 2, 8, W - 2, H - 8, (236, 236, 240), (100, 100, 108))
        box(px, 4, 10, W - 4, 15, band)
        box(px, 8, 18, W - 20, 40, (28, 34, 38))
        box(px, 10, 20, W - 22, 38, (70, 140, 110))
        for i in range(3):
            box(px, W - 16, 19 + i * 7, W - 8, 24 + i * 7, (90, 90, 96))
    return px


def write_bmp(path, px):
    row = (W * 3 + 3) & ~3
    data = bytearray()
    for y in range(H - 1, -1, -1):
        line = bytearray()
        for r, g, b in px[y]:
            line += bytes((b, g, r))
        line += b"\0" * (row - W * 3)
        data += line
    header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, W, H, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + data)


HAND = [
    "..........XX....................",
    ".........X..X...................",
    ".........X..X...................",
    ".........X..X...................",
    ".........X..XXX.................",
    ".........X..X..XXX..............",
    ".........X..X..X..XX............",
    "......XX.X..X..X..X.X...........",
    ".....X..XX........X..X..........",
    ".....X...X...........X..........",
    "......X..............X..........",
    ".......X.............X..........",
    ".......X............X...........",
    "........X...........X...........",
    "........X..........X............",
    ".........XXXXXXXXXX.............",
]


def write_cursor(path):
    size = 32
    # XOR (colour) and AND (mask) planes, 1 bit a pixel: the outline black, its inside white.
    outline = {(x, y) for y, line in enumerate(HAND) for x, c in enumerate(line) if c == "X"}
    inner = set()
    for y, line in enumerate(HAND):
        xs = [x for x, c in enumerate(line) if c == "X"]
        if len(xs) > 1:
            inner.update((x, y) for x in range(xs[0] + 1, xs[-1]) if (x, y) not in outline)
    xor_rows, and_rows = [], []
    for y in range(size - 1, -1, -1):
        xor_bits = and_bits = 0
        for x in range(size):
            drawn = (x, y) in outline or (x, y) in inner
            white = (x, y) in inner
            xor_bits = (xor_bits << 1) | (1 if white else 0)
            and_bits = (and_bits << 1) | (0 if drawn else 1)
        xor_rows.append(struct.pack(">I", xor_bits))
        and_rows.append(struct.pack(">I", and_bits))
    dib = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 1, 0, 0, 0, 0, 2, 0)
    dib += bytes((0, 0, 0, 0, 255, 255, 255, 0)) + b"".join(xor_rows) + b"".join(and_rows)
    entry = struct.pack("<BBBBHHII", size, size, 2, 0, 10, 0, len(dib), 6 + 16)
    with open(path, "wb") as f:
        f.write(struct.pack("<HHH", 0, 2, 1) + entry + dib)


def main():
    os.makedirs(HERE, exist_ok=True)
    for bitmap, (kind, band, terminals) in MODULES.items():
        write_bmp(os.path.join(HERE, "%d.bmp" % bitmap), draw(kind, band, terminals))
    write_cursor(os.path.join(HERE, "hand.cur"))


if __name__ == "__main__":
    main()
