"""Makes the music's loop from a rendering that runs on past its end.

Usage: fold-loop.py rendered.wav loop.wav frames

The first `frames` sample frames of the rendering are the loop. Everything
after them is the ringing-out of the notes and the reverb that were sounding
when the loop ended; it is mixed into the start of the loop, which is just
what a listener hears when the tune goes round again. So the sound runs on
across the seam with no click and no gap.
"""

import array
import sys
import wave

SAMPLE_LIMIT = 32767


def main(rendered_path, loop_path, frames):
    with wave.open(rendered_path, "rb") as rendered:
        channels = rendered.getnchannels()
        if rendered.getsampwidth() != 2:
            sys.exit("fold-loop: the rendering must have 16-bit samples")
        rate = rendered.getframerate()
        samples = array.array("h", rendered.readframes(rendered.getnframes()))
    if sys.byteorder == "big":
        samples.byteswap()
    length = frames * channels
    if len(samples) < length:
        sys.exit("fold-loop: the rendering is shorter than the loop")
    loop = samples[:length]
    tail = samples[length:]
    if len(tail) > length:
        sys.exit("fold-loop: the tail is longer than the loop")
    for i, value in enumerate(tail):
        loop[i] = max(-SAMPLE_LIMIT, min(SAMPLE_LIMIT, loop[i] + value))
    if sys.byteorder == "big":
        loop.byteswap()
    with wave.open(loop_path, "wb") as out:
        out.setnchannels(channels)
        out.setsampwidth(2)
        out.setframerate(rate)
        out.writeframes(loop.tobytes())


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2], int(sys.argv[3]))
