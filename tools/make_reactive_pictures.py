#!/usr/bin/env python3
"""Draws the pictures of dcsolve's alternating-current circuits as text art into assets/pictures/.

    python3 tools/make_reactive_pictures.py [OUTPUT_DIR]

The capacitor and the coil in a horizontal wire (the size of the horizontal resistor, leads at
pixel row 6, 8 and 9 pixels long) and standing between two rails (the size of the vertical
resistor, leads at pixel column 8), and the alternating-current source that takes the battery's
place (its size, leads at pixel column 19). Same cells as tools/make_dcsolve_pictures.py.

The screen's pixels are 1.37 times as tall as wide, so lines across the wire are drawn two
pixels thick and the source's circle is an ellipse that looks round on the screen.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_dcsolve_pictures import Canvas, write_pictures  # noqa: E402

PIXEL_ASPECT = 1.37


def arc(c, cx, cy, rx, ry, start, end, steps=90):
    # Degrees measured anticlockwise from the right as on paper, y pointing down on the screen.
    points = []
    for i in range(steps + 1):
        t = math.radians(start + (end - start) * i / steps)
        points.append((round(cx + rx * math.cos(t)), round(cy - ry * math.sin(t))))
    c.polyline(points)


def capacitor_h():
    c = Canvas(57, 13)
    c.line(0, 6, 25, 6)
    c.fill(26, 0, 27, 12)    # the two plates, three pixels apart
    c.fill(31, 0, 32, 12)
    c.line(33, 6, 56, 6)
    return c


def capacitor_v():
    c = Canvas(17, 44)
    c.line(8, 0, 8, 18)
    c.fill(0, 19, 16, 20)
    c.fill(0, 23, 16, 24)
    c.line(8, 25, 8, 43)
    return c


def coil_h():
    # Four turns above the wire between the leads.
    c = Canvas(57, 13)
    c.line(0, 6, 8, 6)
    c.line(48, 6, 56, 6)
    for k in range(4):
        cx = 13 + 10 * k
        arc(c, cx, 6, 5, 6, 180, 0)
        arc(c, cx, 6, 4, 5, 180, 0)
    return c


def coil_v():
    # Four turns to the right of the lead.
    c = Canvas(17, 44)
    c.line(8, 0, 8, 7)
    c.line(8, 36, 8, 43)
    for k in range(4):
        cy = 11 + 7 * k
        arc(c, 8, cy, 7, 4, 90, -90)
        arc(c, 8, cy, 6, 3, 90, -90)
    return c


def ac_source():
    # A circle with one period of a sine wave in it, leads above and below.
    c = Canvas(42, 24)
    ry = 10
    rx = round(ry * PIXEL_ASPECT)
    c.line(19, 0, 19, 1)
    arc(c, 19, 12, rx, ry, 0, 360, steps=240)
    arc(c, 19, 12, rx - 1, ry, 0, 360, steps=240)
    c.line(19, 23, 19, 23)
    wave = [(x, round(12 - 4 * math.sin(2 * math.pi * (x - 10) / 18))) for x in range(10, 29)]
    c.polyline(wave)
    return c


def main():
    pictures = {
        "capacitor_h": (capacitor_h(), ["a capacitor in a horizontal wire, leads at row 6"]),
        "capacitor_v": (capacitor_v(), ["a capacitor between the rails, leads at column 8"]),
        "coil_h": (coil_h(), ["a coil in a horizontal wire, leads at row 6"]),
        "coil_v": (coil_v(), ["a coil between the rails, leads at column 8"]),
        "ac_source": (ac_source(), ["the alternating-current source, leads in column 19"]),
    }
    write_pictures(pictures, __file__)


if __name__ == "__main__":
    main()
