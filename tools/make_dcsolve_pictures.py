#!/usr/bin/env python3
"""Draws dcsolve's pictures as text art into assets/pictures/.

    python3 tools/make_dcsolve_pictures.py [OUTPUT_DIR]

The schematic symbols (battery, resistors), the calculator button, the grading cartoon in its
three moods (waiting, right, wrong) and the two overlays that write RIGHT! and WRONG on the
cartoon's monitor. '.' is transparent, '#' the current colour, '0'-'9' and 'A'-'F' a fixed
palette colour.

The cartoon is drawn once in screen coordinates and cut out at the three places the grading
screen draws it, so that the monitor's dark screen lies under the overlays: the right overlay at
(226, 212) over the right picture at (160, 193), the wrong overlay at (229, 214) over the wrong
picture at (161, 197).
"""
import os
import sys


class Canvas:
    def __init__(self, width, height, origin=(0, 0), paper="."):
        self.width, self.height = width, height
        self.ox, self.oy = origin
        self.cells = [[paper for _ in range(width)] for _ in range(height)]

    def dot(self, x, y, c="#"):
        x, y = x - self.ox, y - self.oy
        if 0 <= x < self.width and 0 <= y < self.height:
            self.cells[y][x] = c

    def line(self, x1, y1, x2, y2, c="#"):
        dx, dy = abs(x2 - x1), -abs(y2 - y1)
        sx, sy = (1 if x1 < x2 else -1), (1 if y1 < y2 else -1)
        err = dx + dy
        while True:
            self.dot(x1, y1, c)
            if x1 == x2 and y1 == y2:
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x1 += sx
            if e2 <= dx:
                err += dx
                y1 += sy

    def polyline(self, points, c="#"):
        for (x1, y1), (x2, y2) in zip(points, points[1:]):
            self.line(x1, y1, x2, y2, c)

    def box(self, x1, y1, x2, y2, c="#"):
        self.polyline([(x1, y1), (x2, y1), (x2, y2), (x1, y2), (x1, y1)], c)

    def fill(self, x1, y1, x2, y2, c="#"):
        for y in range(y1, y2 + 1):
            for x in range(x1, x2 + 1):
                self.dot(x, y, c)

    def disc(self, cx, cy, r, c="#"):
        for y in range(cy - r, cy + r + 1):
            for x in range(cx - r, cx + r + 1):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r + r // 2:
                    self.dot(x, y, c)

    def circle(self, cx, cy, r, c="#"):
        for y in range(cy - r, cy + r + 1):
            for x in range(cx - r, cx + r + 1):
                d = (x - cx) ** 2 + (y - cy) ** 2
                if (r - 1) ** 2 + (r - 1) // 2 < d <= r * r + r // 2:
                    self.dot(x, y, c)

    def glyph(self, x, y, rows, c="#"):
        # A letter drawn as rows of '#' (ink) and '.' (none), its top-left at (x, y).
        for dy, row in enumerate(rows):
            for dx, cell in enumerate(row):
                if cell == "#":
                    self.dot(x + dx, y + dy, c)

    def text(self, name, note):
        rows = ["".join(row) for row in self.cells]
        header = [f"name: {name}", f"size: {self.width} x {self.height}"]
        header += [f"note: {line}" for line in note]
        return "\n".join(header + rows) + "\n"


def battery():
    # Two cells standing upright; both leads in pixel column 19.
    c = Canvas(42, 24)
    c.line(19, 0, 19, 4)
    c.fill(12, 5, 26, 6)     # short plate
    c.line(2, 9, 36, 9)      # long plate
    c.line(19, 10, 19, 12)
    c.fill(12, 13, 26, 14)   # short plate
    c.line(2, 17, 36, 17)    # long plate
    c.line(19, 18, 19, 23)
    c.line(37, 2, 41, 2)     # the plus sign beside the top lead
    c.line(39, 0, 39, 4)
    return c


# The zigzags keep clear of the edges of their pictures, so that the names and values written
# at their cells beside them do not touch the peaks: 3 rows above and below a horizontal one
# (whose top rows also lie under the large titles of the instruction cards, which the
# animation draws it under), 3 columns to each side of a vertical one.
def resistor_h():
    # Leads at pixel row 6: 8 pixels on the left, 9 on the right; three peaks up (to row 3),
    # three down (to row 9).
    c = Canvas(57, 13)
    c.line(0, 6, 7, 6)
    c.line(48, 6, 56, 6)
    c.polyline([(8, 6), (11, 3), (18, 9), (24, 3), (31, 9), (38, 3), (44, 9), (47, 6)])
    c.polyline([(9, 6), (12, 3), (19, 9), (25, 3), (32, 9), (39, 3), (45, 9), (48, 6)])
    return c


def resistor_v():
    # Leads at pixel column 8; three peaks to each side (to columns 3 and 13).
    c = Canvas(17, 44)
    c.line(8, 0, 8, 6)
    c.line(8, 37, 8, 43)
    c.polyline([(8, 7), (13, 10), (3, 15), (13, 20), (3, 25), (13, 30), (3, 34), (8, 36)])
    c.polyline([(8, 8), (13, 11), (3, 16), (13, 21), (3, 26), (13, 31), (3, 35), (8, 37)])
    return c


def calculator_button(width, height, first_row, pitch, equals):
    # A pocket calculator lying on its side: a display above three rows of six keys, the first
    # row's top at `first_row`, the keys `pitch` pixels apart; the = key stands out as the
    # rectangle `equals` filled. Shared by the buttons of every program's answer window.
    c = Canvas(width, height)
    r, b = width - 1, height - 1
    c.polyline([(2, 0), (r - 2, 0), (r, 2), (r, b - 2), (r - 2, b), (2, b), (0, b - 2), (0, 2), (2, 0)])
    c.box(4, 3, r - 4, 9)
    c.fill(6, 5, r - 6, 7)
    for row_top in (first_row, first_row + 5, first_row + 10):
        for key in range(6):
            x = 5 + key * pitch
            c.box(x, row_top, x + pitch - 3, row_top + 3)
    c.fill(*equals)
    return c


