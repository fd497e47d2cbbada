"""Draws docs/contact-sheet.png: every picture of the game on one page.

Usage: contact-sheet.py data-folder sheet.png

The full screens are shown a third of their size. The figures are shown on
the lawn at the size the game draws them, the buggy frames tinted black and
red as the game tints them, next to a small scene put together from them, and
once more at their own size on a checkerboard that shows their transparency.
"""

import math
import sys

from PIL import Image, ImageDraw, ImageFont

# Wide enough for the lawn strips, which are cut from the 1024-pixel field.
SHEET_WIDTH = 1064
MARGIN = 20
LABEL_SIZE = 22
# One world unit of the play field is 10.24 pixels of the 1024-pixel window.
PIXELS_PER_UNIT = 1024 / 100
BUGGY_SIZE = round(1.5 * PIXELS_PER_UNIT)
DESIRE_SIZES = {"desire1": round(10 * PIXELS_PER_UNIT), "desire2": round(14 * PIXELS_PER_UNIT)}
BLOWER_SIZE = round(10 * PIXELS_PER_UNIT)
# Room for a buggy frame and its label.
OWN_SIZE_SLOT = 100
FRAMES = ["wbuggy0", "wbuggy1", "wbuggy2"]
SCREENS = ["titlescreen", "instructions", "background"]
BLACK = (0, 0, 0)
RED = (255, 0, 0)
INK = (32, 40, 28)
PAPER = (236, 236, 228)


