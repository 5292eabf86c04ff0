"""The pictures of the sample's controls bundle: one atlas page with a white sprite for tinted
boxes and two frames of each chat face; and one loose picture for painted textures. Their labels
use the base's built-in font.

Usage: sample_controls_media.py OUT_DIR (make_sample_media.py calls `make_controls`).
"""

import math
import pathlib
import sys

BUNDLE = pathlib.Path("UI") / "Controls" / "ControlViews.mavo3d"

# Sprite rectangles on the page, from its top left: must match controls.atlas.
WHITE = (0, 0, 16, 16)
FACES = {
    "Smile1": ((16, 0), (255, 210, 40)), "Smile2": ((40, 0), (255, 230, 90)),
    "Wink1": ((64, 0), (255, 140, 30)), "Wink2": ((88, 0), (255, 170, 70)),
    "Cry1": ((0, 24), (60, 140, 255)), "Cry2": ((24, 24), (100, 170, 255)),
}
FACE = 24
WIDTH, HEIGHT = 128, 64


def pixel(x, y):
    if x < WHITE[2] and y < WHITE[3]:
        return (255, 255, 255, 255)
    for (fx, fy), (r, g, b) in FACES.values():
        if fx <= x < fx + FACE and fy <= y < fy + FACE:
            dx, dy = x - fx - FACE / 2 + 0.5, y - fy - FACE / 2 + 0.5
            if math.hypot(dx, dy) > FACE / 2 - 1:
                return (0, 0, 0, 0)
            eye = abs(dy + 4) < 2 and 3 < abs(dx) < 7
            return (40, 30, 20, 255) if eye else (r, g, b, 255)
    return (0, 0, 0, 0)


def make_controls(out):
    from make_sample_media import write_png  # the sample's one PNG writer

    bundle = pathlib.Path(out) / BUNDLE
    write_png(bundle / "controls.png", WIDTH, HEIGHT, pixel)
    # A loose picture that views paint on a texture widget.
    write_png(pathlib.Path(out) / "UI" / "Controls" / "paint.png", 8, 8, lambda x, y: (230, 40, 200, 255))


if __name__ == "__main__":
    if len(sys.argv) != 2:
        print(next(line for line in __doc__.splitlines() if line.startswith("Usage")), file=sys.stderr)
        sys.exit(2)
    make_controls(sys.argv[1])
