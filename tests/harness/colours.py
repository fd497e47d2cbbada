"""Looks at the screenshots that window_shot writes, read with Pillow (Debian's
python3-pil). Coordinates are window pixels, x to the right and y down; a box is
X0 Y0 X1 Y1, the far edges excluded.

    colours.py newly-red BEFORE.png AFTER.png   pixels red in AFTER but not in BEFORE
    colours.py changed BEFORE.png AFTER.png     how many channel values of the two differ
                                                (all of AFTER's when their sizes differ)
    colours.py distinct SHOT.png                the number of distinct colours
    colours.py black SHOT.png                   the number of pure black pixels
    colours.py count SHOT.png KIND X0 Y0 X1 Y1  pixels of KIND (black, red or buggy)
                                                in the box
    colours.py lit SHOT.png X0 Y0 X1 Y1         "COUNT LEFT TOP RIGHT BOTTOM" of the
                                                white text's pixels in the box
                                                (-1 for the edges when there are none)
    colours.py blower SHOT.png [X0 Y0 X1 Y1]    "X Y FACING" of the blower, FACING in
                                                the game's degrees (counter-clockwise,
                                                0 up the field); looked for in the box
                                                when one is given
    colours.py ending SHOT.png                  "won", "lost" or "none": the end text
                                                the play scene shows
    colours.py newly KIND BEFORE.png AFTER.png X0 Y0 X1 Y1
                                                "COUNT X Y": pixels of KIND in the box of
                                                AFTER that were not in BEFORE, and
                                                their centre
    colours.py icons XPROP.txt DATA_DIR         "48x48:same 64x64:same": each icon of a
                                                window's _NET_WM_ICON, as xprop printed
                                                it in numbers, and whether it is the data
                                                folder's images/iconSIZE.png
    colours.py spread SHOT.png                  "CELLS SHARE": in how many of the field's
                                                4 by 4 cells buggies are, and the
                                                largest share of them that one cell holds
    colours.py in-play SHOT.png                 succeeds when the status text of play shows;
                                                says how much of it does
    colours.py blower-near SHOT.png X Y [FACING DEGREES]
                                                "X Y FACING" of the blower looked for round
                                                (X, Y), or "none"; succeeds when it stands
                                                there, and faces FACING give or take DEGREES
    colours.py turn-by FROM TO                  the shortest turn from one facing to another
"""
import math
import sys

from PIL import Image


# The game's window, in pixels.
WINDOW = (1024, 768)


class Shot:
    def __init__(self, path):
        with Image.open(path) as picture:
            rgb = picture.convert("RGB")
        self.width, self.height = rgb.size
        self.pixels = rgb.tobytes()

    def at(self, x, y):
        i = (y * self.width + x) * 3
        return self.pixels[i], self.pixels[i + 1], self.pixels[i + 2]

    def box(self, x0, y0, x1, y1):
        """Yields (x, y, r, g, b) for every pixel of the box inside the shot."""
        x0, y0 = max(0, x0), max(0, y0)
        x1, y1 = min(self.width, x1), min(self.height, y1)
        px = self.pixels
        for y in range(y0, y1):
            row = y * self.width * 3
            for x in range(x0, x1):
                i = row + x * 3
                yield x, y, px[i], px[i + 1], px[i + 2]


def is_red(r, g, b):
    return r > 100 and g < r // 3 and b < r // 3


def is_black(r, g, b):
    return r == 0 and g == 0 and b == 0


# Free buggies and carriers come out black, their edges mixed with the lawn;
# a buggy counts by its dark core. (Blown ones turn red, like the
# strawberry, so they are left out.)
def is_buggy(r, g, b):
    return r < 40 and g < 40 and b < 40


# The status text is opaque white at the heart of every glyph. The lawn's
# daisies are a creamy off-white and never reach it.
def is_lit(r, g, b):
    return r >= 250 and g >= 250 and b >= 250


# The blower's plastic: a blue that neither the lawn, the buggies nor the
# desires show in any amount.
def is_blower_blue(r, g, b):
    return r < 120 and b > 90 and b > r + 60 and b > g + 40


# The yellow button on the blower's stand, behind its centre.
def is_button_yellow(r, g, b):
    return r > 180 and g > 130 and b < 120 and r - b > 100


# The desires: the doughnut's pink icing and the strawberry's red.
def is_desire(r, g, b):
    return (r > 200 and 90 < g < 200 and b > 120) or (r > 150 and g < 80 and b < 90)


KINDS = {"black": is_black, "red": is_red, "buggy": is_buggy, "desire": is_desire}

