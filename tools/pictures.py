"""Turns the drawings rendered from tools/images into the game's pictures.

Called by tools/make-assets with the folder of rendered drawings and the
folder of the game's pictures. The buggy's frame strip is cut into its three
walking frames; the full screens lose their alpha channel, because the game
draws them opaque; the sprites keep theirs.
"""

import sys

from PIL import Image

BUGGY_SIDE = 64
BUGGY_FRAMES = ["wbuggy0.png", "wbuggy1.png", "wbuggy2.png"]
SPRITES = ["desire1.png", "desire2.png", "blower.png"]
SCREENS = ["background.png", "titlescreen.png", "instructions.png"]


def save(image, path):
    # Plain zlib compression and no metadata, so the same drawing always
    # gives the same bytes.
    image.save(path, format="PNG", optimize=False, compress_level=9)


def main(rendered, pictures):
    strip = Image.open(f"{rendered}/buggy.png").convert("RGBA")
    for i, name in enumerate(BUGGY_FRAMES):
        box = (i * BUGGY_SIDE, 0, (i + 1) * BUGGY_SIDE, BUGGY_SIDE)
        save(strip.crop(box), f"{pictures}/{name}")
    for name in SPRITES:
        save(Image.open(f"{rendered}/{name}").convert("RGBA"), f"{pictures}/{name}")
    for name in SCREENS:
        save(Image.open(f"{rendered}/{name}").convert("RGB"), f"{pictures}/{name}")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
