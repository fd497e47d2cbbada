"""Counts the pixels of a screenshot that are red in it but not in another one.

    colours.py newly-red BEFORE.png AFTER.png   prints that count
    colours.py distinct SHOT.png                prints the number of distinct colours
    colours.py black SHOT.png                   prints the number of pure black pixels

Reads the 8-bit RGB PNG files that window_shot writes, with the standard
library alone.
"""
import struct
import sys
import zlib


def read_rgb(path):
    with open(path, "rb") as f:
        data = f.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos : pos + 8])
        body = data[pos + 8 : pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour == 2, "expected 8-bit RGB"
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * 3
    rows, previous, at = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1 : at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            left = line[i - 3] if i >= 3 else 0
            up = previous[i]
            corner = previous[i - 3] if i >= 3 else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                guess = left if pa <= pb and pa <= pc else up if pb <= pc else corner
                line[i] = (line[i] + guess) & 255
        rows.append(bytes(line))
        previous = line
    return width, height, b"".join(rows)


def is_red(pixels, i):
    r, g, b = pixels[i], pixels[i + 1], pixels[i + 2]
    return r > 100 and g < r // 3 and b < r // 3


def main():
    if sys.argv[1] == "newly-red":
        _, _, before = read_rgb(sys.argv[2])
        _, _, after = read_rgb(sys.argv[3])
        print(sum(1 for i in range(0, len(after), 3) if is_red(after, i) and not is_red(before, i)))
    elif sys.argv[1] == "black":
        _, _, shot = read_rgb(sys.argv[2])
        print(sum(1 for i in range(0, len(shot), 3) if shot[i : i + 3] == b"\0\0\0"))
    else:
        _, _, shot = read_rgb(sys.argv[2])
        print(len({shot[i : i + 3] for i in range(0, len(shot), 3)}))


main()
