#!/usr/bin/env python3
"""Runs `velmora --headless --photo PATH --autoplay` as a player's machine would.

velmora_photo_test.py VELMORA
  - a readable picture: exit 0, the puzzle saved as Photos/Photo_0.poly (4 + 40 * N bytes,
    N a multiple of 3) and its match played, with no error logged;
  - a picture that cannot be read (missing, not a picture, an address instead of a file) or
    is too small to cut into pieces: exit 1 with the error printed once, one line on the
    error stream that names the picture (and, for a small one, its size).
"""
import os
import struct
import subprocess
import sys
import tempfile
import zlib


def png(width, height, pixel):
    """A PNG file of 8-bit RGB pixels; pixel(x, y) gives (r, g, b) with y = 0 at the top."""
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    rows = b"".join(b"\0" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")


def picture(x, y):
    """A light field with a dark disc and a coloured bar: something with edges."""
    if (x - 60) ** 2 + (y - 70) ** 2 < 35 ** 2:
        return (30, 20, 60)
    if 130 < x < 150:
        return (240, 200, 40)
    return (90 + x // 2, 160, 200 - y // 2)


def run(velmora, data, *args):
    env = dict(os.environ, VELMORA_HEADLESS="1")
    return subprocess.run([velmora, "--headless", "--data-dir", data, *args], capture_output=True, text=True,
                          timeout=600, env=env)


def main():
    velmora = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory(prefix="velmora-photo-") as folder:
        good = os.path.join(folder, "photo.png")
        with open(good, "wb") as f:
            f.write(png(200, 160, picture))
        data = os.path.join(folder, "data")
        os.makedirs(data)
        result = run(velmora, data, "--photo", good, "--autoplay")
        output = result.stdout + result.stderr
        if result.returncode != 0:
            failures.append(f"photo run: exited {result.returncode}\n{output}")
        for line in output.splitlines():
            if line.startswith(("[error]", "[exception]")):
                failures.append(f"photo run: logged {line}")
        puzzle = os.path.join(data, "Photos", "Photo_0.poly")
        if not os.path.isfile(puzzle):
            failures.append(f"photo run: no Photos/Photo_0.poly in {sorted(os.listdir(data))}")
        else:
            size = os.path.getsize(puzzle)
            with open(puzzle, "rb") as f:
                count = struct.unpack("<i", f.read(4))[0]
            if size != 4 + 40 * count or count <= 0 or count % 3:
                failures.append(f"photo run: Photo_0.poly has {size} bytes for {count} vertices")

        text = os.path.join(folder, "notes.png")
        with open(text, "w") as f:
            f.write("not a picture")
        small = os.path.join(folder, "small.png")
        with open(small, "wb") as f:
            f.write(png(2, 2, picture))
        for label, path, detail in [("missing", os.path.join(folder, "missing.png"), ""), ("not a picture", text, ""),
                                    ("an address", "file://" + good, ""), ("too small", small, "2x2")]:
            other = os.path.join(folder, "data-" + label.replace(" ", "-"))
            os.makedirs(other)
            result = run(velmora, other, "--photo", path, "--autoplay")
            lines = [line for line in result.stderr.splitlines() if path in line]
            if result.returncode != 1 or len(lines) != 1 or detail not in lines[0]:
                failures.append(f"{label}: exit {result.returncode}, lines {lines}")
            if os.path.exists(os.path.join(other, "Photos")):
                failures.append(f"{label}: a puzzle was saved")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
