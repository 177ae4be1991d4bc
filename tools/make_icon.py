#!/usr/bin/env python3
"""Draws the courseware's icon, a circuit on a blue tile, as PNG files in the icon theme's layout.

    python3 tools/make_icon.py OUTPUT_DIR NAME SIZE...

writes OUTPUT_DIR/SIZExSIZE/apps/NAME.png for each size. The drawing is made of shapes in a unit
square (a rounded tile; a loop of wire with a resistor's zigzag on top, a battery on the left and
a lamp on the right), each painted over the pixels it touches with 4 x 4 samples a pixel, so that
the small sizes stay smooth. The same sizes always give the same bytes.
"""
import math
import os
import struct
import sys
import zlib

TILE = (0x1F, 0x4E, 0x8C)
TILE_EDGE = (0x14, 0x35, 0x63)
WIRE = (0xF4, 0xF4, 0xF0)
RESISTOR = (0xFF, 0xC8, 0x2E)
LAMP = (0xFF, 0xE9, 0x8A)
SAMPLES = 4


def inside_rounded(x, y, left, top, right, bottom, radius):
    cx = min(max(x, left + radius), right - radius)
    cy = min(max(y, top + radius), bottom - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius and left <= x <= right and top <= y <= bottom


def segment_distance(x, y, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    length = dx * dx + dy * dy
    t = 0.0 if length == 0 else max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length))
    return math.hypot(x - (ax + t * dx), y - (ay + t * dy))


class Image:
    def __init__(self, size):
        self.size = size
        self.pixels = [[(0, 0, 0, 0.0) for _ in range(size)] for _ in range(size)]

    def paint(self, colour, inside, bounds):
        """Blends `colour` over the pixels of `bounds` (unit square) by the share of samples inside."""
        n = self.size
        x0, y0, x1, y1 = bounds
        for py in range(max(0, int(y0 * n) - 1), min(n, int(y1 * n) + 2)):
            for px in range(max(0, int(x0 * n) - 1), min(n, int(x1 * n) + 2)):
                hits = 0
                for sy in range(SAMPLES):
                    for sx in range(SAMPLES):
                        if inside((px + (sx + 0.5) / SAMPLES) / n, (py + (sy + 0.5) / SAMPLES) / n):
                            hits += 1
                if hits:
                    self.blend(px, py, colour, hits / (SAMPLES * SAMPLES))

    def blend(self, px, py, colour, alpha):
        r, g, b, a = self.pixels[py][px]
        out = alpha + a * (1 - alpha)
        mix = [(c * alpha + old * a * (1 - alpha)) / out for c, old in zip(colour, (r, g, b))]
        self.pixels[py][px] = (mix[0], mix[1], mix[2], out)

    def stroke(self, colour, points, width):
        for (ax, ay), (bx, by) in zip(points, points[1:]):
            half = width / 2
            bounds = (min(ax, bx) - half, min(ay, by) - half, max(ax, bx) + half, max(ay, by) + half)
            self.paint(colour, lambda x, y: segment_distance(x, y, ax, ay, bx, by) <= half, bounds)

    def png(self):
        rows = b""
        for row in self.pixels:
            rows += b"\0" + bytes(
                v for r, g, b, a in row for v in (round(r), round(g), round(b), round(a * 255)))
        def chunk(kind, data):
            return (struct.pack(">I", len(data)) + kind + data +
                    struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
        header = struct.pack(">IIBBBBB", self.size, self.size, 8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def draw(size):
    image = Image(size)
    image.paint(TILE_EDGE, lambda x, y: inside_rounded(x, y, 0.03, 0.03, 0.97, 0.97, 0.18),
                (0, 0, 1, 1))
    image.paint(TILE, lambda x, y: inside_rounded(x, y, 0.07, 0.07, 0.93, 0.93, 0.15),
                (0, 0, 1, 1))
    wire = 0.06
    left, top, right, bottom = 0.22, 0.30, 0.78, 0.76
    # The loop of wire, broken on the left for the battery and on top for the resistor.
    image.stroke(WIRE, [(0.35, top), (left, top), (left, 0.47)], wire)
    image.stroke(WIRE, [(left, 0.59), (left, bottom), (right, bottom), (right, top), (0.65, top)],
                 wire)
    # The resistor's zigzag between x 0.35 and 0.65.
    peaks = [(0.35, top)] + [(0.38 + 0.05 * i, top + (-0.07 if i % 2 == 0 else 0.07))
                             for i in range(6)] + [(0.65, top)]
    image.stroke(RESISTOR, peaks, wire * 0.9)
    # The battery: a long plate and a short one across the break.
    image.stroke(WIRE, [(left - 0.10, 0.47), (left + 0.10, 0.47)], wire)
    image.stroke(WIRE, [(left - 0.05, 0.59), (left + 0.05, 0.59)], wire * 1.4)
    # The lamp on the right: a glowing disc on the wire.
    image.paint(LAMP, lambda x, y: (x - right) ** 2 + (y - 0.56) ** 2 <= 0.085 ** 2,
                (right - 0.1, 0.46, right + 0.1, 0.66))
    image.stroke(TILE_EDGE, [(right - 0.05, 0.51), (right + 0.05, 0.61)], wire * 0.6)
    image.stroke(TILE_EDGE, [(right - 0.05, 0.61), (right + 0.05, 0.51)], wire * 0.6)
    return image


def main(argv):
    if len(argv) < 4:
        sys.stderr.write(__doc__)
        return 2
    out_dir, name, sizes = argv[1], argv[2], [int(s) for s in argv[3:]]
    for size in sizes:
        folder = os.path.join(out_dir, f"{size}x{size}", "apps")
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, name + ".png"), "wb") as file:
            file.write(draw(size).png())
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
