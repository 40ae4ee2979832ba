#!/usr/bin/env python3
"""Draws the UI widgets' sprites and packs them into one sprite collection: the tutorial
finger, the waiting dots, the gem, the popup frame and the particle sprites. Run at build
time; the pictures are never committed.

    gen_sprites.py OUTPUT_FOLDER        writes OUTPUT_FOLDER/Sprites/UIWidgets.png and .json
    gen_sprites.py --list               prints the relative paths it would write

Each sprite is a signed-distance shape sampled 4 x 4 times per pixel, white or tinted on a
transparent ground. The output is the same on every run.
"""

import json
import math
import os
import struct
import sys
import zlib

COLLECTION = "Sprites/UIWidgets"
SAMPLES = 4


def clamp(v, lo=0.0, hi=1.0):
    return lo if v < lo else hi if v > hi else v


# --- shapes: each answers the signed distance of a point (negative inside) ---

def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def rounded_box(cx, cy, hw, hh, r):
    def d(x, y):
        qx = abs(x - cx) - (hw - r)
        qy = abs(y - cy) - (hh - r)
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - r
    return d


def capsule(ax, ay, bx, by, r):
    def d(x, y):
        px, py, vx, vy = x - ax, y - ay, bx - ax, by - ay
        t = clamp((px * vx + py * vy) / (vx * vx + vy * vy))
        return math.hypot(px - vx * t, py - vy * t) - r
    return d


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def polygon(points):
    def d(x, y):
        best = float("inf")
        inside = False
        n = len(points)
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            vx, vy = bx - ax, by - ay
            t = clamp(((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy))
            best = min(best, math.hypot(x - ax - vx * t, y - ay - vy * t))
            if (ay > y) != (by > y) and x < ax + (y - ay) * vx / vy:
                inside = not inside
        return -best if inside else best
    return d


# --- pictures: (size, function from pixel centre to RGBA floats) ---

def filled(shape, color, outline=None, outline_width=0.0):
    def paint(x, y):
        d = shape(x, y)
        if outline and d > -outline_width:
            return outline, clamp(0.5 - d)
        return color, clamp(0.5 - d)
    return paint


def finger_picture(size):
    s = size / 128.0
    hand = union(
        capsule(52 * s, 20 * s, 52 * s, 70 * s, 11 * s),      # the pointing finger, tip at the top
        rounded_box(66 * s, 88 * s, 30 * s, 26 * s, 14 * s),  # the palm and curled fingers
        capsule(36 * s, 86 * s, 28 * s, 70 * s, 9 * s),       # the thumb
    )
    return filled(hand, (1.0, 1.0, 1.0), outline=(0.25, 0.25, 0.3), outline_width=3.5 * s)


def dot_picture(size):
    return filled(circle(size / 2, size / 2, size / 2 - 1), (1.0, 1.0, 1.0))


def gem_picture(size):
    s = size / 64.0
    outline = polygon([(16 * s, 8 * s), (48 * s, 8 * s), (60 * s, 24 * s), (32 * s, 58 * s), (4 * s, 24 * s)])
    table = polygon([(20 * s, 12 * s), (44 * s, 12 * s), (50 * s, 24 * s), (14 * s, 24 * s)])

    def paint(x, y):
        d = outline(x, y)
        if table(x, y) < 0:
            return (0.55, 0.95, 1.0), clamp(0.5 - d)
        shade = 0.75 if x < size / 2 else 0.6
        return (0.2 * shade, 0.7 * shade + 0.2, 1.0 * shade + 0.2), clamp(0.5 - d)
    return paint


def frame_picture(size):
    return filled(rounded_box(size / 2, size / 2, size / 2 - 1, size / 2 - 1, 20), (1.0, 1.0, 1.0),
                  outline=(0.85, 0.85, 0.9), outline_width=3)


def glow_picture(size):
    def paint(x, y):
        r = math.hypot(x - size / 2, y - size / 2) / (size / 2)
        return (1.0, 1.0, 1.0), clamp(1.0 - r) ** 2
    return paint


def spark_picture(size):
    c = size / 2
    star = union(capsule(c, 3, c, size - 3, 2.5), capsule(3, c, size - 3, c, 2.5), circle(c, c, size / 6))
    return filled(star, (1.0, 1.0, 1.0))


def gear_picture(size):
    c = size / 2
    s = size / 64.0
    teeth = [capsule(c + 18 * s * math.cos(a), c + 18 * s * math.sin(a), c + 25 * s * math.cos(a), c + 25 * s * math.sin(a), 5 * s)
             for a in (i * math.pi / 4 for i in range(8))]
    body = union(circle(c, c, 19 * s), *teeth)
    hole = circle(c, c, 8 * s)
    return filled(lambda x, y: max(body(x, y), -hole(x, y)), (1.0, 1.0, 1.0))


def preview_frame_picture(size):
    c = size / 2
    outer = rounded_box(c, c, c - 2, c - 2, size * 0.22)
    return filled(lambda x, y: abs(outer(x, y) + 2.5) - 2.5, (1.0, 1.0, 1.0))


def lock_picture(size):
    s = size / 64.0
    body = rounded_box(32 * s, 40 * s, 18 * s, 15 * s, 4 * s)
    ring = circle(32 * s, 24 * s, 11 * s)
    shackle = lambda x, y: max(abs(ring(x, y)) - 3.5 * s, y - 30 * s)
    legs = union(capsule(21 * s, 24 * s, 21 * s, 30 * s, 3.5 * s), capsule(43 * s, 24 * s, 43 * s, 30 * s, 3.5 * s))
    hole = union(circle(32 * s, 38 * s, 4 * s), capsule(32 * s, 38 * s, 32 * s, 46 * s, 2 * s))
    return filled(lambda x, y: max(union(body, shackle, legs)(x, y), -hole(x, y)), (1.0, 1.0, 1.0))


def bonus_picture(size):
    s = size / 64.0
    box = union(rounded_box(32 * s, 42 * s, 20 * s, 14 * s, 3 * s), rounded_box(32 * s, 24 * s, 24 * s, 6 * s, 3 * s))
    ribbon = union(capsule(32 * s, 18 * s, 32 * s, 56 * s, 3 * s), circle(24 * s, 13 * s, 6 * s), circle(40 * s, 13 * s, 6 * s))

    def paint(x, y):
        if ribbon(x, y) < 0:
            return (0.95, 0.3, 0.4), clamp(0.5 - ribbon(x, y))
        return (1.0, 0.8, 0.3), clamp(0.5 - box(x, y))
    return paint


# The segments of a seven-segment digit: a top, b top right, c bottom right, d bottom,
# e bottom left, f top left, g middle.
DIGIT_SEGMENTS = {"0": "abcdef", "1": "bc", "2": "abged", "3": "abgcd", "4": "fgbc", "5": "afgcd", "6": "afgedc",
                  "7": "abc", "8": "abcdefg", "9": "abcdfg"}


def digit_picture(digit):
    def picture(size):
        s = size / 64.0
        left, right, top, middle, bottom, r = 20 * s, 44 * s, 8 * s, 32 * s, 56 * s, 4 * s
        ends = {"a": (left, top, right, top), "b": (right, top, right, middle), "c": (right, middle, right, bottom),
                "d": (left, bottom, right, bottom), "e": (left, middle, left, bottom), "f": (left, top, left, middle),
                "g": (left, middle, right, middle)}
        return filled(union(*(capsule(*ends[k], r) for k in DIGIT_SEGMENTS[digit])), (1.0, 1.0, 1.0))
    return picture


SPRITES = [
    # name, size, picture, 9-slice border (or None)
    ("finger", 128, finger_picture, None),
    ("dot", 24, dot_picture, None),
    ("gem", 64, gem_picture, None),
    ("frame", 64, frame_picture, 24),
    ("glow", 32, glow_picture, None),
    ("spark", 32, spark_picture, None),
    ("gear", 64, gear_picture, None),
    ("preview_frame", 128, preview_frame_picture, 44),
    ("lock", 96, lock_picture, None),
    ("ui_bonus", 96, bonus_picture, None),
] + [(d, 96, digit_picture(d), None) for d in "0123456789"]


def render(size, paint):
    """Rows from the top, RGBA bytes, with colours averaged over SAMPLES x SAMPLES points."""
    rows = []
    step = 1.0 / SAMPLES
    for py in range(size):
        row = bytearray()
        for px in range(size):
            r = g = b = a = 0.0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    (cr, cg, cb), ca = paint(px + (sx + 0.5) * step, py + (sy + 0.5) * step)
                    r += cr * ca
                    g += cg * ca
                    b += cb * ca
                    a += ca
            n = SAMPLES * SAMPLES
            if a > 0:
                r, g, b = r / a, g / a, b / a
            row += bytes((int(round(clamp(r) * 255)), int(round(clamp(g) * 255)), int(round(clamp(b) * 255)),
                          int(round(clamp(a / n) * 255))))
        rows.append(row)
    return rows


def pack():
    """Places the sprites in one row-packed atlas 256 pixels wide with a 2-pixel gap."""
    width, gap = 256, 2
    x = y = row_height = 0
    placed = []
    for name, size, picture, border in SPRITES:
        if x + size > width:
            x, y, row_height = 0, y + row_height + gap, 0
        placed.append((name, x, y, size, picture, border))
        x += size + gap
        row_height = max(row_height, size)
    height = 1
    while height < y + row_height:
        height *= 2
    atlas = [bytearray(width * 4) for _ in range(height)]
    frames = {}
    for name, fx, fy, size, picture, border in placed:
        for r, row in enumerate(render(size, picture(size))):
            atlas[fy + r][fx * 4:(fx + size) * 4] = row
        entry = {"frame": {"x": fx, "y": fy, "w": size, "h": size}, "pivot": {"x": 0.5, "y": 0.5}}
        if border:
            entry["border"] = {"left": border, "bottom": border, "right": border, "top": border}
        frames[name] = entry
    return width, height, atlas, frames


def png(width, height, rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main(argv):
    outputs = [COLLECTION + ".png", COLLECTION + ".json"]
    if len(argv) == 2 and argv[1] == "--list":
        print("\n".join(outputs))
        return 0
    if len(argv) != 2:
        sys.stderr.write(__doc__)
        return 2
    width, height, atlas, frames = pack()
    base = os.path.join(argv[1], COLLECTION)
    os.makedirs(os.path.dirname(base), exist_ok=True)
    with open(base + ".png", "wb") as out:
        out.write(png(width, height, atlas))
    with open(base + ".json", "w") as out:
        json.dump({"texture": os.path.basename(base) + ".png", "pixelsPerUnit": 1, "frames": frames}, out, indent=1, sort_keys=True)
        out.write("\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
