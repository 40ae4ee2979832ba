#!/usr/bin/env python3
"""Draws the loading pictures and the title page's sprites. Run at build time; the pictures
are never committed.

    gen_loaders.py STREAMING_FOLDER RESOURCES_FOLDER
        writes STREAMING_FOLDER/Textures/Loader/loader_{W}x{H}.png for each phone size and
        RESOURCES_FOLDER/Sprites/Splash.png and .json
    gen_loaders.py --list
        prints the files it would write, each prefixed with "streaming:" or "resources:"

A loading picture is a dusk gradient with the faceted sphere of the game's logo in the middle,
a little above the centre. The sprites are the logo, a hexagonal frame around it and a plain
white square (the fade layer). The output is the same on every run.
"""

import json
import math
import os
import struct
import sys
import zlib

# Portrait sizes of common phones, width by height.
LOADER_SIZES = [(720, 1280), (1080, 1920), (1080, 2340), (1125, 2436), (1242, 2208), (1440, 2560), (1440, 3200)]
SPLASH_COLLECTION = "Sprites/Splash"

TOP = (0.16, 0.14, 0.32)
BOTTOM = (0.05, 0.04, 0.10)
# The logo's facets, by ring and sector.
FACETS = [
    (0.98, 0.42, 0.38), (1.00, 0.66, 0.30), (0.99, 0.86, 0.36), (0.50, 0.84, 0.48),
    (0.30, 0.72, 0.90), (0.56, 0.48, 0.92), (0.90, 0.44, 0.76),
]


def clamp(v, lo=0.0, hi=1.0):
    return lo if v < lo else hi if v > hi else v


