#!/usr/bin/env python3
"""Makes the pictures of the sample's list and story screens: the white sprite sheet that the list
items, slots and pages of "UI/Lists.mavo3d" tint and the white and black sheet of the story's text,
blink and video screens ("Story/StoryUI.mavo3d"), into a source folder for mavo-pack. The tips'
sheet belongs to the base content and is kept in git there.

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


def make_ui_pictures(out):
    from make_sample_media import write_png

    write_png(out / "UI" / "Lists.mavo3d" / "lists.png", 16, 16, white)
    write_png(out / "Story" / "StoryUI.mavo3d" / "story.png", 32, 16, story_sheet)


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[3], file=sys.stderr)
        return 2
    make_ui_pictures(pathlib.Path(sys.argv[1]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
