#!/usr/bin/env python3
"""Bad files for the end-to-end tests, made from the game's own: every class
of bad file that fits the kind of SOURCE (a PNG, an MP3 or a TrueType font),
each written as OUT_DIR/CLASS; prints the classes. Standard library only.

    bad_files.py SOURCE OUT_DIR

Every class keeps the source's name for what it is: the file replaces the
asset it was made from.
"""
import os
import struct
import sys
import zlib


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def note(length):
    text = b"This is a note, not a game file.\n"
    return (text * (length // len(text) + 1))[:length]


def common(source):
    """Classes every kind of file has: empty, cut short, replaced by text of
    the same length, and one byte flipped in the middle (which breaks a
    PNG's CRC, an MP3 frame or a font's outlines)."""
    middle = len(source) // 2
    return {
        "empty": b"",
        "truncated": source[: len(source) // 3],
        "garbage": note(len(source)),
        "damaged": source[:middle] + bytes([source[middle] ^ 0xFF]) + source[middle + 1 :],
    }


def png_classes(source):
    classes = common(source)
    # The file's own header, now declaring 16384 by 16384, with a good CRC.
    assert source[12:16] == b"IHDR"
    header = struct.pack(">II", 16384, 16384) + source[24:29]
    classes["huge"] = source[:8] + chunk(b"IHDR", header) + source[33:]
    # 110 bytes in all, one chunk of which declares 1.9 GB.
    tiny = struct.pack(">IIBBBBB", 4, 4, 8, 2, 0, 0, 0)
    start = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", tiny)
    body = b"zavrelle\0\0" + bytes(range(256))
    big = struct.pack(">I", 0x71C71C71) + b"tEXt" + body
    classes["bigchunk"] = (start + big)[:110]
    # Interlaced, one bit of grey a pixel, 2048 by 2048 and cut short: a
    # file that could hold its packed rows, but as 8-bit RGB it would take
    # 12 MB before its first row is known to exist.
    header = struct.pack(">IIBBBBB", 2048, 2048, 1, 0, 0, 0, 1)
    speckled = bytearray(2048 * 2048 // 8 + 2048 * 8)
    for i in range(0, len(speckled), 53):
        speckled[i] = (i * 7919) & 0xFF
    rows = zlib.compress(bytes(speckled), 9)
    classes["interlaced"] = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                             chunk(b"IDAT", rows))[: 33 + len(rows) // 2]
    return classes


# MPEG-1 Layer III frames of silence, mono at 44100 Hz and 128 kbit/s: a
# header and nothing but zeros, 417 bytes and 1152 samples each.
SILENT_FRAME = b"\xff\xfb\x90\xc4" + bytes(413)
BIG_BYTES = 200 * 1024 * 1024


def mp3_classes(source):
    classes = common(source)
    # An ID3v2 tag that declares the largest size it can, 256 MB, ahead of
    # the real sound.
    classes["huge"] = b"ID3\x04\x00\x00" + b"\x7f\x7f\x7f\x7f" + source
    # A few KB of junk early in the sound, which play reaches in its first
    # second.
    early = len(source) // 100
    classes["junk"] = source[:early] + note(4096) + source[early:]
    return classes


def write_big(source, path):
    """The sound followed by valid silent frames, 200 MB in all: more than
    three hours of sound. Written in pieces, never held whole."""
    with open(path, "wb") as f:
        f.write(source)
        block = SILENT_FRAME * 2500
        written = len(source)
        while written < BIG_BYTES:
            f.write(block)
            written += len(block)


def font_tables(source):
    count = struct.unpack(">H", source[4:6])[0]
    tables = {}
    for i in range(count):
        entry = 12 + 16 * i
        tag, _, offset, length = struct.unpack(">4sIII", source[entry : entry + 16])
        tables[tag] = (entry, offset, length)
    return tables


def bitmap_font():
    """A BDF font of one-bit glyphs at the game's 128 pixels to the em: a
    frame 4 pixels thick for every code, so any text shows as boxes."""
    size, side = 128, 20
    lines = ["STARTFONT 2.1", "FONT -zavrelle-boxes-bold-r-normal--128-960-96-96-p-80-iso10646-1",
             "SIZE 96 96 96", "FONTBOUNDINGBOX %d %d 0 0" % (side, side),
             "STARTPROPERTIES 4", "PIXEL_SIZE %d" % size, "FONT_ASCENT %d" % size,
             "FONT_DESCENT 0", "DEFAULT_CHAR 0", "ENDPROPERTIES", "CHARS 128"]
    edge = "FFFFF0"
    inner = "F000F0"
    for code in range(128):
        lines += ["STARTCHAR c%d" % code, "ENCODING %d" % code, "SWIDTH 160 0",
                  "DWIDTH %d 0" % (side + 4), "BBX %d %d 0 0" % (side, side), "BITMAP"]
        lines += [edge] * 4 + [inner] * (side - 8) + [edge] * 4
        lines.append("ENDCHAR")
    lines.append("ENDFONT")
    return ("\n".join(lines) + "\n").encode()


def font_classes(source):
    classes = common(source)
    tables = font_tables(source)
    # The longest table declared 2 GB long.
    entry, _, _ = max(tables.values(), key=lambda t: t[2])
    huge = bytearray(source)
    huge[entry + 12 : entry + 16] = struct.pack(">I", 0x7FFFFFF0)
    classes["huge"] = bytes(huge)
    # The header's em of 16 units makes every glyph 128 times its size.
    _, head, _ = tables[b"head"]
    enormous = bytearray(source)
    enormous[head + 18 : head + 20] = struct.pack(">H", 16)
    classes["enormous"] = bytes(enormous)
    classes["bitmap"] = bitmap_font()
    return classes


def make(source_path, out_dir):
    with open(source_path, "rb") as f:
        source = f.read()
    kind = os.path.splitext(source_path)[1].lower()
    classes = {".png": png_classes, ".mp3": mp3_classes, ".ttf": font_classes}[kind](source)
    os.makedirs(out_dir, exist_ok=True)
    for name, data in classes.items():
        with open(os.path.join(out_dir, name), "wb") as f:
            f.write(data)
    names = list(classes)
    if kind == ".mp3":
        write_big(source, os.path.join(out_dir, "big"))
        names.append("big")
    print(" ".join(sorted(names)))



if __name__ == "__main__":
    make(*sys.argv[1:])
