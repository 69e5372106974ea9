#!/usr/bin/env python3
"""Draws the figures of the sample bank (sample/sample.bank) as JPEG files in this folder.

A developer's tool: run it after changing a drawing and commit the JPEGs it writes. The
build and CI do not run it; they use the committed files. Needs Python 3 and ImageMagick's
`convert` with the DejaVu fonts.

    python3 sample/figures/draw.py            # all figures
    python3 sample/figures/draw.py altimeter  # only the ones named
"""
import math
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SANS = "DejaVu-Sans"
BOLD = "DejaVu-Sans-Bold"
MONO = "DejaVu-Sans-Mono"


def polar(cx, cy, r, deg):
    """The point at radius r and direction deg (clockwise from up) around (cx, cy)."""
    a = math.radians(deg)
    return cx + r * math.sin(a), cy - r * math.cos(a)


def pt(p):
    return "%.1f,%.1f" % p


class Figure:
    def __init__(self, name, width, height, background="white"):
        self.name, self.width, self.height = name, width, height
        self.background = background
        self.ops = []

    def add(self, mvg):
        self.ops.append(mvg)

    def line(self, a, b, color="black", width=2):
        self.add("stroke %s stroke-width %g fill none line %s %s" % (color, width, pt(a), pt(b)))

    def dashed(self, a, b, color="black", width=2):
        self.add("push graphic-context stroke-dasharray 8 6 stroke %s stroke-width %g fill none "
                 "line %s %s pop graphic-context" % (color, width, pt(a), pt(b)))

    def polyline(self, points, color="black", width=2):
        # An open path: ImageMagick closes a polyline primitive when it strokes it.
        self.add("stroke %s stroke-width %g fill none stroke-linejoin round path 'M %s'"
                 % (color, width, " L ".join(pt(p) for p in points)))

    def polygon(self, points, fill, stroke="none", width=1):
        self.add("stroke %s stroke-width %g fill %s polygon %s"
                 % (stroke, width, fill, " ".join(pt(p) for p in points)))

    def circle(self, c, r, fill="none", stroke="black", width=2):
        self.add("stroke %s stroke-width %g fill %s circle %s %s"
                 % (stroke, width, fill, pt(c), pt((c[0] + r, c[1]))))

    def rect(self, a, b, fill="none", stroke="black", width=2):
        self.add("stroke %s stroke-width %g fill %s rectangle %s %s"
                 % (stroke, width, fill, pt(a), pt(b)))

    def arrow(self, a, b, color="black", width=3, head=14):
        """A line from a to b with a filled head at b."""
        ang = math.atan2(b[1] - a[1], b[0] - a[0])
        base = (b[0] - head * math.cos(ang), b[1] - head * math.sin(ang))
        self.line(a, base, color, width)
        left = (base[0] + head * 0.45 * math.sin(ang), base[1] - head * 0.45 * math.cos(ang))
        right = (base[0] - head * 0.45 * math.sin(ang), base[1] + head * 0.45 * math.cos(ang))
        self.polygon([b, left, right], color, color, 1)

    def text(self, p, s, size=16, color="black", font=SANS, anchor="center"):
        """Text whose anchor point (centre, west or east of its middle) is p."""
        s = s.replace("\\", "\\\\").replace("'", "\\'")
        gravity = {"center": "Center", "west": "West", "east": "East"}[anchor]
        # With a gravity, text positions are offsets from the matching edge of the image.
        if anchor == "center":
            off = (p[0] - self.width / 2, p[1] - self.height / 2)
        elif anchor == "west":
            off = (p[0], p[1] - self.height / 2)
        else:
            off = (self.width - p[0], p[1] - self.height / 2)
        self.add("push graphic-context gravity %s font '%s' font-size %g stroke none fill %s "
                 "text %.1f,%.1f '%s' pop graphic-context"
                 % (gravity, font, size, color, off[0], off[1], s))

    def write(self):
        out = os.path.join(HERE, self.name + ".jpg")
        subprocess.run(["convert", "-size", "%dx%d" % (self.width, self.height),
                        "xc:" + self.background, "-draw", "\n".join(self.ops),
                        "-strip", "-quality", "88", "-sampling-factor", "2x2", out],
                       check=True)
        print("wrote", out)


