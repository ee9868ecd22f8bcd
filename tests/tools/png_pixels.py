#!/usr/bin/env python3
"""Reads the 8-bit RGB and RGBA PNG pictures the map tool writes.

  png_pixels.py summary PICTURE
      prints "WIDTH HEIGHT DRAWN COLOURS": the size, the share (0-100) of
      pixels that are not the black the screen is cleared to, and how many
      different colours the picture holds.
  png_pixels.py brighter PLAIN CHANGED
      prints the share (0-100) of the middle half of CHANGED (same size as
      PLAIN) whose pixels are clearly brighter than in PLAIN.
"""
import struct
import sys
import zlib


def read_pixels(path):
    """The rows of (red, green, blue) pixels of a PNG file."""
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(path + ": not a PNG file")
    position, idat = 8, b""
    while position < len(data):
        length, kind = struct.unpack(">I4s", data[position:position + 8])
        body = data[position + 8:position + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour_type = struct.unpack(">IIBB", body[:10])
        elif kind == b"IDAT":
            idat += body
        position += 12 + length
    if depth != 8 or colour_type not in (2, 6):
        sys.exit(path + ": not an 8-bit RGB or RGBA picture")
    channels = {2: 3, 6: 4}[colour_type]
    raw, stride = zlib.decompress(idat), width * channels
    previous, rows = bytearray(stride), []
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                best = left if pa <= pb and pa <= pc else (up if pb <= pc else corner)
                line[i] = (line[i] + best) & 0xFF
        rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
        previous = line
    return rows


def summary(path):
    rows = read_pixels(path)
    pixels = [pixel for row in rows for pixel in row]
    drawn = sum(1 for pixel in pixels if pixel != (0, 0, 0))
    print(len(rows[0]), len(rows), drawn * 100 // len(pixels), len(set(pixels)))


def brighter(plain_path, changed_path):
    plain, changed = read_pixels(plain_path), read_pixels(changed_path)
    height, width = len(plain), len(plain[0])
    middle = [(x, y) for y in range(height // 4, 3 * height // 4) for x in range(width // 4, 3 * width // 4)]
    lit = sum(1 for x, y in middle if sum(changed[y][x]) > sum(plain[y][x]) + 30)
    print(lit * 100 // len(middle))


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "summary":
        summary(sys.argv[2])
    elif len(sys.argv) == 4 and sys.argv[1] == "brighter":
        brighter(sys.argv[2], sys.argv[3])
    else:
        sys.exit(__doc__)
