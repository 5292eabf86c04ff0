#!/usr/bin/env python3
"""Makes the pictures of the sample's list, story and tip screens: the white sprite sheet that the list
items, slots and pages of "UI/Lists.mavo3d" tint, the white and black sheet of the story's text,
blink and video screens ("Story/StoryUI.mavo3d"), and the tips' sheet of a white square, a gold coin
and an item frame ("UI/ModuleUI/TipsUI.mavo3d"), into a source folder for mavo-pack.

Usage: sample_ui.py OUT_DIR

The sheet's atlas and the view templates are kept in git beside it (sample/game/UI/Lists.mavo3d);
only the picture is made here.
"""

import pathlib
import sys


def white(x, y):
    return (255, 255, 255, 255)


def story_sheet(x, y):
    """The story screens' sheet: a white square ("white") beside a black one ("yingmuzhezhao")."""
    return (255, 255, 255, 255) if x < 16 else (0, 0, 0, 255)


def tips_sheet(x, y):
    """The tips' sheet, 160 by 64: white (0-15, the strips and backgrounds), a gold coin (32-95, the
    inline icon and the item icon "gold") and a light frame (96-159, the item frame of colour 2)."""
    if x < 32:
        return (255, 255, 255, 255)
    if x < 96:
        dx, dy = x - 63.5, y - 31.5
        r = (dx * dx + dy * dy) ** 0.5
        if r > 30:
            return (0, 0, 0, 0)
        shade = 1.0 if r < 24 else 0.75
        return (int(250 * shade), int(200 * shade), int(60 * shade), 255)
    edge = min(x - 96, 159 - x, y, 63 - y)
    return (240, 220, 160, 255) if edge < 4 else (60, 50, 30, 200)


def make_ui_pictures(out):
    from make_sample_media import write_png

    write_png(out / "UI" / "Lists.mavo3d" / "lists.png", 16, 16, white)
    write_png(out / "Story" / "StoryUI.mavo3d" / "story.png", 32, 16, story_sheet)
    write_png(out / "UI" / "ModuleUI" / "TipsUI.mavo3d" / "tips.png", 160, 64, tips_sheet)


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[3], file=sys.stderr)
        return 2
    make_ui_pictures(pathlib.Path(sys.argv[1]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