def tinted(image, colour):
    """The picture multiplied by a colour, as the game's current colour does."""
    r, g, b, a = image.split()
    channels = [band.point(lambda v, c=c: v * c // 255) for band, c in zip((r, g, b), colour)]
    return Image.merge("RGBA", channels + [a])


def scaled(image, side):
    return image.resize((side, side), Image.LANCZOS)


def checkerboard(width, height, square=8):
    board = Image.new("RGBA", (width, height), (160, 160, 160, 255))
    draw = ImageDraw.Draw(board)
    for y in range(0, height, square):
        for x in range(0, width, square):
            if (x // square + y // square) % 2:
                draw.rectangle([x, y, x + square - 1, y + square - 1], fill=(128, 128, 128, 255))
    return board


def own_size(sheet, draw, font, image, name, x, y):
    """A picture at its own size over a checkerboard, with its file name below."""
    board = checkerboard(*image.size)
    board.alpha_composite(image)
    sheet.alpha_composite(board, (x, y))
    draw.text((x, y + image.height + 4), f"{name}.png", font=font, fill=INK)


def figure(picture, name, side, turn=0.0, colour=None):
    """A figure turned counter-clockwise by `turn` degrees and scaled to `side`."""
    image = picture[name].rotate(turn, Image.BICUBIC, expand=False)
    image = scaled(image, side)
    return tinted(image, colour) if colour else image


def place(lawn, image, x, y):
    """Puts an image centred on a point of the lawn, measured from its top left."""
    lawn.alpha_composite(image, (round(x - image.width / 2), round(y - image.height / 2)))


def scene(picture, width, height):
    """Two desires with their carriers, walkers on their way, and buggies that
    the blower's air sends flying off."""
    lawn = picture["background"].crop((0, 200, width, 200 + height))
    desires = [("desire1", 180, 120), ("desire2", 560, 150)]
    for number, (name, cx, cy) in enumerate(desires):
        side = DESIRE_SIZES[name]
        place(lawn, scaled(picture[name], side), cx, cy)
        carriers = 10 + 8 * number
        for i in range(carriers):
            angle = math.radians(i * 360 / carriers + 11 * number)
            reach = side * 0.4
            # A carrier faces away from the middle of its desire.
            turn = math.degrees(angle) - 90
            place(lawn, figure(picture, FRAMES[i % 3], BUGGY_SIZE, turn, BLACK),
                  cx + math.cos(angle) * reach, cy - math.sin(angle) * reach)
    walkers = [(60, 40, -60), (330, 250, 40), (380, 60, -100), (720, 40, 140),
               (760, 260, 80), (120, 250, -10), (440, 200, 20), (700, 220, 100)]
    for i, (x, y, turn) in enumerate(walkers):
        place(lawn, figure(picture, FRAMES[i % 3], BUGGY_SIZE, turn, BLACK), x, y)
    bx, by = 930, 230
    place(lawn, figure(picture, "blower", BLOWER_SIZE, 20), bx, by)
    flying = [(905, 150), (860, 120), (930, 95), (880, 60), (960, 140), (830, 170)]
    for i, (x, y) in enumerate(flying):
        turn = math.degrees(math.atan2(-(y - by), x - bx)) - 90
        place(lawn, figure(picture, FRAMES[i % 3], BUGGY_SIZE, turn, RED), x, y)
    return lawn


def main(data, sheet_path):
    font = ImageFont.truetype(f"{data}/fonts/PERPB.TTF", LABEL_SIZE)
    picture = {}
    for name in SCREENS:
        picture[name] = Image.open(f"{data}/images/{name}.png").convert("RGBA")
    for name in FRAMES + list(DESIRE_SIZES) + ["blower"]:
        picture[name] = Image.open(f"{data}/images/{name}.png").convert("RGBA")

    thumb_width = (SHEET_WIDTH - 4 * MARGIN) // 3
    thumb_height = thumb_width * 3 // 4
    scene_height = 300
    own_size_height = 300
    height = (MARGIN * 8 + 4 * (LABEL_SIZE + 8) + thumb_height + 2 * scene_height
              + own_size_height)
    sheet = Image.new("RGBA", (SHEET_WIDTH, height), PAPER + (255,))
    draw = ImageDraw.Draw(sheet)

    y = MARGIN
    for i, name in enumerate(SCREENS):
        x = MARGIN + i * (thumb_width + MARGIN)
        draw.text((x, y), f"{name}.png", font=font, fill=INK)
        sheet.alpha_composite(picture[name].resize((thumb_width, thumb_height), Image.LANCZOS),
                              (x, y + LABEL_SIZE + 8))
    y += LABEL_SIZE + 8 + thumb_height + MARGIN * 2

    # The figures at the size the game draws them, on the lawn.
    draw.text((MARGIN, y), "On the field, at the size the game draws them", font=font, fill=INK)
    y += LABEL_SIZE + 8
    lawn = picture["background"].crop((0, 0, SHEET_WIDTH - 2 * MARGIN, scene_height))
    x = 20
    for name, side in DESIRE_SIZES.items():
        lawn.alpha_composite(scaled(picture[name], side), (x, (scene_height - side) // 2))
        x += side + 30
    lawn.alpha_composite(scaled(picture["blower"], BLOWER_SIZE),
                         (x, (scene_height - BLOWER_SIZE) // 2))
    x += BLOWER_SIZE + 40
    for row, colour in enumerate((BLACK, RED)):
        for i, name in enumerate(FRAMES):
            small = tinted(scaled(picture[name], BUGGY_SIZE), colour)
            lawn.alpha_composite(small, (x + i * 30, 110 + row * 40))
            big = tinted(picture[name], colour)
            lawn.alpha_composite(big, (x + 110 + i * 70, 60 + row * 90))
    sheet.alpha_composite(lawn, (MARGIN, y))
    y += scene_height + MARGIN * 2

    draw.text((MARGIN, y), "A moment of play, put together from the pictures", font=font,
              fill=INK)
    y += LABEL_SIZE + 8
    sheet.alpha_composite(scene(picture, SHEET_WIDTH - 2 * MARGIN, scene_height), (MARGIN, y))
    y += scene_height + MARGIN * 2

    # The figures at their own size, showing their transparency.
    draw.text((MARGIN, y), "At their own size", font=font, fill=INK)
    y += LABEL_SIZE + 8
    x = MARGIN
    for name in list(DESIRE_SIZES) + ["blower"]:
        own_size(sheet, draw, font, picture[name], name, x, y)
        x += picture[name].width + MARGIN
    # The buggy frames are small enough to stand one above the other.
    for i, name in enumerate(FRAMES):
        own_size(sheet, draw, font, picture[name], name, x, y + i * OWN_SIZE_SLOT)
    sheet.convert("RGB").save(sheet_path, format="PNG", optimize=False, compress_level=9)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
