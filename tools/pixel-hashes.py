"""Prints what each picture shows, whatever its file's compression: the
SHA-256 of its pixels decoded to RGBA, its size and its kind (RGB, RGBA, ...),
one line a picture; or checks pictures against such a list.

Usage: pixel-hashes.py FOLDER PICTURE...
       pixel-hashes.py --check LIST FOLDER

tools/make-assets writes tools/pixels.sha256 with it, having checked that the
lossless recompression of the pictures left every pixel as it was; the test
suite checks the committed pictures against that list.
"""

import hashlib
import sys

from PIL import Image


def line(folder, name):
    with Image.open(f"{folder}/{name}") as picture:
        pixels = picture.convert("RGBA").tobytes()
        width, height = picture.size
        kind = picture.mode
    return f"{hashlib.sha256(pixels).hexdigest()}  {width}x{height} {kind} {name}"


def check(listing, folder):
    with open(listing) as f:
        expected = [l.rstrip("\n") for l in f if l.strip()]
    wrong = 0
    for want in expected:
        got = line(folder, want.split()[-1])
        if got != want:
            print(f"{want.split()[-1]}: recorded {want}, shows {got}")
            wrong += 1
    return 1 if wrong or not expected else 0


def main(args):
    if args[0] == "--check":
        return check(args[1], args[2])
    for name in args[1:]:
        print(line(args[0], name))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
