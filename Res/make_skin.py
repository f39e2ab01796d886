#!/usr/bin/env python3
"""Draws Res/System.bmp, the skin of the skinned windows and buttons (24-bit BMP, standard library only).

The skin is a grid of 16 x 16 tiles; magenta (255, 0, 255) is transparent. Positions below are
(column, row) in tiles, the units of "[ImagePoint]" in Res/ResourceFile.txt.

Window frame blocks (K, R): the title tiles are row R, columns K..K+4 (K..K+2 for the 16-high bars).
  (0, 0)   Normal bar, blue title; windows use [Top] 32: sides row R+4, bottom row R+5,
           background (K+1, R+2) and (K+1, R+3).
  (5, 0)   Simple / Unnecessary bar: a 3 x 3 block, sides and background row 1, bottom row 2.
  (8, 0)   the same with an orange border (the active image of a window).
  (11, 0)  help strip: all but a thin line transparent; end caps row 5, columns 11..13.
  (16, 0)  Normal bar with a grey title.
Buttons (each state one image height further down, the pressed image one image width right):
  (0, 8)   push button 48 x 16: normal, pointer over (row 9), highlighted or inert (row 10);
           pressed (3, 8).
  (8, 8) .. (22, 8)  system buttons 16 x 16, two columns each: close, maximise, minimise, help,
           up, down, left, right; (26, 8) a window's menu, (28, 8) what a window shows;
           (32, 8) the channel list's on/off switch, (34, 8) its trace switch (off, then on).
  (24, 8)  vertical scroll knob 16 x 48 (slices 4, 2, 36, 2, 4); its track (26, 14).
  (0, 12)  horizontal scroll knob 48 x 16 (slices 4, 2, 36, 2, 4); its track (6, 15).
  (10, 12) percent bar 64 x 16: fill; frame (14, 12); full fill (10, 13); negative fill (14, 13).
  (0, 18)  icons 16 x 16: information, warning, logger, computer, trash.
  (20, 17) tab buttons 16 x 16 (slices 4, 2, 4, 2, 4), two columns each: idle, reading (22),
           read (24), dual-sampling partner (26); the selected tab one column right, the pointer
           over one row down; row 17 in the window in focus, row 19 in the other windows.
Control panel and pop-up menus (pixels where said):
  (1008, 0) px   the panel's background, 720 x 48 (copied into the panel window's wall).
  (64, 29)  panel push button 80 x 32: normal, pointer over (row 31), inert (row 33); pressed (69, 29).
  (90, 29) start, (90, 36) stop, (100, 29) replay, (100, 36) replay running, (110, 36) transfer:
           the start button's images, laid out like the push button.
  (1024, 448) px menu row 200 x 24: normal, pointer over, inert (24 px apart); pressed 200 px right.
  (1776, 304) px the entry-icon strip: 16 x 16 icons on a 16-pixel grid (16 columns, 7 rows).
  (416, 208) px, (424, 208) px  the event-block markers of the dual-sampling strip, 8 x 16: a block,
           the selected block (stretched over the block's span).
Waveform marks:
  (224, 224) px the mark icons, 16 x 16, one under the other for the mark bits 0 to 10: a flag on its
           pole at the icon's right edge (the point of the mark); the time mark blue, bits 1 and 2
           red and orange, the user marks 1 to 8 (bits 3 to 10) yellow with their number.
Camera pane:
  (1440, 816) px the no-picture mark, 172 x 112: a grey camera struck through in red.
High-speed transfer:
  (1280, 592) px the transfer animation, three 160 x 112 frames one under the other: a logger
           handing a file to the PC, the file and the lit arrow one step further each frame.
"""
import pathlib
import struct

COLUMNS, ROWS, TILE = 128, 59, 16
W, H = COLUMNS * TILE, ROWS * TILE
MAGENTA = (255, 0, 255)

pixels = [[MAGENTA] * W for _ in range(H)]


def put(x, y, c):
    if 0 <= x < W and 0 <= y < H:
        pixels[y][x] = c


