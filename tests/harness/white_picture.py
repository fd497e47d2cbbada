"""Writes a white picture of the game window's size: what a screen whose
file cannot be read shows. Read with Pillow (Debian's python3-pil).

    white_picture.py OUT.png
"""
import sys

from PIL import Image

from colours import WINDOW

Image.new("RGB", WINDOW, "white").save(sys.argv[1])
