#!/usr/bin/env python3
"""Draws the menu editor's pictures: the tree's node icons, the icons of the
editor's OK, Cancel and Preview in Browser buttons and of the Preview
window, and the toolbar bitmaps (two 16 x 16 frames side by side, normal
and hot, on magenta, 256 colours).

usage: make_editor_images.py <output folder>
"""
import os
import struct
import sys

MAGENTA = (255, 0, 255)
BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
GREY = (128, 128, 128)
LIGHT = (192, 192, 192)
PAPER = (250, 250, 244)
BLUE = (31, 78, 168)
SKY = (91, 141, 239)
GREEN = (30, 140, 60)
LIME = (76, 192, 110)
RED = (200, 30, 30)
ROSE = (240, 90, 90)
GOLD = (214, 160, 20)
AMBER = (250, 200, 60)


class Canvas:
    """A 16-unit design grid drawn at k pixels per unit; None is clear."""

    def __init__(self, size, background=None):
        self.size = size
        self.k = size // 16
        self.px = [[background] * size for _ in range(size)]

    def dot(self, x, y, c):
        if 0 <= x < self.size and 0 <= y < self.size:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, c):
        k = self.k
        for y in range(y0 * k, y1 * k):
            for x in range(x0 * k, x1 * k):
                self.dot(x, y, c)

    def frame(self, x0, y0, x1, y1, c):
        self.rect(x0, y0, x1, y0 + 1, c)
        self.rect(x0, y1 - 1, x1, y1, c)
        self.rect(x0, y0, x0 + 1, y1, c)
        self.rect(x1 - 1, y0, x1, y1, c)

    def line(self, x0, y0, x1, y1, c, width=1):
        """Between unit centres, width in units."""
        k = self.k
        steps = max(abs(x1 - x0), abs(y1 - y0)) * k * 2 + 1
        for i in range(steps + 1):
            t = i / steps
            cx = (x0 + (x1 - x0) * t + 0.5) * k
            cy = (y0 + (y1 - y0) * t + 0.5) * k
            r = width * k / 2
            for y in range(int(cy - r), int(cy + r + 0.999)):
                for x in range(int(cx - r), int(cx + r + 0.999)):
                    self.dot(x, y, c)

    def disc(self, cx, cy, r, c, inner=0.0):
        """Centre and radii in units; a ring when inner > 0."""
        k = self.k
        for y in range(self.size):
            for x in range(self.size):
                dx = (x + 0.5) / k - cx
                dy = (y + 0.5) / k - cy
                d = (dx * dx + dy * dy) ** 0.5
                if inner <= d <= r:
                    self.dot(x, y, c)

    def triangle(self, pts, c):
        k = self.k
        (ax, ay), (bx, by), (qx, qy) = [(x * k, y * k) for x, y in pts]

        def side(px, py, x0, y0, x1, y1):
            return (px - x1) * (y0 - y1) - (x0 - x1) * (py - y1)

        for y in range(self.size):
            for x in range(self.size):
                px, py = x + 0.5, y + 0.5
                d1 = side(px, py, ax, ay, bx, by)
                d2 = side(px, py, bx, by, qx, qy)
                d3 = side(px, py, qx, qy, ax, ay)
                neg = d1 < 0 or d2 < 0 or d3 < 0
                pos = d1 > 0 or d2 > 0 or d3 > 0
                if not (neg and pos):
                    self.dot(x, y, c)


# ------------------------------------------------------------ node icons

def node_root(c, on):
    # A page holding a little menu: the whole document.
    c.rect(2, 1, 13, 15, BLACK)
    c.rect(3, 2, 12, 14, PAPER)
    c.rect(4, 3, 11, 5, BLUE)
    c.rect(4, 6, 9, 7, GREY)
    c.rect(4, 8, 10, 9, GREY)
    c.rect(4, 10, 8, 11, GREY)
    c.rect(10, 10, 14, 15, GOLD)
    c.frame(10, 10, 14, 15, BLACK)


def node_menu(c, on):
    # A menu bar with an open panel below it.
    accent, light = (BLUE, SKY) if on else (GREY, LIGHT)
    c.rect(1, 2, 15, 6, BLACK)
    c.rect(2, 3, 14, 5, accent)
    c.rect(3, 3, 6, 4, WHITE)
    c.rect(8, 3, 11, 4, WHITE)
    c.rect(2, 6, 10, 14, BLACK)
    c.rect(3, 7, 9, 13, PAPER)
    c.rect(4, 8, 8, 9, light)
    c.rect(4, 10, 8, 11, light)
    if not on:
        c.line(1, 14, 14, 1, RED, 1)


