#!/usr/bin/env python3
"""The sound meter: the RMS of BYTES bytes of 16-bit samples from byte FROM
of a file that SDL's disk driver writes, in steps of 1/32768 of full scale.
The file is read in place, since it grows all the while. Standard library
only.

    sound_level.py FILE FROM BYTES
"""
import struct
import sys


def level(path, start, length):
    with open(path, "rb") as f:
        f.seek(start)
        data = f.read(length)
    count = len(data) // 2
    samples = struct.unpack("<%dh" % count, data[: 2 * count])
    return int((sum(v * v for v in samples) / max(count, 1)) ** 0.5)


if __name__ == "__main__":
    print(level(sys.argv[1], int(sys.argv[2]), int(sys.argv[3])))
