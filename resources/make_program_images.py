#!/usr/bin/env python3
"""Draws the standalone editor's bitmaps, icons and cursor: the five main
buttons (two frames side by side, normal and hot), the list toggles, the
template row image, the two group-box icons of the browser dialogs and the
hand cursor of the links. Magenta (ff00ff) is the transparent colour of
every bitmap.

usage: make_program_images.py <output folder>
"""
import os
import struct
import sys

MAGENTA = (0xFF, 0x00, 0xFF)
BLACK = (0x20, 0x20, 0x20)
GREY = (0x80, 0x80, 0x80)
LIGHT = (0xE8, 0xE8, 0xE0)
WHITE = (0xFF, 0xFF, 0xFF)


class Canvas:
    def __init__(self, w, h, fill=MAGENTA):
        self.w, self.h = w, h
        self.px = [[fill] * w for _ in range(h)]

    def rect(self, x0, y0, x1, y1, c):
        for y in range(max(0, y0), min(self.h, y1)):
            for x in range(max(0, x0), min(self.w, x1)):
                self.px[y][x] = c

    def frame(self, x0, y0, x1, y1, c):
        self.rect(x0, y0, x1, y0 + 1, c)
        self.rect(x0, y1 - 1, x1, y1, c)
        self.rect(x0, y0, x0 + 1, y1, c)
        self.rect(x1 - 1, y0, x1, y1, c)

    def box(self, x0, y0, x1, y1, fill, edge=BLACK):
        self.rect(x0, y0, x1, y1, fill)
        self.frame(x0, y0, x1, y1, edge)

    def paste(self, other, ox, oy):
        for y in range(other.h):
            for x in range(other.w):
                self.px[oy + y][ox + x] = other.px[y][x]

    def bmp(self):
        stride = (self.w * 3 + 3) & ~3
        rows = b""
        for row in reversed(self.px):
            line = b"".join(bytes((b, g, r)) for (r, g, b) in row)
            rows += line + b"\0" * (stride - len(line))
        header = struct.pack("<IiiHHIIiiII", 40, self.w, self.h, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
        return struct.pack("<2sIHHI", b"BM", 14 + len(header) + len(rows), 0, 0, 14 + len(header)) + header + rows


def shade(c, hot):
    if not hot:
        return c
    return tuple(min(255, v + (255 - v) // 3) for v in c)


# Glyphs of the main buttons, drawn into a w x 44 frame.
def glyph_new(cv, w, hot):
    a = shade((0x2E, 0x7D, 0x32), hot)
    x = (w - 26) // 2
    cv.box(x, 6, x + 22, 36, WHITE)
    cv.rect(x + 4, 12, x + 18, 14, GREY)
    cv.rect(x + 4, 18, x + 18, 20, GREY)
    cv.rect(x + 4, 24, x + 14, 26, GREY)
    # a star-like burst at the top right corner
    cv.rect(x + 18, 2, x + 22, 14, a)
    cv.rect(x + 14, 6, x + 26, 10, a)
    # drop-down arrow below
    for i in range(4):
        cv.rect(w // 2 - 4 + i, 38 + i, w // 2 + 4 - i, 39 + i, BLACK)


def glyph_open(cv, w, hot):
    a = shade((0xD8, 0xA0, 0x20), hot)
    x = (w - 32) // 2
    cv.box(x, 10, x + 12, 16, a)
    cv.box(x, 14, x + 32, 36, a)
    cv.box(x + 4, 20, x + 32, 36, shade((0xF0, 0xC8, 0x50), hot))


def glyph_save(cv, w, hot):
    a = shade((0x1F, 0x4E, 0xA8), hot)
    x = (w - 30) // 2
    cv.box(x, 7, x + 30, 37, a)
    cv.box(x + 6, 8, x + 24, 19, WHITE)
    cv.rect(x + 18, 10, x + 22, 17, a)
    cv.box(x + 5, 24, x + 25, 37, LIGHT)


def glyph_code(cv, w, hot):
    a = shade((0x8E, 0x24, 0xAA), hot)
    x = (w - 34) // 2
    # "<" and ">" with a slash between
    for i in range(8):
        cv.rect(x + 8 - i, 14 + i, x + 11 - i, 16 + i, a)
        cv.rect(x + 1 + i, 22 + i, x + 4 + i, 24 + i, a)
        cv.rect(x + 23 + i, 14 + i, x + 26 + i, 16 + i, a)
        cv.rect(x + 30 - i, 22 + i, x + 33 - i, 24 + i, a)
    for i in range(16):
        cv.rect(x + 19 - i // 2, 14 + i, x + 21 - i // 2, 15 + i, BLACK)


def glyph_files(cv, w, hot):
    a = shade((0x00, 0x83, 0x8F), hot)
    x = (w - 32) // 2
    for k in range(3):
        cv.box(x + k * 6, 4 + k * 5, x + 20 + k * 6, 28 + k * 5, WHITE if k < 2 else shade(LIGHT, hot))
    cv.rect(x + 16, 20, x + 28, 22, a)
    cv.rect(x + 16, 25, x + 28, 27, a)
    cv.rect(x + 16, 30, x + 24, 32, a)


def button(w, glyph):
    cv = Canvas(w * 2, 44)
    for frame in (0, 1):
        f = Canvas(w, 44)
        glyph(f, w, frame == 1)
        cv.paste(f, frame * w, 0)
    return cv


def toggle(glyph):
    cv = Canvas(32, 16)
    for frame in (0, 1):
        f = Canvas(16, 16)
        glyph(f, frame == 1)
        cv.paste(f, frame * 16, 0)
    return cv


def t_list(cv, hot):
    c = shade((0x20, 0x40, 0x90), hot)
    for col in (1, 9):
        for row in (2, 7, 12):
            cv.rect(col, row, col + 2, row + 2, c)
            cv.rect(col + 3, row, col + 7, row + 2, BLACK)


def t_report(cv, hot):
    c = shade((0x20, 0x40, 0x90), hot)
    for row in (2, 6, 10):
        cv.rect(1, row, 3, row + 2, c)
        cv.rect(4, row, 15, row + 2, BLACK)
    cv.rect(4, 14, 15, 15, GREY)


def t_preview(cv, hot):
    c = shade((0x2E, 0x7D, 0x32), hot)
    cv.box(1, 2, 15, 14, WHITE)
    cv.rect(2, 3, 14, 5, c)
    cv.rect(4, 7, 9, 9, GREY)
    cv.rect(4, 10, 12, 12, GREY)


def row_image():
    cv = Canvas(16, 16)
    cv.box(2, 1, 13, 15, WHITE)
    cv.rect(4, 4, 11, 6, (0x1E, 0x7A, 0x3C))
    cv.rect(4, 8, 11, 9, GREY)
    cv.rect(4, 11, 9, 12, GREY)
    return cv


def icon_file(draw):
    """One 32 x 32 image, 32 bits with an AND mask."""
    size = 32
    cv = Canvas(size, size, None)
    draw(cv)
    xor = b""
    mask = b""
    stride = 4
    for row in reversed(cv.px):
        xor += b"".join(bytes((c[2], c[1], c[0], 255)) if c else b"\0\0\0\0" for c in row)
        line = bytearray(stride)
        for x, c in enumerate(row):
            if c is None:
                line[x // 8] |= 0x80 >> (x % 8)
        mask += bytes(line)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    data = header + xor + mask
    return struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(data), 22) + data


def globe(cv, colour):
    for y in range(32):
        for x in range(32):
            dx, dy = x - 15.5, y - 15.5
            d = dx * dx + dy * dy
            if d < 13.5 * 13.5:
                cv.px[y][x] = colour if d < 12.5 * 12.5 else BLACK
    for y in range(4, 28):
        cv.px[y][15] = WHITE
    for x in range(4, 28):
        cv.px[15][x] = WHITE
    for y in range(6, 26):
        off = int(6 * (1 - ((y - 15.5) / 10) ** 2) ** 0.5) if abs(y - 15.5) < 10 else 0
        cv.px[y][15 - off] = WHITE
        cv.px[y][16 + off] = WHITE


def icon_wellknown(cv):
    globe(cv, (0x1F, 0x6E, 0xC8))


def icon_customized(cv):
    globe(cv, (0x2E, 0x9D, 0x52))
    # a small pencil-like bar: the user's own
    for i in range(10):
        cv.rect(18 + i, 28 - i, 22 + i, 31 - i, (0xE0, 0x90, 0x10))


def cursor_file():
    """32 x 32 monochrome hand cursor, hot spot at the finger tip."""
    size = 32
    hand = [
        "     XX",
        "    X..X",
        "    X..X",
        "    X..X",
        "    X..XXX",
        "    X..X..XXX",
        "    X..X..X..XX",
        " XX X..X..X..X.X",
        "X..XX........X.X",
        "X...X..........X",
        " X.............X",
        "  X............X",
        "  X...........X",
        "   X..........X",
        "   X.........X",
        "    X........X",
        "    X........X",
        "    XXXXXXXXXX",
    ]
    xor_rows, and_rows = [], []
    for y in range(size):
        line = hand[y] if y < len(hand) else ""
        xr, ar = bytearray(4), bytearray(4)
        for x in range(size):
            ch = line[x] if x < len(line) else " "
            if ch == " ":
                ar[x // 8] |= 0x80 >> (x % 8)      # transparent
            elif ch == ".":
                xr[x // 8] |= 0x80 >> (x % 8)      # white
        xor_rows.append(bytes(xr))
        and_rows.append(bytes(ar))
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 1, 0, 0, 0, 0, 2, 0)
    palette = b"\0\0\0\0" + b"\xff\xff\xff\0"
    data = header + palette + b"".join(reversed(xor_rows)) + b"".join(reversed(and_rows))
    return struct.pack("<HHH", 0, 2, 1) + struct.pack("<BBBBHHII", size, size, 0, 0, 5, 0, len(data), 22) + data


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    files = {
        "editor_new.bmp": button(64, glyph_new).bmp(),
        "editor_open.bmp": button(44, glyph_open).bmp(),
        "editor_save.bmp": button(44, glyph_save).bmp(),
        "editor_code.bmp": button(44, glyph_code).bmp(),
        "editor_files.bmp": button(64, glyph_files).bmp(),
        "editor_list.bmp": toggle(t_list).bmp(),
        "editor_report.bmp": toggle(t_report).bmp(),
        "editor_preview.bmp": toggle(t_preview).bmp(),
        "editor_row.bmp": row_image().bmp(),
        "editor_wellknown.ico": icon_file(icon_wellknown),
        "editor_customized.ico": icon_file(icon_customized),
        "editor_hand.cur": cursor_file(),
    }
    for name, data in files.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