def node_branch(c, on):
    # An item bar with a sub-menu arrow and the sub-menu beside it.
    accent, light = (GREEN, LIME) if on else (GREY, LIGHT)
    c.rect(1, 3, 10, 8, BLACK)
    c.rect(2, 4, 9, 7, light)
    c.rect(3, 5, 6, 6, WHITE)
    c.triangle([(7, 4), (7, 7), (9, 5.5)], accent)
    c.rect(9, 6, 15, 14, BLACK)
    c.rect(10, 7, 14, 13, PAPER)
    c.rect(11, 8, 13, 9, accent)
    c.rect(11, 10, 13, 11, accent)
    if not on:
        c.rect(3, 10, 8, 13, WHITE)
        c.frame(3, 10, 8, 13, GREY)


def node_leaf(c, on):
    # One item bar.
    accent, light = (GREEN, LIME) if on else (GREY, LIGHT)
    c.rect(1, 5, 15, 11, BLACK)
    c.rect(2, 6, 14, 10, light)
    c.rect(3, 7, 10, 9, WHITE)
    c.rect(11, 7, 13, 9, accent)
    if not on:
        c.line(2, 13, 13, 2, RED, 1)


def check_mark(c, on):
    c.line(3, 8, 6, 11, GREEN, 2)
    c.line(6, 11, 12, 4, GREEN, 2)


def cross_mark(c, on):
    c.line(4, 4, 11, 11, RED, 2)
    c.line(11, 4, 4, 11, RED, 2)


def browser_window(c, on):
    # A browser window with a globe in it.
    c.rect(1, 2, 15, 14, BLACK)
    c.rect(2, 3, 14, 5, BLUE)
    c.rect(2, 5, 14, 13, PAPER)
    c.disc(8, 9, 3.5, SKY)
    c.disc(8, 9, 3.5, BLUE, inner=2.8)
    c.line(5, 9, 10, 9, BLUE)
    c.line(7.5, 6, 7.5, 11, BLUE)


def preview_eye(c, on):
    c.disc(8, 8, 6.5, BLACK)
    c.disc(8, 8, 5.5, WHITE)
    c.disc(8, 8, 3, SKY)
    c.disc(8, 8, 1.5, BLACK)


ICONS = {
    "ed_root.ico": (node_root, True),
    "ed_menu.ico": (node_menu, True),
    "ed_menu_off.ico": (node_menu, False),
    "ed_branch.ico": (node_branch, True),
    "ed_branch_hidden.ico": (node_branch, False),
    "ed_leaf.ico": (node_leaf, True),
    "ed_leaf_hidden.ico": (node_leaf, False),
    "ed_ok.ico": (check_mark, True),
    "ed_cancel.ico": (cross_mark, True),
    "ed_browser.ico": (browser_window, True),
    "ed_preview.ico": (preview_eye, True),
}


