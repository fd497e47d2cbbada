#!/usr/bin/env python3
"""The largest recording the game accepts, and how long --check-replay takes
over it: the bound a service that checks uploaded replays can plan for.

    largest_replay.py GAME OUT    writes OUT and prints one "figure:" line

The file holds every frame and every input event the reader allows, each
frame the clamped longest step, within the largest size it reads: the title
and instructions clicked through, as many desires as right clicks drop, then
frames that each follow scatters of the whole swarm (the dearest event),
the first of them each with a check of the world's digest, as many checks
as the reader takes. The checks hold no real digest, so the replay differs from the
first one on; a check goes on to the end all the same. The bounds are read
from the game's own headers. Standard library only.
"""
import os
import re
import struct
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def constant(header, name):
    text = open(os.path.join(ROOT, header)).read()
    found = re.search(name + r"\s*=\s*([^;]+);", text)
    value = found.group(1).strip()
    if value.startswith('"'):
        return value.strip('"')
    # A number, or a number shifted left: "1u << 22".
    parts = [int(part.strip().rstrip("u")) for part in value.split("<<")]
    return parts[0] << parts[1] if len(parts) == 2 else parts[0]


MAX_FRAMES = constant("replay/ReplayFile.h", "MAX_FRAMES")
MAX_EVENTS = constant("replay/ReplayFile.h", "MAX_EVENTS")
MAX_BYTES = constant("replay/ReplayFile.h", "MAX_BYTES")
MAX_GAP_MS = constant("replay/ReplayFile.h", "MAX_GAP_MS")
RULES_VERSION = constant("replay/ReplayFile.h", r"RULES_VERSION\[\]").encode()
MAX_DESIRES = constant("world/DesireList.h", "MAX_DESIRES")
# MAX_CHECKS, as the header derives it.
MAX_CHECKS = MAX_FRAMES // constant("replay/ReplayFile.h", "CHECK_INTERVAL")
LEFT, MIDDLE, RIGHT = 0, 1, 2
DOWN, UP = 0, 1


def number(n):
    folded = ((n << 1) ^ (-1 if n < 0 else 0)) & 0xFFFFFFFF
    out = bytearray()
    while True:
        low = folded & 0x7F
        folded >>= 7
        out.append(low | (0x80 if folded else 0))
        if not folded:
            return bytes(out)


def button(which, state):
    return b"b" + number(which) + bytes([state]) + number(0) + number(0)


def largest():
    frame = b"f" + bytes([MAX_GAP_MS])
    check = b"c" + bytes(8)
    out = bytearray(b"ZAVRPLAY" + struct.pack("<H", 1) + bytes([len(RULES_VERSION)]) + RULES_VERSION)
    out += struct.pack("<I", 7)
    frames = events = 0
    for _ in range(2):
        out += frame + button(LEFT, DOWN) + button(LEFT, UP)
        frames, events = frames + 1, events + 2
    # Right clicks spread over the field, a motion before each.
    for i in range(MAX_DESIRES):
        out += b"m" + number(20 + (i * 37) % 980) + number(20 + (i * 53) % 720)
        out += button(RIGHT, DOWN) + button(RIGHT, UP)
        events += 3
    scatter = button(MIDDLE, DOWN)
    left = MAX_FRAMES - frames
    each, extra = divmod(MAX_EVENTS - events, left)
    checked = min(left, MAX_CHECKS)
    out += (scatter * each + frame + check) * checked
    out += (scatter * each + frame) * (left - checked)
    out += scatter * extra
    out += b"e" + struct.pack("<I", MAX_FRAMES) + bytes(8)
    assert len(out) <= MAX_BYTES, len(out)
    return bytes(out), MAX_EVENTS, checked


def main():
    game, path = sys.argv[1], sys.argv[2]
    data, events, checks = largest()
    with open(path, "wb") as f:
        f.write(data)
    start = time.monotonic()
    run = subprocess.run([game, "--check-replay", path], capture_output=True, text=True)
    took = time.monotonic() - start
    said = (run.stdout + run.stderr).strip()
    if "the replay" not in said:
        sys.exit(f"largest_replay: the game did not check it: {said}")
    print(f"figure: --check-replay of the largest accepted file ({len(data)} bytes, "
          f"{MAX_FRAMES} frames, {events} events, {checks} checks, {MAX_DESIRES} desires): "
          f"{took:.1f} s, {MAX_FRAMES / took:.0f} frames/s")
    print(said)


if __name__ == "__main__":
    main()