def calculator():
    return calculator_button(69, 29, 12, 10, (57, 23, 62, 24))


# Where the cartoon lies on the screen; every version shows the whole of it.
MONITOR_SCREEN = (223, 204, 262, 228)


def cartoon(mood, origin, size):
    # On white paper ('F'), so that each version covers the one drawn before it.
    c = Canvas(size[0], size[1], origin, paper="F")
    # Desk, keyboard and monitor.
    c.fill(205, 246, 272, 247)
    c.line(266, 248, 266, 261)
    c.line(267, 248, 267, 261)
    c.polyline([(206, 244), (228, 242), (229, 245), (205, 245), (206, 244)])
    c.box(219, 200, 266, 232)
    c.box(220, 201, 265, 231)
    c.fill(*MONITOR_SCREEN)
    c.fill(238, 233, 246, 238)
    c.fill(230, 239, 254, 245)
    # Chair.
    c.fill(168, 222, 170, 250)
    c.fill(168, 249, 200, 250)
    c.fill(184, 251, 185, 258)
    c.fill(176, 259, 194, 260)
    # The student, seen from the side, facing the monitor.
    c.circle(190, 212, 11)
    c.fill(180, 201, 196, 203)          # hair
    c.fill(179, 204, 184, 210)
    c.dot(201, 213)
    c.dot(202, 213)                     # nose
    c.dot(202, 214)
    c.circle(185, 213, 2)               # ear
    c.fill(188, 223, 192, 226)          # neck
    c.polyline([(182, 227), (198, 227), (201, 247), (177, 247), (182, 227)])
    c.fill(183, 228, 197, 230)
    c.polyline([(192, 231), (200, 240), (214, 242)])   # arm to the keyboard
    c.polyline([(193, 231), (201, 241), (214, 243)])
    c.fill(178, 246, 206, 248)          # thigh
    c.polyline([(205, 248), (207, 261), (214, 261)])
    c.polyline([(206, 248), (208, 260), (214, 260)])
    face(c, mood)
    return c


def face(c, mood):
    if mood == "waiting":
        c.fill(195, 208, 196, 209)                  # eye on the screen
        c.line(195, 218, 199, 218)                  # straight mouth
    elif mood == "right":
        c.fill(195, 208, 196, 209)
        c.line(194, 205, 197, 204)                  # raised brow
        c.polyline([(194, 216), (196, 218), (198, 218), (200, 216)])  # smile
    else:
        c.line(194, 209, 197, 209)                  # eye shut tight
        c.line(193, 205, 197, 207)                  # frowning brow
        c.polyline([(194, 220), (196, 218), (198, 218), (200, 220)])  # frown
        c.line(203, 202, 203, 204)                  # a drop of sweat on the brow
        c.dot(204, 204)


# 5 x 7 capitals for the overlays, '#' where the letter is.
LETTERS = {
    "R": ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    "I": ["###", ".#.", ".#.", ".#.", ".#.", ".#.", "###"],
    "G": [".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".###."],
    "H": ["#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "T": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    "!": ["#", "#", "#", "#", "#", ".", "#"],
    "W": ["#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"],
    "O": [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "N": ["#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"],
}


def overlay(word, colour, gap):
    # 29 x 9 on the monitor's dark screen (colour 0), the word centred in `colour`.
    c = Canvas(29, 9)
    c.fill(0, 0, 28, 8, "0")
    width = sum(len(LETTERS[ch][0]) for ch in word) + gap * (len(word) - 1)
    x = (29 - width) // 2
    for ch in word:
        c.glyph(x, 1, LETTERS[ch], colour)
        x += len(LETTERS[ch][0]) + gap
    return c


def write_pictures(pictures, generator):
    # Writes each (canvas, note lines) of `pictures` as NAME.pic into the folder named on the
    # command line (default assets/pictures/), noting the generator's file that drew it.
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "assets", "pictures")
    note = "drawn by tools/" + os.path.basename(generator)
    for name, (canvas, lines) in pictures.items():
        with open(os.path.join(out, name + ".pic"), "w") as f:
            f.write(canvas.text(name, lines + [note]))


def main():
    pictures = {
        "battery": (battery(), ["the source: a two-cell battery standing upright, leads in column 19"]),
        "resistor_h": (resistor_h(), ["a resistor in a horizontal wire, leads at row 6"]),
        "resistor_v": (resistor_v(), ["a resistor between the rails, leads at column 8"]),
        "calculator": (calculator(), ["the answer card's calculator button"]),
        "waiting": (cartoon("waiting", (162, 194), (115, 71)),
                    ["the grading cartoon while the work is graded"]),
        "right": (cartoon("right", (160, 193), (115, 69)),
                  ["the grading cartoon for a right answer; RIGHT! falls on the screen at (66, 19)"]),
        "wrong": (cartoon("wrong", (161, 197), (113, 71)),
                  ["the grading cartoon for a wrong answer; WRONG falls on the screen at (68, 17)"]),
        "right_overlay": (overlay("RIGHT!", "A", 1), ["RIGHT! in light green on the dark monitor"]),
        "wrong_overlay": (overlay("WRONG", "C", 1), ["WRONG in light red on the dark monitor"]),
    }
    write_pictures(pictures, __file__)


if __name__ == "__main__":
    main()