# Where the blower's picture puts its parts, in window pixels at the game's
# scale (a 10-unit picture of 256 texels on 102.4 pixels): the button lies
# 80 texels behind the centre.
BUTTON_BEHIND_CENTRE = 80 / 256 * 102.4
BLOWER_REACH = 60
# The button lies about 23 pixels from the middle of the blue; the lawn's
# daisies have yellow hearts too, but none that near.
BUTTON_REACH = 35
# The button sits in the blue of the stand, which shows on all four sides of
# it within this many pixels; a doughnut's crust and sprinkles under the
# blower touch its blue on one side at most.
BUTTON_RIM = 10


def centroid(points):
    n = len(points)
    return (sum(p[0] for p in points) / n, sum(p[1] for p in points) / n) if n else None


def blower(shot, x0, y0, x1, y1):
    """The blower's centre and facing, from its blue plastic and the yellow
    button behind the centre; None when it is not in the box."""
    blue = [(x, y) for x, y, r, g, b in shot.box(x0, y0, x1, y1) if is_blower_blue(r, g, b)]
    middle = centroid(blue)
    if middle is None:
        return None
    # Keep only the blower's own blue, should anything else be bluish.
    for _ in range(2):
        near = [p for p in blue if math.dist(p, middle) < BLOWER_REACH]
        middle = centroid(near) or middle
    mx, my = int(middle[0]), int(middle[1])
    reach = BUTTON_REACH
    plastic = set(blue)

    def in_stand(x, y):
        steps = range(1, BUTTON_RIM + 1)
        return all(
            any((x + d * dx, y + d * dy) in plastic for d in steps) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))
        )

    button = centroid(
        [
            (x, y)
            for x, y, r, g, b in shot.box(mx - reach, my - reach, mx + reach + 1, my + reach + 1)
            if is_button_yellow(r, g, b) and math.dist((x, y), middle) < reach and in_stand(x, y)
        ]
    )
    if button is None:
        return None
    fx, fy = middle[0] - button[0], middle[1] - button[1]
    length = math.hypot(fx, fy)
    if length == 0:
        return None
    fx, fy = fx / length, fy / length
    x = button[0] + BUTTON_BEHIND_CENTRE * fx
    y = button[1] + BUTTON_BEHIND_CENTRE * fy
    # The game's facing: counter-clockwise from up the field, with y down here.
    facing = math.degrees(math.atan2(-fx, -fy)) % 360
    return x, y, facing


def lit(shot, x0, y0, x1, y1):
    xs, ys = [], []
    for x, y, r, g, b in shot.box(x0, y0, x1, y1):
        if is_lit(r, g, b):
            xs.append(x)
            ys.append(y)
    if not xs:
        return 0, -1, -1, -1, -1
    return len(xs), min(xs), min(ys), max(xs), max(ys)


# The end text stands above the middle of the field, "Victory!" from x 256 and
# "Game Over!" from x 205, so only "Game Over!" has letters left of x 250 and
# right of x 760. The counts below are far above what a desire's white
# highlights can put in those bands.
TEXT_ROWS = (150, 265)
ONLY_GAME_OVER = [(200, 250), (760, 870)]
BOTH = (300, 700)
LETTERS = 400


def ending(shot):
    y0, y1 = TEXT_ROWS
    both = lit(shot, BOTH[0], y0, BOTH[1], y1)[0]
    if both < LETTERS:
        return "none"
    edges = [lit(shot, a, y0, b, y1)[0] for a, b in ONLY_GAME_OVER]
    if all(n >= LETTERS for n in edges):
        return "lost"
    if all(n < LETTERS for n in edges):
        return "won"
    return "none"


# Where the status text of play stands, and how many of its pixels show it:
# the instructions light none there.
STATUS_BOX = (440, 640, 1024, 768)
STATUS_PIXELS = 1000


def in_play(shot):
    """(whether the status text of play shows, what was seen)."""
    count = lit(shot, *STATUS_BOX)[0]
    return count > STATUS_PIXELS, "%d lit pixels where the status text goes" % count


# How near the blower's picture must be to where it should be, and how far
# round that spot it is looked for: a busy machine looks at a whole
# screenshot slowly, while the game goes on in real time.
BLOWER_SLACK = 6
BLOWER_SEARCH = 150


def blower_near(shot, x, y):
    """(whether the blower stands within BLOWER_SLACK of (x, y), its
    (X, Y, FACING) or None)."""
    s = BLOWER_SEARCH
    found = blower(shot, x - s, y - s, x + s, y + s)
    return found is not None and math.hypot(found[0] - x, found[1] - y) <= BLOWER_SLACK, found


def turn_by(start, to):
    """The shortest turn from one facing to another, in degrees."""
    return (to - start + 180) % 360 - 180


