#!/usr/bin/env python3
"""Draws the bitmaps and icons of the owner-drawn button tests: exact
colours at known places, so that the tests can read the drawing back pixel
by pixel.

usage: make_button_images.py <output folder>
"""
import os
import struct
import sys

MAGENTA = (255, 0, 255)
BLUE = (0, 0, 255)
RED = (255, 0, 0)
WHITE = (255, 255, 255)
GREEN = (0, 160, 0)
YELLOW = (255, 255, 0)
BLACK = (0, 0, 0)


def canvas(w, h, colour):
    return [[colour] * w for _ in range(h)]


def fill(px, x0, y0, x1, y1, colour):
    for y in range(y0, y1):
        for x in range(x0, x1):
            px[y][x] = colour


def bmp(px):
    """24-bit bottom-up bitmap file."""
    h, w = len(px), len(px[0])
    stride = (w * 3 + 3) & ~3
    rows = b""
    for row in reversed(px):
        line = b"".join(bytes((b, g, r)) for (r, g, b) in row)
        rows += line + b"\0" * (stride - len(line))
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(rows), 0, 0, 0, 0)
    head = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(rows), 0, 0, 14 + len(info))
    return head + info + rows


def ico(px):
    """One 24-bit image with an AND mask; None is transparent."""
    h, w = len(px), len(px[0])
    stride = (w * 3 + 3) & ~3
    xor = b""
    for row in reversed(px):
        line = b"".join(bytes((c[2], c[1], c[0])) if c else b"\0\0\0" for c in row)
        xor += line + b"\0" * (stride - len(line))
    mstride = ((w + 31) // 32) * 4
    mask = b""
    for row in reversed(px):
        line = bytearray(mstride)
        for x, c in enumerate(row):
            if c is None:
                line[x // 8] |= 0x80 >> (x % 8)
        mask += bytes(line)
    image = struct.pack("<IiiHHIIiiII", 40, w, h * 2, 1, 24, 0, 0, 0, 0, 0, 0) + xor + mask
    return struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", w, h, 0, 0, 1, 24, len(image), 22) + image


def pair():
    # Two 16 x 16 frames on magenta: a blue square (normal), a red square
    # with a white middle (hot and pressed).
    px = canvas(32, 16, MAGENTA)
    fill(px, 4, 4, 12, 12, BLUE)
    fill(px, 20, 4, 28, 12, RED)
    fill(px, 22, 6, 26, 10, WHITE)
    return px


def odd():
    # 33 pixels wide: frames of 16, and a last column that is never shown.
    px = canvas(33, 10, GREEN)
    fill(px, 16, 0, 32, 10, YELLOW)
    fill(px, 32, 0, 33, 10, BLACK)
    return px


def square_icon(colour):
    px = [[None] * 16 for _ in range(16)]
    fill(px, 2, 2, 14, 14, colour)
    return px


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    files = {
        "pair.bmp": bmp(pair()),
        "odd.bmp": bmp(odd()),
        "hot.ico": ico(square_icon((200, 0, 0))),
        "normal.ico": ico(square_icon((0, 0, 200))),
    }
    for name, data in files.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