# --- Instruments ----------------------------------------------------------------------

def altimeter():
    f = Figure("altimeter", 420, 420, "#d8d8d8")
    c = (210, 210)
    f.circle(c, 195, "#202020", "#808080", 6)
    for i in range(50):
        r0 = 160 if i % 5 else 150
        f.line(polar(*c, 178, i * 7.2), polar(*c, r0, i * 7.2), "white", 3 if i % 5 == 0 else 1.5)
    for d in range(10):
        f.text(polar(*c, 126, d * 36), str(d), 30, "white", BOLD)
    f.text((210, 150), "ALT", 16, "white")
    f.text((210, 290), "100 FEET", 13, "white")
    # The sub-scale window at three o'clock.
    f.rect((262, 196), (318, 224), "black", "white", 2)
    f.text((290, 210), "1013", 17, "white", MONO)
    f.text((290, 238), "hPa", 11, "white")
    # Thousands (short, wide) at 3.5, hundreds (long, thin) at 5: 3500 ft.
    tip = polar(*c, 85, 3.5 * 36)
    f.polygon([polar(*c, 12, 3.5 * 36 - 90), tip, polar(*c, 12, 3.5 * 36 + 90)], "white")
    f.polygon([polar(*c, 4, 180 - 90), polar(*c, 168, 180), polar(*c, 4, 180 + 90)], "white")
    f.polygon([polar(*c, 4, -90), polar(*c, 30, 0), polar(*c, 4, 90)], "white")
    f.circle(c, 9, "#505050", "white", 2)
    f.write()


def attitude_indicator():
    f = Figure("attitude-indicator", 420, 420, "#3a8fd8")
    c = (210, 210)
    bank, pitch_px = 20, 55  # right bank 20 degrees, nose up
    hc = (c[0], c[1] + pitch_px)  # the horizon passes below the centre
    dx, dy = math.cos(math.radians(bank)), math.sin(math.radians(bank))
    left, right = (hc[0] - 400 * dx, hc[1] + 400 * dy), (hc[0] + 400 * dx, hc[1] - 400 * dy)
    f.polygon([left, right, (right[0], 900), (left[0], 900)], "#8a5a2b")
    f.line(left, right, "white", 4)
    # Bezel: a wide ring hides everything outside the instrument face.
    f.circle(c, 250, "none", "#303030", 130)
    f.circle(c, 186, "none", "#909090", 6)
    # Fixed bank scale at the top.
    for a in (-60, -30, -20, -10, 0, 10, 20, 30, 60):
        f.line(polar(*c, 186, a), polar(*c, 168 if a % 30 else 160, a), "white", 3)
    # Miniature aeroplane, fixed to the case.
    orange = "#ff9b00"
    f.line((110, 210), (178, 210), orange, 7)
    f.line((242, 210), (310, 210), orange, 7)
    f.polyline([(178, 210), (194, 224), (210, 212), (226, 224), (242, 210)], orange, 6)
    f.circle(c, 6, orange, orange, 1)
    f.write()