def rect(x, y, w, h, c):
    for j in range(y, y + h):
        for i in range(x, x + w):
            put(i, j, c)


def tile(col, row):
    return col * TILE, row * TILE


def mix(a, b, t):
    return tuple(int(a[k] + (b[k] - a[k]) * t) for k in range(3))


def vertical_gradient(x, y, w, h, top, bottom):
    for j in range(h):
        rect(x, y + j, w, 1, mix(top, bottom, j / max(h - 1, 1)))


# ---------------------------------------------------------------- window frames

def title_tiles(col, row, top, bottom, count, line):
    x, y = tile(col, row)
    vertical_gradient(x, y, count * TILE, TILE, top, bottom)
    rect(x, y, count * TILE, 1, line)
    rect(x, y + TILE - 1, count * TILE, 1, mix(bottom, (0, 0, 0), 0.5))
    rect(x, y, 1, TILE, line)  # left end
    rect(x + count * TILE - 1, y, 1, TILE, mix(bottom, (0, 0, 0), 0.5))  # right end


def side_tiles(col, row, border, inner, width):
    """Left side at col, right side at col + 2, with a border `width` pixels wide."""
    x, y = tile(col, row)
    rect(x, y, width, TILE, border)
    rect(x + width - 1, y, 1, TILE, inner)
    x, y = tile(col + 2, row)
    rect(x + TILE - width, y, width, TILE, border)
    rect(x + TILE - width, y, 1, TILE, inner)


def bottom_tiles(col, row, border, inner, width):
    for k in range(3):
        x, y = tile(col + k, row)
        rect(x, y + TILE - width, TILE, width, border)
        rect(x, y + TILE - width, TILE, 1, inner)
    # Corners: the border turns, and its inner line with it.
    x, y = tile(col, row)
    rect(x, y, width, TILE, border)
    rect(x + width - 1, y, 1, TILE - width + 1, inner)
    x, y = tile(col + 2, row)
    rect(x + TILE - width, y, width, TILE, border)
    rect(x + TILE - width, y, 1, TILE - width + 1, inner)


BACK = (46, 50, 58)
BORDER = (24, 40, 78)
BORDER_LIGHT = (70, 100, 160)


def normal_block(k, top, bottom, line):
    title_tiles(k, 0, top, bottom, 5, line)
    # The button area of the title is a little darker.
    x, y = tile(k + 3, 0)
    vertical_gradient(x, y + 1, TILE, TILE - 2, mix(top, (0, 0, 0), 0.2), mix(bottom, (0, 0, 0), 0.2))
    for row in (2, 3):
        rect(*tile(k + 1, row), TILE, TILE, BACK)
    for row in (3, 4):
        side_tiles(k, row, BORDER, BORDER_LIGHT, 4)
    bottom_tiles(k, 5, BORDER, BORDER_LIGHT, 4)


normal_block(0, (64, 104, 178), (28, 54, 112), (120, 160, 230))
normal_block(16, (120, 124, 132), (70, 72, 80), (180, 184, 190))


def small_block(k, border, light):
    title_tiles(k, 0, mix(border, (255, 255, 255), 0.25), border, 3, light)
    side_tiles(k, 1, border, light, 3)
    rect(*tile(k + 1, 1), TILE, TILE, BACK)
    bottom_tiles(k, 2, border, light, 3)


small_block(5, (40, 70, 140), (110, 150, 220))
small_block(8, (200, 110, 20), (250, 190, 90))

# Help strip: transparent but for a line at its top and bottom; the caps are ORed onto the bar.
hx, hy = tile(11, 0)
rect(hx, hy, 3 * TILE, 1, (90, 90, 90))
hx, hy = tile(11, 2)
rect(hx, hy + TILE - 1, 3 * TILE, 1, (90, 90, 90))
for k, shade in ((11, 1.0), (12, 0.0), (13, 1.0)):
    x, y = tile(k, 5)
    rect(x, y, TILE, TILE, (0, 0, 0))
    rect(x, y, TILE, 1, (70, 70, 70))
    if shade:
        for i in range(6):
            level = 60 - i * 10
            rect(x + (i if k == 11 else TILE - 1 - i), y, 1, TILE, (level, level, level))

