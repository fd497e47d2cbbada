#!/usr/bin/env python3
"""Bad recordings for the hostile replay test and the replay fuzzer's seeds,
made from a good recording of the game. Standard library only.

    replay_files.py make GOOD OUT_DIR   writes OUT_DIR/CLASS for every class
                                        of bad recording and prints the classes
    replay_files.py seed OUT            writes a small well-formed recording
    replay_files.py end FILE            prints what a replay of FILE must say
                                        when it matches, up to its check count

The format: "ZAVRPLAY", a 16-bit format version, the game's version (a
length byte and the characters), the 32-bit seed, then tagged records up to
the end record 'e' (a 32-bit frame count and a 64-bit digest).
"""
import os
import random
import struct
import sys

MAGIC = b"ZAVRPLAY"
# Just over the largest recording the game reads.
LIMIT = 64 << 20


def header(seed=1, version=b"1.0.0", fmt=1):
    return MAGIC + struct.pack("<H", fmt) + bytes([len(version)]) + version + struct.pack("<I", seed)


def body_start(good):
    return len(MAGIC) + 2 + 1 + good[len(MAGIC) + 2] + 4


def make(good_path, out):
    good = open(good_path, "rb").read()
    start = body_start(good)
    head, body = good[:start], good[start:]
    assert body[-13:-12] == b"e", "the good recording has no end"
    rng = random.Random(25)
    frames = struct.unpack("<I", body[-12:-8])[0]
    classes = {
        "empty": b"",
        "garbage": bytes(rng.randrange(256) for _ in range(4096)),
        # The first record's tag turned into none.
        "damaged": head + b"\xff" + body[1:],
        "newer": head[:len(MAGIC)] + struct.pack("<H", 2) + head[len(MAGIC) + 2:] + body,
        "other-file": b"\x89PNG\r\n\x1a\n" + bytes(200),
        "long-number": head + b"m" + b"\x80" * 100000,
        "long-version": MAGIC + struct.pack("<H", 1) + b"\xff" + b"9" * 255 + struct.pack("<I", 1) + body,
        "after-end": good + b"f\x10" * 1000,
        "wrong-count": good[:-12] + struct.pack("<I", frames + 1) + good[-8:],
        "long-gap": head + b"f\xff" + body,
        "early-check": head + b"c" + bytes(8) + body,
    }
    os.makedirs(out, exist_ok=True)
    for name, data in classes.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)
    # Larger than any recording, its start a good one; sparse, so it costs
    # no disk.
    with open(os.path.join(out, "huge"), "wb") as f:
        f.write(good)
        f.truncate(LIMIT + 1)
    os.makedirs(os.path.join(out, "directory"), exist_ok=True)
    print(" ".join(sorted(list(classes) + ["huge", "directory", "missing"])))


def seed(out):
    data = bytearray(header(seed=7))
    for i in range(300):
        data += b"m" + bytes([(i * 2) & 0x7F, 0x08])
        if i in (10, 20, 150):
            data += b"b\x00\x00\x10\x10b\x00\x01\x10\x10"
        if i == 200:
            data += b"k" + b"p"
        data += b"f" + bytes([16 + i % 3])
    data += b"e" + struct.pack("<I", 300) + bytes(8)
    with open(out, "wb") as f:
        f.write(data)


def matched(path):
    """What the game says of a replay of the recording at path that matched,
    up to its count of checks: the digest and frame count of its end."""
    data = open(path, "rb").read()
    assert data[-13:-12] == b"e", "%s has no end" % path
    frames, digest = struct.unpack("<IQ", data[-12:])
    return "the replay matched (digest %016x, %d frames," % (digest, frames)


if __name__ == "__main__":
    if sys.argv[1:2] == ["make"] and len(sys.argv) == 4:
        make(sys.argv[2], sys.argv[3])
    elif sys.argv[1:2] == ["seed"] and len(sys.argv) == 3:
        seed(sys.argv[2])
    elif sys.argv[1:2] == ["end"] and len(sys.argv) == 3:
        print("zavrelle: " + matched(sys.argv[2]))
    else:
        sys.exit(__doc__)
