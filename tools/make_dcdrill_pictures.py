#!/usr/bin/env python3
"""Draws dcdrill's drill pictures as text art into assets/pictures/.

    python3 tools/make_dcdrill_pictures.py [OUTPUT_DIR]

The resistor of the drill schematic, which stands in the left part of the rectangle (277, 60) to
(350, 167) with its leads meeting the wires at pixel columns 294 to 298, and the light bulb of the power card in
(492, 88) to (532, 122). Both are drawn in the current colour ('#').
"""
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_dcsolve_pictures import Canvas, write_pictures  # noqa: E402


def thick_line(c, x1, y1, x2, y2, width):
    for d in range(width):
        c.line(x1 + d, y1, x2 + d, y2)


def drill_resistor():
    # 38 x 108 with its top-left at (277, 60), the left part of the rectangle (277, 60) to
    # (350, 167) that the schematic keeps for it: the top wire ends at y 69 in columns 295-298,
    # the bottom wire starts at y 146 in columns 294-297. The right part of the rectangle stays
    # clear for the ohms field and the "R"; a narrower picture costs less to draw on every item.
    # The zigzag ends at x 309, a few pixels short of the frame of the ohms entry (row 15,
    # column 40), whose left edge stands at x 315 level with the lowest right-hand peak.
    c = Canvas(38, 108)
    c.fill(18, 0, 21, 14)
    c.fill(17, 82, 20, 107)
    top, bottom, left, right = 14, 82, 7, 30
    peaks = 7
    step = (bottom - top) / (peaks + 1)
    points = [(19, top)]
    for k in range(peaks):
        points.append((left if k % 2 == 0 else right, round(top + step * (k + 1))))
    points.append((18, bottom))
    for (x1, y1), (x2, y2) in zip(points, points[1:]):
        thick_line(c, x1, y1, x2, y2, 3)
    return c


def power_bulb():
    # 41 x 35: a glowing bulb with its screw base and five rays.
    c = Canvas(41, 35)
    c.circle(20, 12, 9)
    c.circle(20, 12, 8)
    c.line(16, 20, 16, 25)
    c.line(24, 20, 24, 25)
    for y in (25, 27, 29):
        c.line(15, y, 25, y)
    c.line(17, 31, 23, 31)
    c.line(19, 33, 21, 33)
    # the filament
    c.polyline([(17, 18), (17, 12), (19, 9), (21, 12), (23, 9), (23, 18)])
    # rays
    for x1, y1, x2, y2 in ((20, 0, 20, 1), (4, 4, 7, 6), (36, 4, 33, 6), (1, 13, 5, 13), (39, 13, 35, 13),
                           (5, 21, 8, 19), (35, 21, 32, 19)):
        c.line(x1, y1, x2, y2)
    return c


def main():
    pictures = {
        "drill_resistor": (drill_resistor(), ["the resistor of the drill schematic, leads at columns 17 to 21"]),
        "power_bulb": (power_bulb(), ["the light bulb of the power drill's card"]),
    }
    write_pictures(pictures, __file__)


if __name__ == "__main__":
    main()
