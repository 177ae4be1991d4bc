#!/usr/bin/env python3
"""Draws the pictures of dcdrill's troubleshooting exercises and circuit-fault help as text art
into assets/pictures/.

    python3 tools/make_dcdrill_troubleshooting_pictures.py [OUTPUT_DIR]

Every figure fills the rectangle its card gives it, with its leads where the card's wires end:
a source standing upright (its leads in one pixel column), a resistor in a horizontal wire (its
leads in one pixel row), a resistor standing upright, the digital multimeter beside the answer
window and the answer window's calculator button. '.' is transparent, '#' the current colour.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_dcsolve_pictures import Canvas, calculator_button, write_pictures  # noqa: E402


def source(width, height, lead, top_end, bottom_start):
    # Two cells, each a long plate over a short one, with the leads in column `lead`: from the top
    # edge to the first cell, between the cells, and from the second cell to the bottom edge. The
    # wires of the card meet the leads above row `top_end` and below row `bottom_start`; a plus
    # sign stands by the top lead.
    c = Canvas(width, height)
    half = min(lead - 1, 14)
    gap = bottom_start - top_end
    first = top_end + gap // 4
    second = top_end + (gap * 5) // 8
    c.line(lead, 0, lead, first)
    for y in (first, second):
        c.line(lead - half, y, lead + half, y)
        c.fill(lead - half // 2, y + 3, lead + half // 2, y + 4)
    c.line(lead, first + 5, lead, second)
    c.line(lead, second + 5, lead, height - 1)
    px = lead + half + 3
    if px + 4 < width:
        c.line(px, first - 3, px + 4, first - 3)
        c.line(px + 2, first - 5, px + 2, first - 1)
    return c


def resistor_h(width, height, lead, body_width, peak):
    # A zigzag of six strokes centred in the width, `peak` rows up and down from the lead row.
    c = Canvas(width, height)
    x0 = (width - body_width) // 2
    x1 = x0 + body_width - 1
    c.line(0, lead, x0, lead)
    c.line(x1, lead, width - 1, lead)
    step = body_width / 6
    points = [(x0, lead)]
    for k in range(6):
        x = round(x0 + step * (k + 0.5))
        points.append((x, lead - peak if k % 2 == 0 else lead + peak))
    points.append((x1, lead))
    c.polyline(points)
    c.polyline([(x + 1, y) for x, y in points])
    return c


def resistor_v(width, height, lead, body_height, peak):
    c = Canvas(width, height)
    y0 = (height - body_height) // 2
    y1 = y0 + body_height - 1
    c.line(lead, 0, lead, y0)
    c.line(lead, y1, lead, height - 1)
    step = body_height / 6
    points = [(lead, y0)]
    for k in range(6):
        y = round(y0 + step * (k + 0.5))
        points.append((lead + peak if k % 2 == 0 else lead - peak, y))
    points.append((lead, y1))
    c.polyline(points)
    c.polyline([(x, y + 1) for x, y in points])
    return c


# 3 x 5 digits and letters for the meter's face.
SMALL = {
    "8": ["###", "#.#", "###", "#.#", "###"],
    ".": ["...", "...", "...", "...", ".#."],
    "V": ["#.#", "#.#", "#.#", "#.#", ".#."],
    "A": [".#.", "#.#", "###", "#.#", "#.#"],
}


def small_text(c, x, y, text):
    for ch in text:
        c.glyph(x, y, SMALL[ch])
        x += 4


def multimeter():
    # A hand-held digital multimeter: its case, the display with a reading, the range dial, two
    # sockets and the probe leads hanging from them. The bottom row stays empty: the correction
    # clears the text rows above it and nothing of the figure may be left standing there.
    c = Canvas(39, 38)
    c.polyline([(2, 0), (28, 0), (30, 2), (30, 34), (28, 36), (2, 36), (0, 34), (0, 2), (2, 0)])
    c.box(3, 3, 27, 11)
    small_text(c, 5, 5, "8.88")
    small_text(c, 22, 5, "V")
    c.circle(15, 21, 6)
    c.line(15, 21, 19, 17)
    c.line(15, 21, 19, 18)
    for x in (6, 15, 24):
        c.dot(x, 13)
    c.circle(8, 31, 2)
    c.circle(22, 31, 2)
    c.polyline([(22, 31), (31, 29), (35, 23), (36, 14), (38, 10)])
    c.polyline([(8, 33), (14, 35), (32, 35), (37, 29), (38, 22)])
    return c


PICTURES = {
    # The series card: source (60, 133)-(104, 158), wires at x 75 from its top and from y 156.
    "fault_source_series": (source(45, 26, 15, 0, 23),
                            ["the series card's source, leads in column 15"]),
    # The series card's resistors lie in rectangles 49 to 64 wide whose wires end 46 to 50
    # pixels apart; the figure is drawn at each rectangle's left edge and its leads reach both
    # wire ends. Lead row 9 (the wire at y 100 and 190); the body keeps clear of the values
    # written just above the two bottom resistors.
    "fault_resistor_series": (resistor_h(53, 16, 9, 33, 4),
                              ["the series card's resistor, leads at row 9"]),
    # The series-parallel card: source (60, 132)-(110, 161), its wires at x 75 end at y 136 and
    # start again at y 155.
    "fault_source_combo": (source(51, 30, 15, 4, 23),
                           ["the series-parallel card's source, leads in column 15"]),
    "fault_resistor_combo": (resistor_h(53, 21, 9, 35, 6),
                             ["the series-parallel card's resistor in a horizontal wire, leads at row 9"]),
    "fault_resistor_combo_v": (resistor_v(29, 46, 8, 30, 7),
                               ["the series-parallel card's upright resistor, leads at column 8"]),
    # The help cards' example circuit: source (51, 177)-(100, 209) with leads at x 70, resistors
    # at (119, 155) and (202, 155) on the wire at y 164.
    "help_source": (source(50, 33, 19, 2, 29), ["the help cards' source, leads in column 19"]),
    "help_resistor": (resistor_h(53, 15, 9, 33, 4), ["the help cards' resistor, leads at row 9"]),
    "fault_meter": (multimeter(), ["the digital multimeter beside the answer window"]),
    "calculator_c": (calculator_button(65, 31, 13, 9, (51, 24, 55, 25)),
                     ["the answer window's calculator button, 65 x 31"]),
}


def main():
    write_pictures(PICTURES, __file__)


if __name__ == "__main__":
    main()