def ico_image(px):
    size = len(px)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    xor = b"".join(bytes((c[2], c[1], c[0], 255)) if c else b"\0\0\0\0" for row in reversed(px) for c in row)
    stride = ((size + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(px):
        line = bytearray(stride)
        for x, c in enumerate(row):
            if c is None:
                line[x // 8] |= 0x80 >> (x % 8)
        mask += line
    return header + xor + bytes(mask)


def ico(draw, on):
    images = []
    for size in (32, 16):
        c = Canvas(size)
        draw(c, on)
        images.append((size, ico_image(c.px)))
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, data in images:
        out += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    return out + b"".join(data for _, data in images)


# ------------------------------------------------------------ toolbar bitmaps

def cut(c, hot):
    blade = BLACK if hot else GREY
    ring = RED if hot else GREY
    c.line(4, 1, 9, 9, blade)
    c.line(11, 1, 6, 9, blade)
    c.disc(5, 12, 2.6, ring, inner=1.5)
    c.disc(11, 12, 2.6, ring, inner=1.5)


def copy(c, hot):
    edge = BLACK if hot else GREY
    fill = PAPER
    lines = BLUE if hot else LIGHT
    for x0, y0 in ((1, 1), (6, 5)):
        c.rect(x0, y0, x0 + 9, y0 + 10, edge)
        c.rect(x0 + 1, y0 + 1, x0 + 8, y0 + 9, fill)
        for y in (3, 5, 7):
            c.rect(x0 + 2, y0 + y, x0 + 7, y0 + y + 1, lines)


def paste(c, hot):
    board = GOLD if hot else GREY
    edge = BLACK if hot else GREY
    c.rect(2, 2, 12, 15, edge)
    c.rect(3, 3, 11, 14, board)
    c.rect(5, 1, 9, 4, edge)
    c.rect(7, 6, 15, 15, edge)
    c.rect(8, 7, 14, 14, PAPER)
    for y in (9, 11):
        c.rect(9, y, 13, y + 1, BLUE if hot else LIGHT)


def insert(c, hot):
    edge = BLACK if hot else GREY
    plus = GREEN if hot else GREY
    c.rect(1, 4, 11, 10, edge)
    c.rect(2, 5, 10, 9, PAPER)
    c.rect(11, 8, 13, 16, plus)
    c.rect(8, 11, 16, 13, plus)


def delete(c, hot):
    mark = RED if hot else GREY
    c.line(3, 3, 12, 12, mark, 2)
    c.line(12, 3, 3, 12, mark, 2)


def move_up(c, hot):
    body = BLUE if hot else GREY
    c.triangle([(8, 1), (2, 8), (14, 8)], body)
    c.rect(5, 8, 11, 15, body)


def move_down(c, hot):
    body = BLUE if hot else GREY
    c.rect(5, 1, 11, 8, body)
    c.triangle([(2, 8), (14, 8), (8, 15)], body)


def arrows_round(c, colour):
    c.disc(8, 8, 6.5, colour, inner=4.5)
    # a gap with an arrow head at the top right
    c.rect(8, 0, 16, 6, MAGENTA)
    c.triangle([(7, 0), (7, 6), (11, 3)], colour)


def auto_refresh(c, hot):
    arrows_round(c, GREEN if hot else GREY)
    c.triangle([(6, 6), (10, 6), (8, 10)], AMBER if hot else LIGHT)
    c.rect(7, 10, 9, 12, AMBER if hot else LIGHT)


def refresh(c, hot):
    arrows_round(c, BLUE if hot else GREY)


def help_mark(c, hot):
    ink = BLUE if hot else GREY
    c.disc(8, 5, 4, ink, inner=2.2)
    c.rect(4, 5, 8, 9, MAGENTA)
    c.rect(7, 8, 9, 11, ink)
    c.rect(7, 12, 9, 14, ink)


BITMAPS = {
    "ed_cut.bmp": cut,
    "ed_copy.bmp": copy,
    "ed_paste.bmp": paste,
    "ed_insert.bmp": insert,
    "ed_delete.bmp": delete,
    "ed_moveup.bmp": move_up,
    "ed_movedown.bmp": move_down,
    "ed_autorefresh.bmp": auto_refresh,
    "ed_refresh.bmp": refresh,
    "ed_help.bmp": help_mark,
}


def bmp8(px):
    """8-bit palette bitmap file, bottom-up."""
    h, w = len(px), len(px[0])
    palette = []
    index = {}
    for row in px:
        for colour in row:
            if colour not in index:
                index[colour] = len(palette)
                palette.append(colour)
    assert len(palette) <= 256
    stride = (w + 3) & ~3
    rows = b""
    for row in reversed(px):
        line = bytes(index[c] for c in row)
        rows += line + b"\0" * (stride - len(line))
    table = b"".join(bytes((b, g, r, 0)) for (r, g, b) in palette)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 8, 0, len(rows), 0, 0, len(palette), 0)
    offset = 14 + len(info) + len(table)
    head = struct.pack("<2sIHHI", b"BM", offset + len(rows), 0, 0, offset)
    return head + info + table + rows


def toolbar_bitmap(draw):
    frames = []
    for hot in (False, True):
        c = Canvas(16, MAGENTA)
        draw(c, hot)
        frames.append(c.px)
    return [frames[0][y] + frames[1][y] for y in range(16)]


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for name, (draw, on) in ICONS.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(ico(draw, on))
    for name, draw in BITMAPS.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(bmp8(toolbar_bitmap(draw)))


if __name__ == "__main__":
    main()