# ---------------------------------------------------------------- buttons

def bevel(x, y, w, h, face, light, dark, pressed=False):
    rect(x, y, w, h, face)
    a, b = (dark, light) if pressed else (light, dark)
    rect(x, y, w, 1, a)
    rect(x, y, 1, h, a)
    rect(x, y + h - 1, w, 1, b)
    rect(x + w - 1, y, 1, h, b)


def push_button(col, row, w_tiles):
    w = w_tiles * TILE
    states = [((205, 208, 214), (250, 250, 252), (70, 74, 84)),
              ((226, 234, 246), (255, 255, 255), (60, 110, 200)),
              ((150, 172, 206), (200, 215, 240), (50, 70, 110))]
    for s, (face, light, dark) in enumerate(states):
        x, y = tile(col, row + s)
        bevel(x, y, w, TILE, face, light, dark)
        x, y = tile(col + w_tiles, row + s)
        bevel(x, y, w, TILE, mix(face, (0, 0, 0), 0.18), light, dark, pressed=True)


push_button(0, 8, 3)

GLYPHS = {
    'close': ["X...X", ".X.X.", "..X..", ".X.X.", "X...X"],
    'max': ["XXXXX", "X...X", "X...X", "X...X", "XXXXX"],
    'min': [".....", ".....", ".....", ".....", "XXXXX"],
    'help': [".XXX.", "...X.", "..X..", ".....", "..X.."],
    'up': [".....", "..X..", ".XXX.", "XXXXX", "....."],
    'down': [".....", "XXXXX", ".XXX.", "..X..", "....."],
    'left': ["...X.", "..XX.", ".XXX.", "..XX.", "...X."],
    'right': [".X...", ".XX..", ".XXX.", ".XX..", ".X..."],
    'menu': ["XXXXX", ".....", "XXXXX", ".....", "XXXXX"],
    'view': ["XXXXX", "X.X.X", "XXXXX", "X.X.X", "XXXXX"],
    'box': ["XXXXX", "X...X", "X...X", "X...X", "XXXXX"],
    'check': ["....X", "...XX", "X.XX.", "XXX..", ".X..."],
    'wave': [".....", ".X...", "X.X.X", "...X.", "....."],
}


def glyph(x, y, name, colour, scale=2):
    rows = GLYPHS[name]
    ox = x + (TILE - 5 * scale) // 2
    oy = y + (TILE - 5 * scale) // 2
    for j, line in enumerate(rows):
        for i, ch in enumerate(line):
            if ch == 'X':
                rect(ox + i * scale, oy + j * scale, scale, scale, colour)


for col, name in [(8 + 2 * n, name) for n, name in enumerate(
        ['close', 'max', 'min', 'help', 'up', 'down', 'left', 'right'])] + [(26, 'menu'), (28, 'view')]:
    faces = [(44, 76, 146), (76, 120, 204), (36, 54, 96)]
    glyph_colours = [(255, 255, 255), (255, 255, 255), (150, 160, 180)]
    for s in range(3):
        x, y = tile(col, 8 + s)
        bevel(x, y, TILE, TILE, faces[s], mix(faces[s], (255, 255, 255), 0.4), mix(faces[s], (0, 0, 0), 0.5))
        glyph(x, y, name, glyph_colours[s])
        x, y = tile(col + 1, 8 + s)
        bevel(x, y, TILE, TILE, mix(faces[s], (0, 0, 0), 0.3), (255, 255, 255), (0, 0, 0), pressed=True)
        glyph(x + 1, y + 1, name, glyph_colours[s])


