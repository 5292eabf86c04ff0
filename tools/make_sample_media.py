#!/usr/bin/env python3
"""Makes the sample's small media files into the folder given as the only argument.

Standard library only: pictures are PNG files written with zlib.
"""
import math
import os
import struct
import sys
import zlib


def write_png(path, width, height, pixel):
    """Writes an RGBA PNG; pixel(x, y) gives (r, g, b, a) bytes, y counted from the top."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)  # no filter
        for x in range(width):
            rows.extend(bytes(pixel(x, y)))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def checker(x, y):
    """A two-tone checker with a warm and a cool square, for floors and tests of sampling."""
    light = ((x // 8) + (y // 8)) % 2 == 0
    return (220, 200, 170, 255) if light else (90, 110, 140, 255)


def spark(x, y, size=32):
    """A soft round glow for particles: white, alpha falling off from the centre."""
    dx = (x + 0.5) / size * 2 - 1
    dy = (y + 0.5) / size * 2 - 1
    a = max(0.0, 1.0 - math.sqrt(dx * dx + dy * dy))
    return (255, 255, 255, int(round(255 * a * a)))


def main():
    if len(sys.argv) != 2:
        print("usage: make_sample_media.py OUTPUT_FOLDER", file=sys.stderr)
        return 2
    out = os.path.join(sys.argv[1], "Texture")
    os.makedirs(out, exist_ok=True)
    write_png(os.path.join(out, "checker.png"), 64, 64, checker)
    write_png(os.path.join(out, "spark.png"), 32, 32, spark)
    print(out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
