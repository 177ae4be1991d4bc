#!/usr/bin/env python3
"""Draws the pictures of dcdrill's fuse exercise as text art into assets/pictures/.

    python3 tools/make_fuse_pictures.py [OUTPUT_DIR]

The parallel circuit of the fuse exercise stands each symbol in a box of its own size: five
fuses (three lying in the supply wire, two upright at the top of the branches), the resistors of
the three branches and the source, and the calculator button of the answer window. Every symbol
carries its own lead along the wire it sits in, so that it joins the circuit's lines wherever
they end: the lying fuses at pixel row 8, the upright symbols at pixel column 8, the source at
column 19. '.' is transparent, '#' the current colour.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_dcsolve_pictures import Canvas, calculator_button, write_pictures  # noqa: E402


def fuse_lying(width, height):
    # A fuse in a horizontal wire: a slim box with the wire running through it, lead at row 8.
    c = Canvas(width, height)
    c.line(0, 8, width - 1, 8)
    left = (width - 28) // 2
    c.box(left, 4, left + 27, 12)
    return c


def fuse_upright(width, height):
    # A fuse in a branch: the box stands upright around the lead in column 8.
    c = Canvas(width, height)
    c.line(8, 0, 8, height - 1)
    top = (height - 20) // 2
    c.box(4, top, 12, top + 19)
    return c


def resistor_upright(width, height, first, last):
    # A resistor in a branch: leads in column 8, three peaks 5 pixels to each side between rows `first`
    # and `last`, drawn twice one row apart like the other schematics' resistors.
    c = Canvas(width, height)
    c.line(8, 0, 8, first)
    c.line(8, last, 8, height - 1)
    step = (last - first) / 7
    for shift in (0, 1):
        points = [(8, first + shift)]
        for k in range(1, 7):
            points.append((13 if k % 2 else 3, round(first + k * step) + shift))
        points.append((8, last - 1 + shift))
        c.polyline(points)
    return c


def source():
    # One cell standing upright in the left wire (column 19): the long plate (plus) above, the
    # short thick plate below, and the signs beside them.
    c = Canvas(44, 34)
    c.line(19, 0, 19, 24)
    c.fill(5, 24, 33, 24)
    c.fill(12, 30, 26, 31)
    c.line(19, 31, 19, 33)
    c.line(36, 21, 40, 21)  # plus
    c.line(38, 19, 38, 23)
    c.line(36, 30, 40, 30)  # minus
    return c


def main():
    pictures = {
        "fuse_f1": (fuse_lying(52, 19), ["fuse F1 in the supply wire, lead at row 8"]),
        "fuse_f3": (fuse_lying(48, 18), ["fuse F3 in the supply wire, lead at row 8"]),
        "fuse_f5": (fuse_lying(50, 20), ["fuse F5 in the supply wire, lead at row 8"]),
        "fuse_f2": (fuse_upright(22, 37), ["fuse F2 at the top of the R1 branch, lead at column 8"]),
        "fuse_f4": (fuse_upright(21, 36), ["fuse F4 at the top of the R2 branch, lead at column 8"]),
        "fuse_resistor": (resistor_upright(21, 67, 8, 48),
                            ["the resistor of the R1 and R3 branches, lead at column 8"]),
        "fuse_resistor_r2": (resistor_upright(37, 63, 4, 47),
                               ["the resistor of the R2 branch, lead at column 8"]),
        "fuse_source": (source(), ["the source of the fuse circuit, leads in column 19"]),
        "fuse_calculator": (calculator_button(65, 31, 13, 9, (52, 24, 56, 25)),
                            ["the fuse answer window's calculator button"]),
    }
    write_pictures(pictures, __file__)


if __name__ == "__main__":
    main()
