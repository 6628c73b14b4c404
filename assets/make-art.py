#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Draws the program's artwork and writes it as PNG (and the icon also as SVG).

Run once from any folder; the generated files are kept in the repository:
  about/emblem.png   71 x 126, black and white: a queen standing on a plinth
  about/flag.png     80 x 46: a made-up flag
  icons/marvisto-<size>.png for the icon sizes, and icons/marvisto.svg

Only the standard library is used, so the output is the same on every machine.
"""
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def write_png(path, width, height, rows, mode):
    """rows: list of bytes objects, one per row. mode 'rgba' (8-bit RGBA) or 'bw' (1-bit grey)."""
    if mode == "rgba":
        colour_type, depth = 6, 8
    else:
        colour_type, depth = 0, 1
    raw = b"".join(b"\x00" + row for row in rows)

    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, depth, colour_type, 0, 0, 0)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


# ---- geometry helpers (shared by the raster drawings) -----------------------------------------

def inside_polygon(x, y, pts):
    inside = False
    n = len(pts)
    for i in range(n):
        x1, y1 = pts[i]
        x2, y2 = pts[(i + 1) % n]
        if (y1 > y) != (y2 > y):
            if x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
                inside = not inside
    return inside


def distance_to_polygon_edge(x, y, pts):
    best = float("inf")
    n = len(pts)
    for i in range(n):
        x1, y1 = pts[i]
        x2, y2 = pts[(i + 1) % n]
        dx, dy = x2 - x1, y2 - y1
        t = max(0.0, min(1.0, ((x - x1) * dx + (y - y1) * dy) / (dx * dx + dy * dy)))
        best = min(best, math.hypot(x - (x1 + t * dx), y - (y1 + t * dy)))
    return best


def inside_rounded_rect(x, y, left, top, right, bottom, r):
    if not (left <= x <= right and top <= y <= bottom):
        return False
    cx = min(max(x, left + r), right - r)
    cy = min(max(y, top + r), bottom - r)
    return math.hypot(x - cx, y - cy) <= r


def pack_bw(bits):
    """A row of booleans (True = white) packed 8 to a byte, most significant bit first."""
    out = bytearray()
    for i in range(0, len(bits), 8):
        byte = 0
        for j, b in enumerate(bits[i:i + 8]):
            if b:
                byte |= 0x80 >> j
        out.append(byte)
    return bytes(out)


# ---- the emblem: a black queen on white, with white cuts --------------------------------------

EMBLEM_W, EMBLEM_H = 71, 126
EMBLEM_PEAKS = [(12, 26), (23, 17), (35.5, 12), (48, 17), (59, 26)]
EMBLEM_CROWN = [(21, 48), (12, 26), (22, 38), (23, 17), (30, 36), (35.5, 12), (41, 36), (48, 17),
                (49, 38), (59, 26), (50, 48)]
EMBLEM_BODY = [(18, 98), (27, 54), (44, 54), (53, 98)]


def emblem_black(x, y):
    # white cuts across the body and above the plinth give the figure its shape
    if 74 <= y < 76 and 20 <= x <= 51:
        return False
    if 98 <= y < 100:
        return False
    if inside_rounded_rect(x, y, 8, 108, 63, 118, 3):
        return True
    if inside_rounded_rect(x, y, 14, 100, 57, 106, 2):
        return True
    if inside_polygon(x, y, EMBLEM_BODY):
        return True
    if ((x - 35.5) / 15.0) ** 2 + ((y - 51) / 4.0) ** 2 <= 1:
        return True
    if inside_polygon(x, y, EMBLEM_CROWN):
        return True
    return any(math.hypot(x - px, y - py) <= 3.6 for px, py in EMBLEM_PEAKS)


def make_emblem():
    rows = []
    for py in range(EMBLEM_H):
        bits = [not emblem_black(px + 0.5, py + 0.5) for px in range(EMBLEM_W)]
        rows.append(pack_bw(bits))
    write_png(os.path.join(HERE, "about", "emblem.png"), EMBLEM_W, EMBLEM_H, rows, "bw")


# ---- the flag: teal field, a white stripe, a chequered square at the hoist --------------------

FLAG_W, FLAG_H = 80, 46


def flag_colour(x, y):
    if 4 <= x < 28 and 11 <= y < 35:
        cx, cy = (x - 4) // 8, (y - 11) // 8
        return (255, 255, 255) if (cx + cy) % 2 == 0 else (20, 20, 20)
    if 19 <= y < 27:
        return (255, 255, 255)
    if y < 19:
        return (0, 128, 128)
    return (0, 84, 96)


def make_flag():
    rows = []
    for y in range(FLAG_H):
        row = bytearray()
        for x in range(FLAG_W):
            row += bytes(flag_colour(x, y)) + b"\xff"
        rows.append(bytes(row))
    write_png(os.path.join(HERE, "about", "flag.png"), FLAG_W, FLAG_H, rows, "rgba")


# ---- the application icon: a golden crown on a small chess board ------------------------------
# Drawn on a 256-unit square; the SVG uses the same figures.

FRAME = "#5a3a22"
LIGHT = "#efe0c4"
DARK = "#8c5e3c"
GOLD = "#f2b705"
GOLD_DARK = "#d99a00"
INK = "#3b2300"
JEWEL = "#c0392b"
OUTLINE = 6.0

CROWN = [(64, 172), (46, 96), (76, 134), (88, 80), (110, 130), (128, 64), (146, 130), (168, 80),
         (180, 134), (210, 96), (192, 172)]
PEAKS = [(46, 96), (88, 80), (128, 64), (168, 80), (210, 96)]
PEAK_R = 11
BAND = (58, 166, 198, 198, 6)
JEWELS = [(96, 182), (128, 182), (160, 182)]
JEWEL_R = 7


def rgb(hex_colour):
    return tuple(int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))


def icon_colour(x, y):
    """Colour of the icon at point (x, y) in 256 units, or None where it is transparent."""
    colour = None
    if inside_rounded_rect(x, y, 8, 8, 248, 248, 24):
        colour = FRAME
        if 20 <= x < 236 and 20 <= y < 236:
            colour = LIGHT if (int((x - 20) // 54) + int((y - 20) // 54)) % 2 == 0 else DARK
    # crown body with its outline
    inside = inside_polygon(x, y, CROWN)
    edge = distance_to_polygon_edge(x, y, CROWN)
    if inside or edge <= OUTLINE / 2:
        colour = GOLD if inside and edge > OUTLINE / 2 else INK
    for px, py in PEAKS:
        d = math.hypot(x - px, y - py)
        if d <= PEAK_R + OUTLINE / 2:
            colour = GOLD if d < PEAK_R - OUTLINE / 2 else INK
    left, top, right, bottom, r = BAND
    if inside_rounded_rect(x, y, left - OUTLINE / 2, top - OUTLINE / 2, right + OUTLINE / 2,
                           bottom + OUTLINE / 2, r + OUTLINE / 2):
        inner = inside_rounded_rect(x, y, left + OUTLINE / 2, top + OUTLINE / 2, right - OUTLINE / 2,
                                    bottom - OUTLINE / 2, max(r - OUTLINE / 2, 0))
        colour = GOLD_DARK if inner else INK
    for jx, jy in JEWELS:
        if math.hypot(x - jx, y - jy) <= JEWEL_R:
            colour = JEWEL
    return colour


def make_icon_png(size):
    samples = 8 if size <= 32 else 4
    scale = 256.0 / size
    rows = []
    for py in range(size):
        row = bytearray()
        for px in range(size):
            r = g = b = a = 0.0
            for sy in range(samples):
                for sx in range(samples):
                    c = icon_colour((px + (sx + 0.5) / samples) * scale, (py + (sy + 0.5) / samples) * scale)
                    if c is not None:
                        cr, cg, cb = rgb(c)
                        r += cr
                        g += cg
                        b += cb
                        a += 1
            n = samples * samples
            if a:
                row += bytes((round(r / a), round(g / a), round(b / a), round(255 * a / n)))
            else:
                row += b"\x00\x00\x00\x00"
        rows.append(bytes(row))
    write_png(os.path.join(HERE, "icons", "marvisto-%d.png" % size), size, size, rows, "rgba")


def make_icon_svg():
    squares = []
    for row in range(4):
        for col in range(4):
            fill = LIGHT if (row + col) % 2 == 0 else DARK
            squares.append('  <rect x="%d" y="%d" width="54" height="54" fill="%s"/>' % (20 + 54 * col, 20 + 54 * row, fill))
    crown = " ".join("%g,%g" % p for p in CROWN)
    peaks = "\n".join('  <circle cx="%g" cy="%g" r="%g" fill="%s" stroke="%s" stroke-width="%g"/>'
                      % (px, py, PEAK_R, GOLD, INK, OUTLINE) for px, py in PEAKS)
    left, top, right, bottom, r = BAND
    jewels = "\n".join('  <circle cx="%g" cy="%g" r="%g" fill="%s"/>' % (jx, jy, JEWEL_R, JEWEL) for jx, jy in JEWELS)
    svg = "\n".join([
        '<?xml version="1.0" encoding="UTF-8"?>',
        '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">',
        '  <rect x="8" y="8" width="240" height="240" rx="24" ry="24" fill="%s"/>' % FRAME,
        *squares,
        '  <polygon points="%s" fill="%s" stroke="%s" stroke-width="%g" stroke-linejoin="round"/>' % (crown, GOLD, INK, OUTLINE),
        peaks,
        '  <rect x="%g" y="%g" width="%g" height="%g" rx="%g" ry="%g" fill="%s" stroke="%s" stroke-width="%g"/>'
        % (left, top, right - left, bottom - top, r, r, GOLD_DARK, INK, OUTLINE),
        jewels,
        '</svg>',
        '',
    ])
    with open(os.path.join(HERE, "icons", "marvisto.svg"), "w", encoding="utf-8") as f:
        f.write(svg)


ICON_SIZES = [16, 22, 24, 32, 48, 64, 128, 256]

if __name__ == "__main__":
    os.makedirs(os.path.join(HERE, "about"), exist_ok=True)
    os.makedirs(os.path.join(HERE, "icons"), exist_ok=True)
    make_emblem()
    make_flag()
    for icon_size in ICON_SIZES:
        make_icon_png(icon_size)
    make_icon_svg()
