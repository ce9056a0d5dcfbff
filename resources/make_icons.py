#!/usr/bin/env python3
"""Draws the deliverables' icons: a pop-up menu panel (title bar and a stack
of item bars, one highlighted with a sub-menu arrow) in each deliverable's
colour. Writes 32x32 and 16x16 images, 32 bits with an AND mask, into one
.ico per deliverable.

usage: make_icons.py <output folder>
"""
import os
import struct
import sys

# name: (accent, highlight) as (r, g, b)
ICONS = {
    "PlinketKestrova": ((0x1f, 0x4e, 0xa8), (0x5b, 0x8d, 0xef)),
    "VerdaleKestrova": ((0x1e, 0x7a, 0x3c), (0x4c, 0xc0, 0x6e)),
    "VerdaleWidgetFP": ((0xb0, 0x52, 0x10), (0xf0, 0x93, 0x3a)),
}

BORDER = (0x30, 0x30, 0x30)
PANEL = (0xf4, 0xf4, 0xf0)
BAR = (0x9a, 0x9a, 0x9a)
WHITE = (0xff, 0xff, 0xff)


def draw(size, accent, highlight):
    """Returns rows top-down of (r, g, b, a); the design is on a 16 grid."""
    k = size // 16
    px = [[None] * size for _ in range(size)]

    def rect(x0, y0, x1, y1, colour):
        for y in range(y0 * k, y1 * k):
            for x in range(x0 * k, x1 * k):
                px[y][x] = colour

    rect(1, 1, 15, 15, BORDER)          # panel frame
    rect(2, 2, 14, 14, PANEL)
    rect(2, 2, 14, 5, accent)           # title bar
    rect(3, 3, 8, 4, WHITE)
    rect(3, 6, 11, 7, BAR)              # items
    rect(2, 8, 14, 11, highlight)       # hovered item
    rect(3, 9, 10, 10, WHITE)
    rect(11, 8, 12, 11, accent)         # sub-menu arrow
    rect(12, 9, 13, 10, accent)
    rect(3, 12, 9, 13, BAR)
    return [[(c[0], c[1], c[2], 255) if c else (0, 0, 0, 0) for c in row] for row in px]


def image(size, accent, highlight):
    rows = draw(size, accent, highlight)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    xor = b"".join(bytes((b, g, r, a)) for row in reversed(rows) for (r, g, b, a) in row)
    stride = ((size + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(rows):
        line = bytearray(stride)
        for x, p in enumerate(row):
            if p[3] == 0:
                line[x // 8] |= 0x80 >> (x % 8)
        mask += line
    return header + xor + bytes(mask)


def ico(accent, highlight):
    sizes = (32, 16)
    images = [image(s, accent, highlight) for s in sizes]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for s, data in zip(sizes, images):
        out += struct.pack("<BBBBHHII", s, s, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    return out + b"".join(images)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for name, (accent, highlight) in ICONS.items():
        path = os.path.join(folder, name + ".ico")
        with open(path, "wb") as f:
            f.write(ico(accent, highlight))


if __name__ == "__main__":
    main()
