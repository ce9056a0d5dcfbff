#!/usr/bin/env python3
"""Draws the pictures of the editor's Style page as 16-colour bitmaps in the
standard palette (black, greys and white, which the page maps to the current
button colours): the four pop-up direction arrows (21 x 21) and the sample of
two menu items marked with width, height, gap and border.

usage: make_page_bitmaps.py <output folder>
"""
import os
import struct
import sys

# The standard 16-colour palette; indexes used below.
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, NAVY, FACE, SHADOW, BLUE, WHITE = 0, 4, 7, 8, 12, 15


def bmp(rows):
    """rows top-down of palette indexes -> a 4-bit BMP file."""
    h, w = len(rows), len(rows[0])
    stride = ((w * 4 + 31) // 32) * 4
    pixels = bytearray()
    for row in reversed(rows):
        line = bytearray(stride)
        for x, c in enumerate(row):
            line[x // 2] |= c << (4 if x % 2 == 0 else 0)
        pixels += line
    palette = b"".join(bytes((b, g, r, 0)) for (r, g, b) in PALETTE)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 4, 0, len(pixels), 0, 0, 16, 0)
    offset = 14 + len(info) + len(palette)
    head = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    return head + info + palette + bytes(pixels)


def arrow(dx, dy):
    """A diagonal arrow from the centre towards (dx, dy) = (+-1, +-1)."""
    n = 21
    px = [[FACE] * n for _ in range(n)]
    c = n // 2
    # Start corner to end corner, through the centre.
    x0, y0 = c - dx * 6, c - dy * 6
    for i in range(13):
        x, y = x0 + dx * i, y0 + dy * i
        for t in (0, 1):
            if 0 <= x + t < n:
                px[y][x + t] = BLACK
    # The head: two legs back from the tip along the axes.
    tx, ty = c + dx * 6, c + dy * 6
    for i in range(6):
        for t in (0, 1):
            px[ty - dy * t][tx - dx * i] = BLACK
            px[ty - dy * i][tx - dx * t] = BLACK
    return px


# 5-high letters for the sample's marks.
GLYPHS = {
    "W": ["10001", "10001", "10101", "10101", "01010"],
    "H": ["101", "101", "111", "101", "101"],
    "G": ["111", "100", "101", "101", "111"],
    "B": ["110", "101", "110", "101", "110"],
}


def sample():
    w, h = 130, 84
    px = [[WHITE] * w for _ in range(h)]

    def rect(x0, y0, x1, y1, c):
        for y in range(y0, y1):
            for x in range(x0, x1):
                px[y][x] = c

    def frame(x0, y0, x1, y1, c, t=1):
        rect(x0, y0, x1, y0 + t, c)
        rect(x0, y1 - t, x1, y1, c)
        rect(x0, y0, x0 + t, y1, c)
        rect(x1 - t, y0, x1, y1, c)

    def letter(ch, x, y):
        for j, line in enumerate(GLYPHS[ch]):
            for i, bit in enumerate(line):
                if bit == "1":
                    px[y + j][x + i] = BLACK

    def hline(x0, x1, y):
        rect(x0, y, x1, y + 1, BLACK)
        for k in range(1, 3):  # arrow heads
            rect(x0 + k, y - k, x0 + k + 1, y + k + 1, BLACK)
            rect(x1 - 1 - k, y - k, x1 - k, y + k + 1, BLACK)

    def vline(x, y0, y1):
        rect(x, y0, x + 1, y1, BLACK)
        for k in range(1, 3):
            rect(x - k, y0 + k, x + k + 1, y0 + k + 1, BLACK)
            rect(x - k, y1 - 1 - k, x + k + 1, y1 - k, BLACK)

    # Two items, each inside its border.
    ix0, ix1 = 30, 110
    items = [(14, 40), (52, 78)]
    for (y0, y1) in items:
        rect(ix0, y0, ix1, y1, SHADOW)
        rect(ix0 + 4, y0 + 4, ix1 - 4, y1 - 4, FACE)
        rect(ix0 + 12, y0 + 11, ix1 - 30, y0 + 15, NAVY)  # the item's text
    hline(ix0, ix1, 7)
    letter("W", 68, 0)
    vline(20, items[0][0], items[0][1])
    letter("H", 14, 25)
    vline(20, items[0][1], items[1][0])
    letter("G", 14, 43)
    # The border: a mark on the second item's right edge.
    rect(ix1 - 4, items[1][0] + 8, ix1, items[1][0] + 9, BLUE)
    rect(ix1 + 1, items[1][0] + 8, ix1 + 8, items[1][0] + 9, BLACK)
    letter("B", ix1 + 10, items[1][0] + 6)
    return px


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    pictures = {
        "popup_right_down.bmp": arrow(1, 1),
        "popup_left_down.bmp": arrow(-1, 1),
        "popup_right_up.bmp": arrow(1, -1),
        "popup_left_up.bmp": arrow(-1, -1),
        "style_sample.bmp": sample(),
    }
    for name, rows in pictures.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(bmp(rows))


if __name__ == "__main__":
    main()
