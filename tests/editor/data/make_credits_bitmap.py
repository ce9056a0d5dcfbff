#!/usr/bin/env python3
"""Writes the credits tests' bitmap: 20 x 10 pixels, 24 bits, the left half
red and the right half light grey (the colour that a transparent credits
control lets the background show through).

usage: make_credits_bitmap.py <output .bmp>
"""
import struct
import sys

W, H = 20, 10
RED = (0xFF, 0x00, 0x00)
GREY = (0xC0, 0xC0, 0xC0)

stride = (W * 3 + 3) & ~3
rows = b""
for _ in range(H):
    line = b"".join(bytes((c[2], c[1], c[0])) for c in (RED if x < W // 2 else GREY for x in range(W)))
    rows += line + b"\0" * (stride - W * 3)
info = struct.pack("<IiiHHIIiiII", 40, W, H, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
header = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(rows), 0, 0, 14 + len(info))
with open(sys.argv[1], "wb") as f:
    f.write(header + info + rows)