def facing_near(a, b, degrees):
    return abs(turn_by(b, a)) <= degrees


SPREAD_CELLS = 4
# A cell holds a buggy when it shows at least about one buggy's core.
BUGGY_PIXELS = 30


def spread(shot):
    counts = [0] * SPREAD_CELLS * SPREAD_CELLS
    cell_w, cell_h = shot.width // SPREAD_CELLS, shot.height // SPREAD_CELLS
    for x, y, r, g, b in shot.box(0, 0, shot.width, shot.height):
        if is_buggy(r, g, b):
            counts[min(y // cell_h, SPREAD_CELLS - 1) * SPREAD_CELLS + min(x // cell_w, SPREAD_CELLS - 1)] += 1
    total = sum(counts)
    return sum(1 for n in counts if n >= BUGGY_PIXELS), max(counts) / total if total else 0


def icons(dump, data):
    """Reads xprop's numbers of _NET_WM_ICON and tells, for each icon in it,
    its size and whether its ARGB pixels are those of images/iconSIZE.png in
    the data folder."""
    with open(dump) as f:
        text = f.read()
    values = [int(v) for v in text.split("=", 1)[1].replace(",", " ").split()] if "=" in text else []
    found, at = [], 0
    while at + 2 <= len(values):
        width, height = values[at], values[at + 1]
        pixels = values[at + 2 : at + 2 + width * height]
        at += 2 + width * height
        try:
            with Image.open(f"{data}/images/icon{width}.png") as picture:
                rgba = picture.convert("RGBA")
        except OSError:
            rgba = None
        same = rgba is not None and rgba.size == (width, height) and len(pixels) == width * height
        if same:
            argb = [a << 24 | r << 16 | g << 8 | b for r, g, b, a in rgba.getdata()]
            same = argb == pixels
        found.append(f"{width}x{height}:{'same' if same else 'differs'}")
    return found or ["none"]


def main():
    command, args = sys.argv[1], sys.argv[2:]
    if command == "newly-red":
        before, after = Shot(args[0]), Shot(args[1])
        print(
            sum(
                1
                for x, y, r, g, b in after.box(0, 0, after.width, after.height)
                if is_red(r, g, b) and not is_red(*before.at(x, y))
            )
        )
    elif command == "changed":
        before, after = Shot(args[0]), Shot(args[1])
        if (before.width, before.height) != (after.width, after.height):
            print(len(after.pixels))
        else:
            print(sum(1 for a, b in zip(before.pixels, after.pixels) if a != b))
    elif command == "black":
        shot = Shot(args[0])
        print(sum(1 for p in shot.box(0, 0, shot.width, shot.height) if is_black(*p[2:])))
    elif command == "distinct":
        shot = Shot(args[0])
        print(len({shot.pixels[i : i + 3] for i in range(0, len(shot.pixels), 3)}))
    elif command == "count":
        shot, kind = Shot(args[0]), KINDS[args[1]]
        x0, y0, x1, y1 = map(int, args[2:6])
        print(sum(1 for p in shot.box(x0, y0, x1, y1) if kind(*p[2:])))
    elif command == "lit":
        print(*lit(Shot(args[0]), *map(int, args[1:5])))
    elif command == "blower":
        shot = Shot(args[0])
        found = blower(shot, *(map(int, args[1:5]) if args[1:] else (0, 0, shot.width, shot.height)))
        print("none" if found is None else "%.1f %.1f %.1f" % found)
    elif command == "newly":
        kind, before, after = KINDS[args[0]], Shot(args[1]), Shot(args[2])
        points = [
            (x, y)
            for x, y, r, g, b in after.box(*map(int, args[3:7]))
            if kind(r, g, b) and not kind(*before.at(x, y))
        ]
        middle = centroid(points) or (-1, -1)
        print("%d %.1f %.1f" % (len(points), middle[0], middle[1]))
    elif command == "spread":
        print("%d %.3f" % spread(Shot(args[0])))
    elif command == "ending":
        print(ending(Shot(args[0])))
    elif command == "icons":
        print(*icons(args[0], args[1]))
    elif command == "in-play":
        shows, seen = in_play(Shot(args[0]))
        print(seen)
        return 0 if shows else 1
    elif command == "blower-near":
        near, found = blower_near(Shot(args[0]), int(args[1]), int(args[2]))
        print("none" if found is None else "%.1f %.1f %.1f" % found)
        if near and args[3:]:
            near = facing_near(found[2], float(args[3]), float(args[4]))
        return 0 if near else 1
    elif command == "turn-by":
        print(round(turn_by(float(args[0]), float(args[1])), 3))
    else:
        sys.exit("colours.py: unknown command " + command)


if __name__ == "__main__":
    sys.exit(main())