def heading_indicator():
    f = Figure("heading-indicator", 420, 420, "#d8d8d8")
    c = (210, 210)
    heading = 300
    f.circle(c, 195, "#202020", "#808080", 6)
    for d in range(0, 360, 5):
        a = d - heading
        long_mark = d % 10 == 0
        f.line(polar(*c, 178, a), polar(*c, 158 if long_mark else 168, a), "white", 3 if long_mark else 1.5)
    names = {0: "N", 90: "E", 180: "S", 270: "W"}
    for d in range(0, 360, 30):
        f.text(polar(*c, 134, d - heading), names.get(d, str(d // 10)), 30, "white", BOLD)
    # Lubber line and the fixed aeroplane symbol.
    f.polygon([(210, 28), (198, 6), (222, 6)], "#ff9b00")
    f.line((210, 32), (210, 60), "#ff9b00", 4)
    orange = "#ff9b00"
    f.line((210, 160), (210, 270), orange, 7)
    f.line((165, 205), (255, 205), orange, 7)
    f.line((188, 262), (232, 262), orange, 6)
    f.write()


# --- Air law --------------------------------------------------------------------------

def traffic_circuit():
    f = Figure("traffic-circuit", 640, 380)
    f.rect((200, 288), (440, 308), "#707070", "#404040", 1)
    f.text((320, 330), "runway, take-off and landing towards the right", 14)
    red = "#c00000"
    up, top, xl, xr = 298, 80, 90, 560
    f.arrow((440, up), (xr - 40, up), red)
    f.polyline([(xr - 40, up), (xr, up - 40)], red, 3)
    f.arrow((xr, up - 40), (xr, top + 40), red)
    f.polyline([(xr, top + 40), (xr - 40, top)], red, 3)
    f.arrow((xr - 40, top), (xl + 40, top), red)
    f.polyline([(xl + 40, top), (xl, top + 40)], red, 3)
    f.arrow((xl, top + 40), (xl, up - 40), red)
    f.polyline([(xl, up - 40), (xl + 40, up)], red, 3)
    f.arrow((xl + 40, up), (200, up), red)
    for p, s in (((500, 270), "A"), ((590, 190), "B"), ((320, 52), "C"), ((60, 190), "D"),
                 ((150, 270), "E")):
        f.circle(p, 17, "white", "black", 2)
        f.text(p, s, 20, "black", BOLD)
    f.text((320, 365), "Left-hand circuit: all turns to the left", 15, "#404040")
    f.write()


def airspace_section():
    f = Figure("airspace-section", 640, 420)
    ground = 360

    def y(ft):  # not to scale: the lowest 2500 ft take more room
        return ground - ft * 0.052 if ft <= 2500 else ground - 130 - (ft - 2500) * 0.0229

    f.rect((90, y(9500)), (550, y(2500)), "#dbe8ff", "#2050c0", 3)
    f.rect((250, y(2500)), (390, ground), "#ffe2e2", "#c02020", 3)
    f.line((20, ground), (620, ground), "#6b4f2a", 4)
    f.text((320, y(7000)), "TMA   class C", 20, "#2050c0", BOLD)
    f.text((320, y(6000)), "2500 ft - FL 95", 16, "#2050c0")
    f.text((320, y(2150)), "CTR class D", 15, "#c02020", BOLD)
    f.text((320, y(1700)), "SFC - 2500 ft", 13, "#c02020")
    f.text((50, y(5000)), "class G", 15, "#404040")
    f.text((590, y(5000)), "class G", 15, "#404040")
    f.text((170, y(600)), "class G", 15, "#404040")
    f.text((470, y(600)), "class G", 15, "#404040")
    f.rect((300, ground - 6), (340, ground), "#404040", "#404040", 1)
    f.text((320, ground + 18), "aerodrome", 13)
    for x, ft, label in ((320, 800, "1"), (170, 1500, "2"), (470, 5000, "3")):
        f.circle((x, y(ft)), 14, "#ffd400", "black", 2)
        f.text((x, y(ft)), label, 16, "black", BOLD)
    for ft, label in ((2500, "2500 ft"), (9500, "FL 95")):
        f.dashed((20, y(ft)), (90, y(ft)), "#808080", 1)
        f.text((22, y(ft) - 10), label, 12, "#404040", SANS, "west")
    f.text((22, ground + 18), "SFC", 12, "#404040", SANS, "west")
    f.text((320, 18), "Vertical section, not to scale", 13, "#404040")
    f.write()


def table(name, width, title, header, rows, col_x, row_h=30, swatches=None):
    height = 70 + row_h * (len(rows) + 1)
    f = Figure(name, width, height)
    f.text((width / 2, 22), title, 18, "black", BOLD)
    top = 46
    f.rect((10, top), (width - 10, top + row_h), "#e4e4e4", "#e4e4e4", 1)
    for x, h in zip(col_x, header):
        f.text((x, top + row_h / 2), h, 13, "black", BOLD, "west")
    for i, row in enumerate(rows):
        ty = top + row_h * (i + 1)
        f.line((10, ty), (width - 10, ty), "#b0b0b0", 1)
        for x, s in zip(col_x, row):
            f.text((x, ty + row_h / 2), s, 13, "black", SANS, "west")
        if swatches:
            color, flashing = swatches[i]
            f.circle((22, ty + row_h / 2), 8, color, "#404040", 1)
            if flashing:
                f.circle((22, ty + row_h / 2), 12, "none", color, 2)
    f.line((10, top + row_h * (len(rows) + 1)), (width - 10, top + row_h * (len(rows) + 1)), "#b0b0b0", 1)
    return f


def light_signals():
    f = table("light-signals", 640, "Light signals from aerodrome control",
              ["Signal", "To aircraft in flight", "To aircraft on the ground"],
              [["Steady green", "Cleared to land", "Cleared for take-off"],
               ["Flashing green", "Return for landing", "Cleared to taxi"],
               ["Steady red", "Give way, continue circling", "Stop"],
               ["Flashing red", "Aerodrome unsafe, do not land", "Taxi clear of landing area"],
               ["Flashing white", "Land here, then go to apron", "Return to starting point"]],
              [40, 175, 420], 34,
              [("#00b000", False), ("#00b000", True), ("#e00000", False), ("#e00000", True),
               ("#f0f0f0", True)])
    f.write()


def airspace_table():
    table("airspace-table", 640, "VFR flights in the airspace classes",
          ["Class", "VFR flights", "Clearance", "Service to VFR flights"],
          [["A", "not permitted", "-", "-"],
           ["B", "permitted", "required", "separated from all flights"],
           ["C", "permitted", "required", "separated from IFR; traffic info on VFR"],
           ["D", "permitted", "required", "traffic information on all flights"],
           ["E", "permitted", "not required", "traffic information where practicable"],
           ["F", "permitted", "not required", "flight information service"],
           ["G", "permitted", "not required", "flight information service"]],
          [24, 80, 200, 310]).write()


# --- Meteorology ----------------------------------------------------------------------

METAR = "METAR EXMP 121250Z 24012KT 9999 SCT035 BKN080 18/11 Q1009 NOSIG"


def metar_report():
    f = Figure("metar-report", 640, 130, "#fbfbf2")
    f.rect((10, 10), (630, 120), "none", "#909090", 2)
    f.text((320, 36), "Routine weather report of aerodrome EXMP", 15, "#404040")
    f.text((320, 82), METAR, 15, "black", MONO)
    f.write()


def metar_decoded():
    table("metar-decoded", 640, "The METAR of EXMP, group by group",
          ["Group", "Meaning"],
          [["EXMP", "the aerodrome (location indicator)"],
           ["121250Z", "day 12 of the month, 1250 UTC"],
           ["24012KT", "wind from 240\u00b0 true, 12 knots"],
           ["9999", "visibility 10 km or more"],
           ["SCT035", "3 to 4 oktas, base 3500 ft above the aerodrome"],
           ["BKN080", "5 to 7 oktas, base 8000 ft: the ceiling"],
           ["18/11", "temperature 18\u00b0C, dew point 11\u00b0C"],
           ["Q1009", "QNH 1009 hPa"],
           ["NOSIG", "no significant change expected within 2 hours"]],
          [24, 150], 28).write()


def pressure_chart():
    f = Figure("pressure-chart", 600, 420, "#f4f8ff")
    low = (300, 40)
    for i, value in enumerate((996, 1000, 1004, 1008, 1012)):
        rx, ry = 90 + 110 * i, 55 + 75 * i
        f.add("stroke #303030 stroke-width 2 fill none ellipse %s %g,%g 0,360" % (pt(low), rx, ry))
        f.text((low[0] - 0.4 * rx, low[1] + 0.9165 * ry - 10), str(value), 12, "#303030")
    f.text(low, "L", 34, "#c00000", BOLD)
    f.text((300, 395), "H", 34, "#0040c0", BOLD)
    p = (300, 285)
    f.circle(p, 7, "black", "black", 1)
    f.text((322, 287), "P", 22, "black", BOLD)
    f.arrow((560, 400), (560, 340), "black", 3)
    f.text((560, 325), "N", 18, "black", BOLD)
    f.text((10, 405), "Isobars in hPa, northern hemisphere", 13, "#404040", SANS, "west")
    f.write()


def warm_front():
    f = Figure("warm-front", 640, 320, "#f4f8ff")
    ground = 280
    f.polygon([(20, ground), (620, ground), (620, 300), (20, 300)], "#b9a27a")
    front = [(520, ground), (20, ground - 230)]
    f.polygon([front[0], front[1], (20, ground)], "#dbe7f6")
    f.line(front[0], front[1], "#c00000", 3)
    for x in range(60, 520, 60):
        yy = ground - (520 - x) * 230 / 500
        f.polygon([(x, yy), (x + 10, yy - 14), (x + 20, yy - 9)], "#c00000")
    f.text((140, 250), "cold air", 16, "#2050a0", BOLD)
    f.text((560, 110), "warm air", 16, "#b03000", BOLD)
    f.arrow((180, 300 - 8), (60, 300 - 8), "black", 3)
    f.text((300, 308), "front moves this way", 12, "black")
    clouds = [((470, 230), 60, 28, "Ns", "nimbostratus, rain"),
              ((330, 175), 75, 18, "As", "altostratus"),
              ((200, 120), 70, 10, "Cs", "cirrostratus"),
              ((90, 60), 55, 7, "Ci", "cirrus")]
    for c, rx, ry, short, name in clouds:
        f.add("stroke #707070 stroke-width 1 fill #e8e8e8 ellipse %s %g,%g 0,360" % (pt(c), rx, ry))
        f.text((c[0], c[1] - ry - 12), name, 12, "#303030")
        f.text(c, short, 14, "black", BOLD)
    for x in range(430, 515, 12):
        f.line((x, 262), (x - 6, 276), "#2050c0", 2)
    f.text((560, 270), "surface front", 12, "#c00000")
    f.write()


# --- Navigation -----------------------------------------------------------------------

def chart_excerpt():
    f = Figure("chart-excerpt", 640, 460, "#fbf6e4")
    # Parallels 10 minutes apart and meridians 10 minutes apart (at 51 N).
    for yy, s in ((60, "51\u00b020'N"), (380, "51\u00b010'N")):
        f.line((0, yy), (640, yy), "#6080a0", 1.5)
        f.text((6, yy - 11), s, 12, "#305070", SANS, "west")
    for xx, s in ((120, "002\u00b010'W"), (320, "002\u00b000'W"), (520, "001\u00b050'W")):
        f.line((xx, 0), (xx, 460), "#6080a0", 1.5)
        f.text((xx + 4, 448), s, 12, "#305070", SANS, "west")
    # River and town.
    f.polyline([(0, 300), (60, 290), (120, 320), (190, 310), (260, 340), (330, 330), (400, 360),
                (470, 350), (560, 385), (640, 380)], "#3070d0", 4)
    f.add("stroke #b09000 stroke-width 1 fill #ffd95a ellipse 430,300 38,22 0,360")
    f.text((430, 336), "Bramwick", 13, "black")
    # Aerodrome with its control zone.
    ad = (250, 200)
    f.add("push graphic-context stroke-dasharray 10 6 stroke #c02060 stroke-width 3 fill none "
          "circle %s %s pop graphic-context" % (pt(ad), pt((ad[0] + 105, ad[1]))))
    f.circle(ad, 14, "#c02060", "#c02060", 1)
    f.line((ad[0] - 11, ad[1] + 6), (ad[0] + 11, ad[1] - 6), "white", 4)
    f.text((ad[0], ad[1] + 30), "ALDEN  450", 14, "black", BOLD)
    f.text((ad[0], ad[1] - 118), "ALDEN CTR  D  SFC-2500 ft", 13, "#c02060", BOLD)
    # Obstacle: top 1250 ft AMSL, 420 ft above the ground.
    ob = (480, 150)
    f.polyline([(ob[0] - 10, ob[1] + 14), ob, (ob[0] + 10, ob[1] + 14)], "#202020", 3)
    f.circle((ob[0], ob[1] + 10), 3, "#202020", "#202020", 1)
    f.text((ob[0] + 12, ob[1] + 30), "1250 (420)", 14, "black", BOLD, "west")
    # VOR.
    vor = (110, 410)
    f.polygon([polar(*vor, 14, a) for a in range(30, 390, 60)], "none", "#1050a0", 3)
    f.circle(vor, 3, "#1050a0", "#1050a0", 1)
    f.text((vor[0] + 22, vor[1]), "KORVAN 114.30 KOR", 13, "#1050a0", BOLD, "west")
    # Scale bar: 32 px to the nautical mile.
    f.rect((440, 418), (600, 426), "black", "black", 1)
    f.rect((440 + 32, 419), (440 + 64, 425), "white", "none", 1)
    f.rect((440 + 96, 419), (440 + 128, 425), "white", "none", 1)
    f.text((440, 408), "0", 12, "black")
    f.text((600, 408), "5 NM", 12, "black")
    f.text((320, 18), "Invented chart for training, not for navigation", 12, "#806040")
    f.write()


def runway(f, c, length=360):
    f.rect((c[0] - length / 2, c[1] - 16), (c[0] + length / 2, c[1] + 16), "#707070", "#404040", 1)
    f.text((c[0] + length / 2 - 28, c[1]), "27", 18, "white", BOLD)
    f.text((c[0] - length / 2 + 28, c[1]), "09", 18, "white", BOLD)
    f.arrow((560, 80), (560, 30), "black", 3)
    f.text((560, 16), "N", 16, "black", BOLD)


def runway_wind():
    f = Figure("runway-wind", 600, 400)
    c = (300, 260)
    runway(f, c)
    start = polar(*c, 190, 300)
    f.arrow(start, polar(*c, 40, 300), "#c00000", 5, 22)
    f.text((start[0] + 10, start[1] - 22), "wind 300\u00b0 / 20 kt", 16, "#c00000", BOLD, "west")
    f.arrow((c[0] + 120, c[1] + 50), (c[0] - 40, c[1] + 50), "#404040", 2)
    f.text((c[0] + 40, c[1] + 72), "take-off and landing direction 270\u00b0", 13, "#404040")
    f.write()


def crosswind_components():
    f = Figure("crosswind-components", 600, 420)
    runway(f, (300, 340))
    c = (450, 230)                     # the wind vector ends here
    w = polar(*c, 200, 300)            # and comes from 300 degrees: 20 kt = 200 px
    head = (w[0], c[1])
    f.arrow(w, c, "#c00000", 4, 20)
    f.text((w[0] + 60, w[1] - 14), "wind 300\u00b0 / 20 kt", 14, "#c00000", BOLD, "west")
    f.dashed(w, head, "#0040c0", 3)
    f.line(head, c, "#007000", 5)
    f.text((head[0] - 10, (w[1] + c[1]) / 2 - 9), "crosswind", 14, "#0040c0", BOLD, "east")
    f.text((head[0] - 10, (w[1] + c[1]) / 2 + 9), "20 x sin 30\u00b0 = 10 kt", 13, "#0040c0", SANS, "east")
    f.text(((head[0] + c[0]) / 2, c[1] + 20), "headwind 20 x cos 30\u00b0 = 17 kt", 13, "#007000", BOLD)
    f.text((c[0] - 62, c[1] - 14), "30\u00b0", 14, "black", BOLD)
    f.text((300, 400), "Rule of thumb: crosswind = wind x 1/2 at 30\u00b0, 0.7 at 45\u00b0, 0.9 at 60\u00b0", 13)
    f.write()


def one_in_sixty():
    f = Figure("one-in-sixty", 640, 320)
    a, b = (60, 200), (580, 200)
    x = (320, 120)
    f.line(a, b, "black", 3)
    f.dashed(a, (420, 80), "#c00000", 2)
    f.line(a, x, "#c00000", 3)
    f.line(x, b, "#0060c0", 3)
    f.dashed(x, (320, 200), "#404040", 1.5)
    for p, s in ((a, "A"), (b, "B")):
        f.circle(p, 6, "black", "black", 1)
        f.text((p[0], p[1] + 20), s, 16, "black", BOLD)
    f.circle(x, 6, "#c00000", "#c00000", 1)
    f.text((x[0], x[1] - 20), "position found", 13, "#c00000")
    f.text((330, 160), "distance off", 12, "#404040", SANS, "west")
    f.text((150, 150), "track error", 13, "#c00000", BOLD)
    f.text((520, 150), "closing angle", 13, "#0060c0", BOLD)
    f.text((190, 222), "distance flown", 12, "#404040")
    f.text((450, 222), "distance to go", 12, "#404040")
    f.text((320, 255), "track error (\u00b0) = distance off x 60 / distance flown", 14)
    f.text((320, 277), "closing angle (\u00b0) = distance off x 60 / distance to go", 14)
    f.text((320, 299), "heading change to reach B = track error + closing angle", 14, "black", BOLD)
    f.text((320, 22), "The 1 in 60 rule: 1 NM off after 60 NM is an error of 1\u00b0", 15, "black", BOLD)
    f.write()


def wind_triangle():
    f = Figure("wind-triangle", 560, 440)
    o = (280, 400)
    scale = 3.4                          # pixels per knot
    tas, wind = 100, 20
    drift = math.degrees(math.asin(wind / tas))
    h = (o[0] - tas * scale * math.sin(math.radians(drift)), o[1] - tas * scale * math.cos(math.radians(drift)))
    t = (o[0], h[1])
    f.arrow(o, h, "#0040c0", 4)
    f.arrow(h, t, "#c00000", 4)
    f.arrow(o, t, "#007000", 4)
    f.text((h[0] - 4, (o[1] + h[1]) / 2 - 9), "heading about 350\u00b0", 13, "#0040c0", BOLD, "east")
    f.text((h[0] - 4, (o[1] + h[1]) / 2 + 9), "TAS 100 kt", 13, "#0040c0", BOLD, "east")
    f.text(((h[0] + t[0]) / 2, h[1] - 18), "wind from 270\u00b0, 20 kt", 13, "#c00000", BOLD)
    f.text((o[0] + 14, (o[1] + h[1]) / 2 - 9), "track 360\u00b0", 13, "#007000", BOLD, "west")
    f.text((o[0] + 14, (o[1] + h[1]) / 2 + 9), "ground speed 98 kt", 13, "#007000", BOLD, "west")
    f.text((o[0], o[1] + 22), "The heading points into the wind so that the track stays on 360\u00b0", 12)
    f.arrow((520, 110), (520, 60), "black", 3)
    f.text((520, 46), "N", 16, "black", BOLD)
    f.write()


# --- Principles of flight -------------------------------------------------------------

def four_forces():
    f = Figure("four-forces", 600, 420, "#f4f8ff")
    c = (300, 210)
    # A light aeroplane seen from the side, flying to the right.
    f.add("stroke #404040 stroke-width 2 fill #e0e0e0 ellipse %s 150,26 0,360" % pt(c))
    f.polygon([(160, 205), (120, 150), (150, 150), (200, 200)], "#c8c8c8", "#404040", 2)
    f.polygon([(140, 200), (200, 196), (200, 206), (140, 210)], "#c8c8c8", "#404040", 2)
    f.polygon([(250, 204), (360, 200), (360, 212), (250, 214)], "#b0b0b0", "#404040", 2)
    f.rect((446, 180), (452, 240), "#505050", "#505050", 1)
    f.add("stroke #404040 stroke-width 2 fill #a8d0ff ellipse 370,198 26,10 180,360")
    cg = (310, 210)
    f.arrow(cg, (cg[0], 40), "#0050c0", 6, 22)
    f.arrow((452, 210), (575, 210), "#007000", 6, 22)
    f.arrow(cg, (cg[0], 390), "#c00000", 6, 22)
    f.arrow((150, 210), (25, 210), "#8000a0", 6, 22)
    for p, s in (((336, 56), "A"), ((560, 186), "B"), ((336, 374), "C"), ((44, 186), "D")):
        f.text(p, s, 26, "black", BOLD)
    f.text((470, 400), "direction of flight  \u2192", 14, "#404040")
    f.write()


def lift_curve():
    f = Figure("lift-curve", 600, 420)
    ox, oy = 110, 330          # the origin: angle of attack 0, CL 0
    sx, sy = 22, 160           # pixels per degree, per unit of CL

    def p(aoa, cl):
        return ox + aoa * sx, oy - cl * sy

    f.arrow((p(-4, 0)[0] - 10, oy), (580, oy), "black", 2, 12)
    f.arrow((ox, 400), (ox, 30), "black", 2, 12)
    for aoa in range(-4, 21, 4):
        f.line((p(aoa, 0)[0], oy), (p(aoa, 0)[0], oy + 6), "black", 2)
        f.text((p(aoa, 0)[0], oy + 20), str(aoa), 12)
    for cl in (0.5, 1.0, 1.5):
        f.line((ox - 6, p(0, cl)[1]), (ox, p(0, cl)[1]), "black", 2)
        f.text((ox - 12, p(0, cl)[1]), "%.1f" % cl, 12, "black", SANS, "east")
    f.text((350, 385), "angle of attack (degrees)", 14)
    f.text((ox + 10, 30), "lift coefficient CL", 14, "black", SANS, "west")
    pts = []
    for i in range(0, 241):
        aoa = -2 + i * 0.1
        if aoa <= 12:
            cl = 0.11 * (aoa + 2)
        elif aoa <= 16:
            u = (aoa - 12) / 4
            cl = 1.54 + (1.6 - 1.54) * (2 * u - u * u) * 1.0 + 0.0
            cl = 0.11 * 14 + (1.62 - 1.54) * (2 * u - u * u)
        else:
            cl = 1.62 - 0.09 * (aoa - 16) ** 1.4
        pts.append(p(aoa, cl))
    f.polyline(pts, "#0040c0", 4)
    for aoa, cl, s, dx, dy in ((-2, 0, "A", -4, -22), (6, 0.88, "B", -20, -12),
                               (16, 1.62, "C", 0, -24), (19.5, 1.62 - 0.09 * 3.5 ** 1.4, "D", 18, -8)):
        q = p(aoa, cl)
        f.circle(q, 6, "#c00000", "#c00000", 1)
        f.text((q[0] + dx, q[1] + dy), s, 18, "#c00000", BOLD)
    f.write()


FIGURES = {
    "altimeter": altimeter, "attitude-indicator": attitude_indicator,
    "heading-indicator": heading_indicator, "traffic-circuit": traffic_circuit,
    "airspace-section": airspace_section, "airspace-table": airspace_table,
    "light-signals": light_signals, "metar-report": metar_report,
    "metar-decoded": metar_decoded, "pressure-chart": pressure_chart,
    "warm-front": warm_front, "chart-excerpt": chart_excerpt, "runway-wind": runway_wind,
    "crosswind-components": crosswind_components, "one-in-sixty": one_in_sixty,
    "wind-triangle": wind_triangle, "four-forces": four_forces, "lift-curve": lift_curve,
}

if __name__ == "__main__":
    for name in sys.argv[1:] or sorted(FIGURES):
        FIGURES[name]()
