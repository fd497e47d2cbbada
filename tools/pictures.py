"""Turns the drawings rendered from tools/images into the game's pictures.

Called by tools/make-assets with the folder of rendered drawings and the
folder of the game's pictures. The buggy's frame strip is cut into its three
walking frames; the full screens lose their alpha channel, because the game
draws them opaque; the sprites keep theirs, with their see-through pixels
coloured like the figure's edge.
"""

import sys

from PIL import Image, ImageChops, ImageFilter

BUGGY_SIDE = 64
BUGGY_FRAMES = ["wbuggy0.png", "wbuggy1.png", "wbuggy2.png"]
SPRITES = ["desire1.png", "desire2.png", "blower.png"]
# Blur radii, in pixels, that carry the edge colours ever further out.
BLEED_RADII = [2, 6, 18, 54]
BLEED_MIN_ALPHA = 24
SCREENS = ["background.png", "titlescreen.png", "instructions.png"]


def save(image, path):
    # Plain zlib compression and no metadata, so the same drawing always
    # gives the same bytes.
    image.save(path, format="PNG", optimize=False, compress_level=9)


def bleed(sprite):
    """Gives the see-through pixels of a sprite the colour of the figure's
    nearest edge, leaving the alpha channel as it is.

    The game filters its textures linearly and with mipmaps, so an edge pixel
    is mixed with its see-through neighbours; left black, they would draw a
    dark fringe round every figure.
    """
    alpha = sprite.getchannel("A")
    colour = sprite.convert("RGB")
    known = alpha.point(lambda a: 255 if a else 0)
    premultiplied = sprite.convert("RGBa")
    for radius in BLEED_RADII:
        # A blur of the premultiplied colours averages only what shows; where
        # it has gathered too little alpha its colour is too coarse to use.
        blurred = premultiplied.filter(ImageFilter.GaussianBlur(radius)).convert("RGBA")
        reached = blurred.getchannel("A").point(lambda a: 255 if a >= BLEED_MIN_ALPHA else 0)
        colour.paste(blurred.convert("RGB"), mask=ImageChops.subtract(reached, known))
        known = ImageChops.lighter(known, reached)
    average = sprite.convert("RGBa").resize((1, 1), Image.BOX).convert("RGB").getpixel((0, 0))
    colour.paste(average, mask=ImageChops.invert(known))
    colour.putalpha(alpha)
    return colour


def main(rendered, pictures):
    strip = Image.open(f"{rendered}/buggy.png").convert("RGBA")
    for i, name in enumerate(BUGGY_FRAMES):
        box = (i * BUGGY_SIDE, 0, (i + 1) * BUGGY_SIDE, BUGGY_SIDE)
        save(bleed(strip.crop(box)), f"{pictures}/{name}")
    for name in SPRITES:
        save(bleed(Image.open(f"{rendered}/{name}").convert("RGBA")), f"{pictures}/{name}")
    for name in SCREENS:
        save(Image.open(f"{rendered}/{name}").convert("RGB"), f"{pictures}/{name}")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
