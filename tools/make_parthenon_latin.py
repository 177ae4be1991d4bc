#!/usr/bin/env python3
"""Draws the Latin letters of the title card ("K O R V A", "Products") for the font
"Parthenon 24" in the style of Greek stone inscriptions: even strokes, geometric round letters,
small spurs at the stroke ends, the lower case as small capitals. Writes the text art that
tools/bake_fonts takes in place of the source face's own Latin letters:

    python3 tools/make_parthenon_latin.py > tools/parthenon_latin.glyphs

The line box is 24 rows; capitals stand on rows 1 to 17 (the baseline below row 17, the top 1
row below the top of the box, as every baked font has it), small capitals on rows 6 to 17.
"""
import math

HEIGHT = 24
CAP_TOP, BASE = 1.0, 18.0      # capitals from the top of row 1 to the bottom of row 17
SMALL_TOP = 6.0                # small capitals from the top of row 6
STROKE, SMALL_STROKE = 2.6, 2.2


def segment(x1, y1, x2, y2, w):
    def inside(x, y):
        dx, dy = x2 - x1, y2 - y1
        t = max(0.0, min(1.0, ((x - x1) * dx + (y - y1) * dy) / (dx * dx + dy * dy)))
        return math.hypot(x - x1 - t * dx, y - y1 - t * dy) <= w / 2
    return inside


def arc(cx, cy, rx, ry, w, start=0.0, end=360.0):
    """The stroke along an ellipse, from `start` to `end` degrees counterclockwise as seen on the
    screen (0 to the right, 90 up)."""
    def inside(x, y):
        dx, dy = (x - cx) / rx, (cy - y) / ry
        d = math.hypot(dx, dy)
        if d == 0 or abs(d - 1) * (rx + ry) / 2 > w / 2:
            return False
        if end - start >= 360:
            return True
        angle = math.degrees(math.atan2(dy, dx)) % 360
        lo, hi = start % 360, end % 360
        return lo <= angle <= hi if lo <= hi else angle >= lo or angle <= hi
    return inside


def spur(x, y, w):
    """A small flat spur across a vertical stroke's end: one pixel beyond the stroke each side."""
    return segment(x - w / 2 - 1, y, x + w / 2 + 1, y, 1.4)


def letter(advance, shapes):
    rows = []
    for row in range(HEIGHT):
        line = ""
        for col in range(advance):
            hits = sum(1 for dy in (0.25, 0.75) for dx in (0.25, 0.75)
                       if any(shape(col + dx, row + dy) for shape in shapes))
            line += "#" if hits >= 2 else "."
        rows.append(line)
    return rows


def stem(x, top, bottom, w):
    return [segment(x, top + w / 2 - 0.2, x, bottom - w / 2 + 0.2, w), spur(x, top + 0.7, w),
            spur(x, bottom - 0.7, w)]


W, S = STROKE, SMALL_STROKE
T, B, M = CAP_TOP, BASE, SMALL_TOP
LETTERS = {
    "K": (17, stem(3.5, T, B, W) + [segment(5, 11, 14, T + 1.2, W), segment(7.5, 9, 14.5, B - 1.2, W),
                                   spur(14.3, T + 0.7, W), spur(14.8, B - 0.7, W)]),
    "O": (19, [arc(9.5, (T + B) / 2, 7.6, 7.0, W + 0.2)]),
    "R": (16, stem(3.5, T, B, W) + [segment(3.5, T + 1.5, 8.5, T + 1.5, W),
                                   arc(8.5, 6.0, 4.1, 3.0, W, -90, 90),
                                   segment(3.5, 10.5, 8.5, 10.5, W - 0.4),
                                   segment(8.5, 10.5, 14, B - 1.2, W), spur(14, B - 0.7, W)]),
    "V": (17, [segment(2.2, T + 1.2, 8.5, B - 1.3, W), segment(14.8, T + 1.2, 8.5, B - 1.3, W),
               spur(2.2, T + 0.7, W), spur(14.8, T + 0.7, W)]),
    "A": (17, [segment(8.5, T + 1.3, 2.2, B - 1.2, W), segment(8.5, T + 1.3, 14.8, B - 1.2, W),
               segment(7.0, T + 0.8, 10.0, T + 0.8, 1.6), segment(4.6, 12.5, 12.4, 12.5, 2.2),
               spur(2.2, B - 0.7, W), spur(14.8, B - 0.7, W)]),
    "P": (15, stem(3.5, T, B, W) + [segment(3.5, T + 1.5, 8.0, T + 1.5, W),
                                   arc(8.0, 6.25, 4.3, 3.25, W, -90, 90),
                                   segment(3.5, 11.0, 8.0, 11.0, W - 0.4)]),
    "r": (12, stem(2.8, M, B, S) + [segment(2.8, M + 1.3, 6.0, M + 1.3, S),
                                   arc(6.0, 9.0, 3.0, 2.2, S, -90, 90),
                                   segment(2.8, 11.7, 6.0, 11.7, S - 0.3),
                                   segment(6.0, 11.7, 10.2, B - 1.1, S), spur(10.2, B - 0.7, S)]),
    "o": (13, [arc(6.5, (M + B) / 2, 5.0, 4.7, S + 0.2)]),
    "d": (13, stem(2.8, M, B, S) + [segment(2.8, M + 1.3, 5.5, M + 1.3, S),
                                   segment(2.8, B - 1.3, 5.5, B - 1.3, S),
                                   arc(5.5, (M + B) / 2, 5.0, (B - M) / 2 - 1.3, S, -90, 90)]),
    "u": (13, [segment(2.8, M + 1.2, 2.8, 12.5, S), segment(10.2, M + 1.2, 10.2, 12.5, S),
               arc(6.5, 12.5, 3.7, 4.2, S, 180, 360), spur(2.8, M + 0.7, S), spur(10.2, M + 0.7, S)]),
    "c": (12, [arc(6.5, (M + B) / 2, 5.0, 4.7, S + 0.2, 45, 315),
               segment(10.0, M + 1.0, 10.0, M + 3.0, 1.6), segment(10.0, B - 3.0, 10.0, B - 1.0, 1.6)]),
    "t": (11, [segment(0.8, M + 1.3, 10.2, M + 1.3, S), segment(5.5, M + 1.3, 5.5, B - 1.3, S),
               spur(5.5, B - 0.7, S), segment(0.8, M + 0.6, 0.8, M + 3.0, 1.4),
               segment(10.2, M + 0.6, 10.2, M + 3.0, 1.4)]),
    "s": (11, [arc(5.5, 9.0, 3.6, 2.6, S, 20, 270), arc(5.5, 14.6, 3.8, 2.7, S, 200, 90),
               segment(2.0, 10.8, 9.0, 12.8, S - 0.4),
               segment(9.2, M + 0.8, 9.2, M + 2.6, 1.4), segment(1.6, B - 2.6, 1.6, B - 0.8, 1.4)]),
}


def main():
    print("; The Latin letters of the title card in the font \"Parthenon 24\", drawn for this")
    print("; project by tools/make_parthenon_latin.py in the style of Greek stone inscriptions.")
    print("; bake_fonts takes them in place of the source face's own letters. Each glyph is its")
    print("; whole line box: 24 rows of `advance` columns, '#' set, '.' clear.")
    for char, (advance, shapes) in LETTERS.items():
        print()
        print(f"glyph {ord(char):02X} advance {advance}")
        for row in letter(advance, shapes):
            print(row)


if __name__ == "__main__":
    main()