def png(width, height, rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def facet_colour(x, y):
    """The logo's colour at (x, y) in units of its radius (inside the unit disc): two rings of
    triangular facets, lit from the upper left."""
    r = math.hypot(x, y)
    angle = math.atan2(y, x) % (2.0 * math.pi)
    sector = int(angle / (2.0 * math.pi / 7.0))
    ring = 0 if r < 0.55 else 1
    # Facets split along the sector's middle, so the disc reads as triangles.
    half = (angle / (2.0 * math.pi / 7.0)) % 1.0 > (0.5 if ring == 0 else 0.5 + (r - 0.55))
    base = FACETS[(sector + ring * 3 + (1 if half else 0)) % len(FACETS)]
    light = 0.78 + 0.22 * clamp(0.5 - 0.5 * (x * 0.6 + y * 0.8)) - 0.1 * ring * (1 if half else 0)
    return tuple(clamp(c * light) for c in base)


def logo_pixel(x, y, pixel):
    """Premultiplied-free RGBA (0..1) of the logo disc at (x, y), radius 1, `pixel` the size of
    one pixel in those units."""
    r = math.hypot(x, y)
    coverage = clamp((1.0 - r) / pixel + 0.5)
    if coverage <= 0.0:
        return None
    c = facet_colour(x, y)
    # A pale rim.
    rim = clamp((r - 0.92) / 0.08)
    c = tuple(ci + (1.0 - ci) * rim * 0.6 for ci in c)
    return c + (coverage,)


def loader_picture(width, height):
    rows = []
    radius = width * 0.22
    cx, cy = width * 0.5, height * 0.44
    x0, x1 = int(cx - radius - 2), int(cx + radius + 2)
    for row in range(height):
        t = row / float(height - 1)
        base = tuple(int(round(255 * (TOP[i] + (BOTTOM[i] - TOP[i]) * t))) for i in range(3))
        line = bytearray(bytes((base[0], base[1], base[2], 255)) * width)
        dy = (row + 0.5 - cy) / radius
        if -1.01 < dy < 1.01:
            for col in range(x0, x1):
                dx = (col + 0.5 - cx) / radius
                px = logo_pixel(dx, -dy, 1.0 / radius)
                if px is None:
                    continue
                a = px[3]
                at = col * 4
                for i in range(3):
                    line[at + i] = int(round(255 * px[i] * a + base[i] * (1.0 - a)))
        # A soft glow under the sphere.
        rows.append(line)
    return rows


def sprite(size, pixel_of):
    rows = []
    for row in range(size):
        line = bytearray(size * 4)
        for col in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in (0.25, 0.75):
                for sx in (0.25, 0.75):
                    x = (col + sx) / size * 2.0 - 1.0
                    y = 1.0 - (row + sy) / size * 2.0
                    px = pixel_of(x, y, 2.0 / size)
                    if px is None:
                        continue
                    for i in range(3):
                        acc[i] += px[i] * px[3]
                    acc[3] += px[3]
            if acc[3] > 0.0:
                for i in range(3):
                    line[col * 4 + i] = int(round(255 * clamp(acc[i] / acc[3])))
                line[col * 4 + 3] = int(round(255 * clamp(acc[3] / 4.0)))
        rows.append(line)
    return rows


def hexagon_ring(x, y, pixel):
    # Distance to a hexagon of circumradius 0.9 (flat top), a white band 0.08 wide.
    ax, ay = abs(x), abs(y)
    d = max(ax * 0.866025 + ay * 0.5, ay) - 0.9 * 0.866025
    band = 0.04 - abs(d + 0.04)
    coverage = clamp(band / pixel + 0.5)
    return None if coverage <= 0.0 else (1.0, 1.0, 1.0, coverage)


def white_square(x, y, pixel):
    return (1.0, 1.0, 1.0, 1.0)


def shard(x, y, pixel):
    # A small white triangle, pointing up.
    d = max(-y - 0.6, y * 0.5 + abs(x) * 0.866 - 0.55)
    coverage = clamp(-d / pixel + 0.5)
    return None if coverage <= 0.0 else (1.0, 1.0, 1.0, coverage)


SPRITES = [
    ("logo", 256, logo_pixel),
    ("logoFrame", 256, hexagon_ring),
    ("square", 8, white_square),
    ("shard", 48, shard),
]


def splash_collection():
    width = sum(size for _, size, _ in SPRITES) + 2 * len(SPRITES)
    height = max(size for _, size, _ in SPRITES)
    atlas = [bytearray(width * 4) for _ in range(height)]
    frames = {}
    x = 0
    for name, size, pixel_of in SPRITES:
        for r, row in enumerate(sprite(size, pixel_of)):
            atlas[r][x * 4:(x + size) * 4] = row
        frames[name] = {"frame": {"x": x, "y": 0, "w": size, "h": size}, "pivot": {"x": 0.5, "y": 0.5}}
        x += size + 2
    return width, height, atlas, frames


def outputs():
    streaming = ["Textures/Loader/loader_%dx%d.png" % size for size in LOADER_SIZES]
    resources = [SPLASH_COLLECTION + ".png", SPLASH_COLLECTION + ".json"]
    return streaming, resources


def main(argv):
    streaming, resources = outputs()
    if len(argv) == 2 and argv[1] == "--list":
        print("\n".join(["streaming:" + p for p in streaming] + ["resources:" + p for p in resources]))
        return 0
    if len(argv) != 3:
        sys.stderr.write(__doc__)
        return 2
    for (w, h), relative in zip(LOADER_SIZES, streaming):
        path = os.path.join(argv[1], relative)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as out:
            out.write(png(w, h, loader_picture(w, h)))
    width, height, atlas, frames = splash_collection()
    base = os.path.join(argv[2], SPLASH_COLLECTION)
    os.makedirs(os.path.dirname(base), exist_ok=True)
    with open(base + ".png", "wb") as out:
        out.write(png(width, height, atlas))
    with open(base + ".json", "w") as out:
        json.dump({"texture": os.path.basename(base) + ".png", "pixelsPerUnit": 1, "frames": frames}, out, indent=1,
                  sort_keys=True)
        out.write("\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