# The channel list's switches beside the current channel: off in the first column, on (the
# button's pressed image) in the second; (32, 8) the channel on or off, (34, 8) its trace shown.
for col, off, on, lit in ((32, 'box', 'check', (60, 150, 70)), (34, 'wave', 'wave', (44, 76, 146))):
    for s in range(3):
        dim = [(70, 74, 84), (96, 104, 120), (50, 52, 58)][s]
        x, y = tile(col, 8 + s)
        bevel(x, y, TILE, TILE, dim, mix(dim, (255, 255, 255), 0.4), mix(dim, (0, 0, 0), 0.5))
        glyph(x, y, off, [(170, 174, 184), (220, 224, 232), (110, 112, 120)][s])
        face = [lit, mix(lit, (255, 255, 255), 0.25), mix(lit, (0, 0, 0), 0.4)][s]
        x, y = tile(col + 1, 8 + s)
        bevel(x, y, TILE, TILE, face, (255, 255, 255), (0, 0, 0), pressed=True)
        glyph(x + 1, y + 1, on, [(255, 255, 255), (255, 255, 255), (150, 160, 180)][s])


def knob(x, y, w, h, face, vertical):
    bevel(x, y, w, h, face, mix(face, (255, 255, 255), 0.5), mix(face, (0, 0, 0), 0.5))
    # Grip lines in the middle slice.
    if vertical:
        for k in range(-4, 5, 4):
            rect(x + 4, y + h // 2 + k, w - 8, 1, mix(face, (0, 0, 0), 0.4))
    else:
        for k in range(-4, 5, 4):
            rect(x + w // 2 + k, y + 4, 1, h - 8, mix(face, (0, 0, 0), 0.4))


KNOB_FACES = [(150, 154, 164), (180, 196, 226), (110, 114, 124)]
for s in range(3):
    x, y = tile(24, 8 + 3 * s)
    knob(x, y, TILE, 3 * TILE, KNOB_FACES[s], True)
    x, y = tile(25, 8 + 3 * s)
    knob(x, y, TILE, 3 * TILE, mix(KNOB_FACES[s], (0, 0, 0), 0.2), True)
x, y = tile(26, 14)
rect(x, y, TILE, 3 * TILE, (28, 30, 36))
rect(x, y, 1, 3 * TILE, (60, 62, 70))
rect(x + TILE - 1, y, 1, 3 * TILE, (60, 62, 70))

for s in range(3):
    x, y = tile(0, 12 + s)
    knob(x, y, 3 * TILE, TILE, KNOB_FACES[s], False)
    x, y = tile(3, 12 + s)
    knob(x, y, 3 * TILE, TILE, mix(KNOB_FACES[s], (0, 0, 0), 0.2), False)
x, y = tile(6, 15)
rect(x, y, 3 * TILE, TILE, (28, 30, 36))
rect(x, y, 3 * TILE, 1, (60, 62, 70))
rect(x, y + TILE - 1, 3 * TILE, 1, (60, 62, 70))

# Percent bar: fills and frame.
for col, row, top, bottom in ((10, 12, (90, 200, 90), (30, 120, 30)), (10, 13, (80, 180, 230), (20, 90, 160)),
                              (14, 13, (230, 90, 80), (150, 30, 20))):
    x, y = tile(col, row)
    vertical_gradient(x, y + 1, 4 * TILE, TILE - 2, top, bottom)
x, y = tile(14, 12)
rect(x, y, 4 * TILE, TILE, (22, 22, 26))
rect(x, y, 4 * TILE, 1, (110, 110, 118))
rect(x, y + TILE - 1, 4 * TILE, 1, (110, 110, 118))
rect(x, y, 1, TILE, (110, 110, 118))
rect(x + 4 * TILE - 1, y, 1, TILE, (110, 110, 118))

# Event-block markers: amber for a block, light yellow with a white edge for the selected one.
vertical_gradient(416, 208, 8, 16, (240, 160, 50), (160, 90, 20))
vertical_gradient(424, 208, 8, 16, (255, 245, 150), (235, 200, 40))
rect(424, 208, 8, 1, (255, 255, 255))
rect(424, 223, 8, 1, (255, 255, 255))

# Icons.
def icon(col, draw):
    x, y = tile(col, 18)
    draw(x, y)


def circle(cx, cy, r, c):
    for j in range(-r, r + 1):
        for i in range(-r, r + 1):
            if i * i + j * j <= r * r:
                put(cx + i, cy + j, c)


icon(0, lambda x, y: (circle(x + 8, y + 8, 7, (40, 90, 200)), rect(x + 7, y + 7, 2, 6, (255, 255, 255)),
                      rect(x + 7, y + 3, 2, 2, (255, 255, 255))))


def warning(x, y):
    for j in range(14):
        half = j // 2
        rect(x + 8 - half, y + 1 + j, 2 * half + 1, 1, (240, 200, 40))
    rect(x + 7, y + 5, 2, 5, (0, 0, 0))
    rect(x + 7, y + 12, 2, 2, (0, 0, 0))


icon(1, warning)
icon(2, lambda x, y: (bevel(x + 1, y + 3, 14, 10, (150, 150, 160), (220, 220, 230), (60, 60, 70)),
                      rect(x + 3, y + 5, 6, 3, (40, 200, 80))))
icon(3, lambda x, y: (bevel(x + 1, y + 1, 14, 10, (60, 60, 70), (160, 160, 170), (20, 20, 24)),
                      rect(x + 3, y + 3, 10, 6, (70, 130, 220)), rect(x + 5, y + 12, 6, 3, (120, 120, 128))))
icon(4, lambda x, y: (rect(x + 3, y + 4, 10, 11, (140, 140, 150)), rect(x + 2, y + 2, 12, 2, (100, 100, 110)),
                      rect(x + 6, y + 6, 1, 7, (90, 90, 100)), rect(x + 9, y + 6, 1, 7, (90, 90, 100))))


# ---------------------------------------------------------------- waveform marks

DIGITS = {
    1: [".X.", "XX.", ".X.", ".X.", "XXX"], 2: ["XX.", "..X", ".X.", "X..", "XXX"],
    3: ["XX.", "..X", ".X.", "..X", "XX."], 4: ["X.X", "X.X", "XXX", "..X", "..X"],
    5: ["XXX", "X..", "XX.", "..X", "XX."], 6: [".XX", "X..", "XXX", "X.X", "XXX"],
    7: ["XXX", "..X", ".X.", ".X.", ".X."], 8: ["XXX", "X.X", "XXX", "X.X", "XXX"],
}
MARK_ICONS_X, MARK_ICONS_Y = 224, 224


def mark_icon(bit):
    x, y = MARK_ICONS_X, MARK_ICONS_Y + TILE * bit
    face = [(70, 140, 240), (230, 70, 60), (240, 150, 40)][bit] if bit < 3 else (250, 220, 60)
    # The pole at the right edge marks the point; the flag waves to its left.
    rect(x + 14, y + 1, 2, 15, (40, 40, 48))
    rect(x + 1, y + 1, 13, 10, (30, 30, 36))
    rect(x + 2, y + 2, 12, 8, face)
    rect(x + 2, y + 2, 12, 1, mix(face, (255, 255, 255), 0.5))
    if bit == 0:
        rect(x + 7, y + 3, 1, 4, (255, 255, 255))
        rect(x + 7, y + 6, 4, 1, (255, 255, 255))
    for j, line in enumerate(DIGITS.get(bit - 2, [])):
        for i, ch in enumerate(line):
            if ch == 'X':
                rect(x + 6 + i, y + 3 + j, 1, 1, (20, 20, 24))


for bit in range(11):
    mark_icon(bit)


# ---------------------------------------------------------------- control panel and pop-up menus

vertical_gradient(1008, 0, 720, 48, (44, 52, 66), (18, 22, 30))
rect(1008, 0, 720, 1, (90, 100, 120))


def panel_button(col, row, mark):
    states = [((58, 70, 92), (120, 136, 166), (20, 24, 32)),
              ((74, 98, 140), (150, 176, 220), (24, 32, 48)),
              ((46, 50, 58), (80, 84, 92), (24, 26, 30))]
    for s_, (face, light, dark) in enumerate(states):
        for pressed in (False, True):
            x, y = tile(col + (5 if pressed else 0), row + 2 * s_)
            bevel(x, y, 80, 32, mix(face, (0, 0, 0), 0.2) if pressed else face, light, dark, pressed)
            if mark:
                mark(x + (1 if pressed else 0), y + (1 if pressed else 0), s_ == 2)


def record_mark(x, y, inert):
    circle(x + 16, y + 16, 8, (120, 80, 80) if inert else (220, 40, 40))


def stop_mark(x, y, inert):
    rect(x + 9, y + 9, 14, 14, (120, 120, 120) if inert else (240, 240, 240))


def play_mark(x, y, inert):
    for j in range(14):
        rect(x + 10, y + 9 + j, 1 + (j if j < 7 else 13 - j), 1, (110, 140, 110) if inert else (60, 220, 90))


def pause_mark(x, y, inert):
    c = (120, 120, 120) if inert else (240, 220, 80)
    rect(x + 10, y + 9, 4, 14, c)
    rect(x + 18, y + 9, 4, 14, c)


def transfer_mark(x, y, inert):
    c = (120, 120, 120) if inert else (90, 180, 250)
    for j in range(8):
        rect(x + 8 + j, y + 12 + j // 2, 16 - 2 * j, 1, c)
    rect(x + 14, y + 6, 4, 6, c)


panel_button(64, 29, None)
panel_button(90, 29, record_mark)
panel_button(90, 36, stop_mark)
panel_button(100, 29, play_mark)
panel_button(100, 36, pause_mark)
panel_button(110, 36, transfer_mark)

for s_, face in enumerate([(36, 44, 60), (60, 96, 160), (40, 42, 48)]):
    bevel(1024, 448 + 24 * s_, 200, 24, face, mix(face, (255, 255, 255), 0.25), mix(face, (0, 0, 0), 0.5))
    bevel(1224, 448 + 24 * s_, 200, 24, mix(face, (0, 0, 0), 0.2), (0, 0, 0), (255, 255, 255), True)

# Entry icons: a coloured tile with a light mark, distinct per cell.
for cy in range(7):
    for cx in range(17):
        x, y = 1776 + 16 * cx, 304 + 16 * cy
        if x + 16 > W:
            continue
        hue = (cx * 37 + cy * 91) % 360
        base = [(220, 90, 60), (230, 180, 50), (80, 190, 90), (60, 170, 210), (90, 110, 230), (190, 90, 210)][hue // 60]
        bevel(x + 1, y + 1, 14, 14, base, mix(base, (255, 255, 255), 0.5), mix(base, (0, 0, 0), 0.5))
        rect(x + 4 + (cx % 3) * 2, y + 4 + (cy % 3) * 2, 4, 4, (255, 255, 255))


# ---------------------------------------------------------------- camera pane


def no_picture_mark(x, y):
    body, dark, red = (150, 150, 160), (70, 70, 80), (230, 40, 40)
    bevel(x + 26, y + 30, 120, 70, body, (210, 210, 220), dark)
    rect(x + 40, y + 20, 30, 10, dark)
    circle(x + 86, y + 65, 25, dark)
    circle(x + 86, y + 65, 17, (40, 60, 110))
    for t in range(150):
        for w_ in range(-4, 5):
            put(x + 11 + t + w_, y + 6 + t * 100 // 150, red)
            put(x + 161 - t + w_, y + 6 + t * 100 // 150, red)


no_picture_mark(1440, 816)


# ---------------------------------------------------------------- high-speed transfer


def transfer_frame(x, y, step):
    panel, light, dark = (26, 32, 46), (96, 116, 156), (8, 10, 16)
    bevel(x + 2, y + 2, 156, 108, panel, light, dark)
    for cx, cy in ((x + 2, y + 2), (x + 157, y + 2), (x + 2, y + 109), (x + 157, y + 109)):
        put(cx, cy, MAGENTA)
    # The logger: a box with its display and keys.
    bevel(x + 12, y + 28, 40, 50, (150, 156, 170), (210, 214, 224), (70, 74, 86))
    rect(x + 17, y + 33, 30, 16, (20, 60, 40))
    rect(x + 19, y + 37, 18, 2, (90, 230, 120))
    rect(x + 19, y + 42, 24, 2, (90, 230, 120))
    for k in range(3):
        rect(x + 18 + 10 * k, y + 56, 7, 5, (60, 64, 76))
        rect(x + 18 + 10 * k, y + 66, 7, 5, (60, 64, 76))
    # The PC: a screen on its stand.
    bevel(x + 106, y + 28, 44, 34, (150, 156, 170), (210, 214, 224), (70, 74, 86))
    rect(x + 110, y + 32, 36, 26, (40, 90, 190))
    rect(x + 124, y + 62, 8, 7, (110, 114, 126))
    rect(x + 114, y + 69, 28, 4, (150, 156, 170))
    # Three arrows from the logger to the PC: the one of this step lit.
    for k in range(3):
        c = (90, 240, 120) if k == step else (52, 84, 64)
        ax = x + 60 + 14 * k
        for j in range(6):
            rect(ax + j, y + 44 + j, 3, 1, c)
            rect(ax + j, y + 56 - j, 3, 1, c)
    # The file on its way, a step further each frame.
    fx = x + 58 + 14 * step
    bevel(fx, y + 72, 14, 18, (240, 240, 236), (255, 255, 255), (120, 120, 120))
    rect(fx + 9, y + 72, 5, 5, panel)
    for j in range(5):
        rect(fx + 9, y + 72 + j, 5 - j, 1, panel)
        put(fx + 9 + (4 - j), y + 72 + j, (120, 120, 120))
    for k in range(3):
        rect(fx + 3, y + 79 + 3 * k, 8, 1, (110, 120, 140))


for step_ in range(3):
    transfer_frame(1280, 592 + 112 * step_, step_)


# ---------------------------------------------------------------- tab buttons

def tab_button(x, y, face, accent):
    bevel(x, y, TILE, TILE, face, mix(face, (255, 255, 255), 0.45), mix(face, (0, 0, 0), 0.55))
    rect(x + 1, y + 1, TILE - 2, 2, accent)


TAB_ACCENTS = [(120, 128, 144), (70, 200, 90), (240, 160, 40), (180, 100, 220)]
for k, accent in enumerate(TAB_ACCENTS):
    for focus, row in ((True, 17), (False, 19)):
        normal = (38, 62, 104) if focus else (66, 58, 72)
        selected = (72, 112, 186) if focus else (92, 100, 120)
        dim = 1.0 if focus else 0.7
        shown = mix((0, 0, 0), accent, dim)
        for hover in (0, 1):
            lift = 0.12 * hover
            x, y = tile(20 + 2 * k, row + hover)
            tab_button(x, y, mix(normal, (255, 255, 255), lift), shown)
            x, y = tile(21 + 2 * k, row + hover)
            tab_button(x, y, mix(selected, (255, 255, 255), lift), shown)


def write_bmp(path):
    stride = (W * 3 + 3) & ~3
    data = bytearray()
    for y in range(H - 1, -1, -1):
        row = bytearray()
        for r, g, b in pixels[y]:
            row += bytes((b, g, r))
        row += b'\0' * (stride - W * 3)
        data += row
    header = struct.pack('<2sIHHI', b'BM', 54 + len(data), 0, 0, 54)
    info = struct.pack('<IiiHHIIiiII', 40, W, H, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    path.write_bytes(header + info + data)


if __name__ == '__main__':
    write_bmp(pathlib.Path(__file__).resolve().parent / 'System.bmp')
