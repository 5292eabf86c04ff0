#!/usr/bin/env python3
"""Makes the bitmap fonts of the fight's hit numbers: one atlas picture with a row of glyphs per
kind of number (digits, plus and minus, drawn from a 5x7 pixel pattern in the kind's colour with
a dark rim), and one font file per kind over its row, in the bundle of the number template.

Usage: damage_font.py OUT_DIR

Nothing here is kept in git.
"""

import json
import pathlib
import sys

import make_sample_media

BUNDLE = pathlib.Path("UI") / "ModuleUI" / "SceneUI.bundle.mavo3d"
SCALE = 4          # pixels per pattern dot
CELL_W, CELL_H = 24, 32
GLYPH_W, GLYPH_H = 5 * SCALE, 7 * SCALE

PATTERNS = {
    "0": ["01110", "10001", "10011", "10101", "11001", "10001", "01110"],
    "1": ["00100", "01100", "00100", "00100", "00100", "00100", "01110"],
    "2": ["01110", "10001", "00001", "00010", "00100", "01000", "11111"],
    "3": ["11110", "00001", "00001", "01110", "00001", "00001", "11110"],
    "4": ["00010", "00110", "01010", "10010", "11111", "00010", "00010"],
    "5": ["11111", "10000", "11110", "00001", "00001", "10001", "01110"],
    "6": ["00110", "01000", "10000", "11110", "10001", "10001", "01110"],
    "7": ["11111", "00001", "00010", "00100", "01000", "01000", "01000"],
    "8": ["01110", "10001", "10001", "01110", "10001", "10001", "01110"],
    "9": ["01110", "10001", "10001", "01111", "00001", "00010", "01100"],
    "+": ["00000", "00100", "00100", "11111", "00100", "00100", "00000"],
    "-": ["00000", "00000", "00000", "11111", "00000", "00000", "00000"],
}
CHARS = list(PATTERNS)

# The font field of each kind of number and its colour.
KINDS = [
    ("normal", (255, 255, 255)),
    ("baoji", (255, 200, 40)),
    ("block", (150, 200, 255)),
    ("dot", (200, 120, 255)),
    ("zengyi", (120, 255, 120)),
    ("jianyi", (255, 120, 120)),
    ("kongzhi", (255, 160, 60)),
    ("cure", (60, 255, 90)),
    ("nengliang", (80, 200, 255)),
    ("shenshang", (255, 60, 200)),
]


def dot(char, gx, gy):
    """Whether the glyph's pixel (gx, gy), counted from its top left, is inked."""
    if not (0 <= gx < GLYPH_W and 0 <= gy < GLYPH_H):
        return False
    return PATTERNS[char][gy // SCALE][gx // SCALE] == "1"


def pixel(x, y):
    row, column = y // CELL_H, x // CELL_W
    if row >= len(KINDS) or column >= len(CHARS):
        return (0, 0, 0, 0)
    char = CHARS[column]
    gx, gy = x % CELL_W - 2, y % CELL_H - 2
    if dot(char, gx, gy):
        return (*KINDS[row][1], 255)
    # A one-pixel rim keeps light digits readable over a light scene.
    if any(dot(char, gx + dx, gy + dy) for dx in (-1, 0, 1) for dy in (-1, 0, 1)):
        return (20, 20, 20, 255)
    return (0, 0, 0, 0)


def make_damage_fonts(out):
    bundle = out / BUNDLE
    width, height = CELL_W * len(CHARS), CELL_H * len(KINDS)
    make_sample_media.write_png(bundle / "damage_digits.png", width, height, pixel)
    sprites = [{"name": kind, "x": 0, "y": row * CELL_H, "width": width, "height": CELL_H}
               for row, (kind, _) in enumerate(KINDS)]
    (bundle / "damage_digits.atlas").write_text(json.dumps({"texture": "damage_digits.png", "sprites": sprites}))
    glyphs = {char: {"x": column * CELL_W + 1, "y": 1, "width": GLYPH_W + 2, "height": GLYPH_H + 2,
                     "offsetX": 0, "offsetY": 0, "advance": GLYPH_W + 4}
              for column, char in enumerate(CHARS)}
    for kind, _ in KINDS:
        font = {"atlas": "damage_digits.atlas", "sprite": kind, "size": CELL_H, "glyphs": glyphs}
        (bundle / ("damage_" + kind + ".font")).write_text(json.dumps(font))


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[4], file=sys.stderr)
        return 2
    make_damage_fonts(pathlib.Path(sys.argv[1]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
