#!/usr/bin/env python3
"""Writes the committed bad files that the loaders' own tests read, in
tests/fixtures/hostile, made as the end-to-end tests make theirs.

    loader_fixtures.py
"""
import os
import struct
import zlib

from bad_files import bitmap_font, chunk, png_classes


def fixtures():
    here = os.path.dirname(os.path.abspath(__file__))
    out = os.path.join(here, "..", "fixtures", "hostile")
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(here, "..", "fixtures", "png", "rgb.png"), "rb") as f:
        pictures = png_classes(f.read())
    # One row of grey, a pixel wider than any texture may be.
    wide = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 16385, 1, 8, 0, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(bytes(16386), 9)) + chunk(b"IEND", b""))
    written = {"huge.png": pictures["huge"], "bigchunk.png": pictures["bigchunk"],
               "wide.png": wide, "one_bit.bdf": bitmap_font()}
    for name, data in written.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    fixtures()
