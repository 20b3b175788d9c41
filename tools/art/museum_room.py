#!/usr/bin/env python3
"""Writes the museum room's pictures (furnishings, visitors, coins) as SVG.

The pictures are plain SVG in the game's flat style (docs/assets.md); this
script only saves typing the many variants. Run it from the repository root:
    python3 tools/art/museum_room.py assets
and commit the SVG files it writes. It uses no randomness, so a rerun
rewrites the same bytes.
"""
import os
import sys

INK = "#4A3B35"
CREAM = "#FFF6E5"
SAND = "#F2D9A9"
CORAL = "#F27A63"
TEAL = "#3FA7A0"
DEEP = "#1F6F78"
SUNNY = "#FFC94A"
SKY = "#8FD0F0"
LEAF = "#7CC36B"
WHITE = "#FFFFFF"


def mix(a, b, t):
    """Colour a moved the share t towards colour b."""
    pa = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    pb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join("%02X" % round(x + (y - x) * t) for x, y in zip(pa, pb))


def dark(c, t=0.25):
    return mix(c, INK, t)


def light(c, t=0.35):
    return mix(c, WHITE, t)


def _no_twice(element):
    """Keeps the last of a repeated stroke colour: an extra stroke overrides the outline."""
    if element.count(' stroke="') > 1:
        element = element.replace(' stroke="%s"' % INK, "", 1)
    return element


def svg(w, h, body, comment=None):
    head = '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n' % (w, h, w, h)
    if comment:
        head += "  <!-- %s -->\n" % comment
    return head + "".join("  " + _no_twice(line) + "\n" for line in body) + "</svg>\n"


def rect(x, y, w, h, fill, rx=0, stroke=True, sw=4, extra=""):
    s = ' stroke="%s" stroke-width="%d" stroke-linejoin="round"' % (INK, sw) if stroke else ""
    return '<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="%s"%s%s/>' % (x, y, w, h, rx, fill, s, extra)


def shade(x, y, w, h, rx=0, op=0.2):
    return '<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="%s" fill-opacity="%g"/>' % (x, y, w, h, rx, INK, op)


def circle(cx, cy, r, fill, stroke=True, sw=4, extra=""):
    s = ' stroke="%s" stroke-width="%d"' % (INK, sw) if stroke else ""
    return '<circle cx="%g" cy="%g" r="%g" fill="%s"%s%s/>' % (cx, cy, r, fill, s, extra)


def ellipse(cx, cy, rx, ry, fill, stroke=True, sw=4, extra=""):
    s = ' stroke="%s" stroke-width="%d"' % (INK, sw) if stroke else ""
    return '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="%s"%s%s/>' % (cx, cy, rx, ry, fill, s, extra)


def path(d, fill, stroke=True, sw=4, extra=""):
    s = ' stroke="%s" stroke-width="%d" stroke-linejoin="round" stroke-linecap="round"' % (INK, sw) if stroke else ""
    return '<path d="%s" fill="%s"%s%s/>' % (d, fill, s, extra)


def line(x1, y1, x2, y2, color=INK, sw=4, extra=""):
    return '<line x1="%g" y1="%g" x2="%g" y2="%g" stroke="%s" stroke-width="%d" stroke-linecap="round"%s/>' % (
        x1, y1, x2, y2, color, sw, extra)


# ---------------------------------------------------------------- frames
# 440 x 360 with a 360 x 280 window: the artwork shows through the middle.
def frame_picture(face, lip, kind):
    W, H, B = 440, 360, 40
    ring = "M8 8 H%d V%d H8 Z M%d %d V%d H%d V%d Z" % (W - 8, H - 8, B, B, H - B, W - B, B)
    out = [
        '<path d="M8 16 H%d V%d H8 Z M%d %d V%d H%d V%d Z" fill="%s" fill-opacity="0.2" fill-rule="evenodd"/>'
        % (W - 8, H, B, B + 8, H - B + 8, W - B, B + 8, INK),
        '<path d="%s" fill="%s" fill-rule="evenodd" stroke="%s" stroke-width="4" stroke-linejoin="round"/>'
        % (ring, face, INK),
        rect(B - 10, B - 10, W - 2 * B + 20, H - 2 * B + 20, "none", stroke=True, sw=4,
             extra=' stroke-opacity="0.9"'),
        '<rect x="%d" y="%d" width="%d" height="%d" fill="none" stroke="%s" stroke-width="6"/>'
        % (B - 5, B - 5, W - 2 * B + 10, H - 2 * B + 10, lip),
        '<rect x="16" y="14" width="%d" height="6" rx="3" fill="%s" fill-opacity="0.35"/>' % (W - 32, WHITE),
    ]
    if kind == "corners":
        for cx, cy in ((22, 22), (W - 22, 22), (22, H - 22), (W - 22, H - 22)):
            out.append(circle(cx, cy, 11, lip, sw=3))
    elif kind == "beads":
        for x in range(40, W - 30, 30):
            out.append(circle(x, 22, 4, lip, sw=2))
            out.append(circle(x, H - 22, 4, lip, sw=2))
        for y in range(52, H - 40, 30):
            out.append(circle(22, y, 4, lip, sw=2))
            out.append(circle(W - 22, y, 4, lip, sw=2))
    elif kind == "shells":
        for cx, cy in ((W / 2, 16), (W / 2, H - 16)):
            out.append(path("M%g %g c-22 0 -30 18 -30 18 h60 c0 0 -8 -18 -30 -18 z" % (cx, cy - 4), lip, sw=3))
        for cx, cy in ((22, 22), (W - 22, 22), (22, H - 22), (W - 22, H - 22)):
            out.append(path("M%g %g l12 -12 l12 12 l-12 12 z" % (cx - 12, cy), lip, sw=3))
    elif kind == "leaves":
        for cx, cy in ((24, 24), (W - 24, 24), (24, H - 24), (W - 24, H - 24)):
            out.append(ellipse(cx - 6, cy, 12, 7, LEAF, sw=2))
            out.append(ellipse(cx + 6, cy, 12, 7, LEAF, sw=2))
            out.append(circle(cx, cy, 6, CORAL, sw=2))
    elif kind == "grain":
        for y in (24, H - 24):
            out.append('<path d="M30 %d q60 -8 120 0 t120 0 t120 0" fill="none" stroke="%s" stroke-width="3" stroke-opacity="0.35"/>' % (y, INK))
    return svg(W, H, out)


FRAMES = [
    (SAND, dark(SAND, 0.3), "grain"),          # 0 plain wood
    (SUNNY, mix(SUNNY, CORAL, 0.45), "beads"),  # 1 gilded beads
    (TEAL, light(TEAL, 0.55), "corners"),       # 2 modern teal
    (CORAL, CREAM, "shells"),                   # 3 coral shells
    (mix(INK, SAND, 0.35), SUNNY, "corners"),   # 4 walnut with a gold lip
    (CREAM, SUNNY, "leaves"),                   # 5 white with flowers
]


# ---------------------------------------------------------------- lamps
# A wall sconce: arm from the left, shade, bulb glow. 140 x 150.
def lamp_picture(shade_col, glow):
    out = [
        '<circle cx="80" cy="92" r="54" fill="%s" fill-opacity="0.28"/>' % glow,
        '<circle cx="80" cy="92" r="34" fill="%s" fill-opacity="0.35"/>' % glow,
        rect(6, 40, 22, 44, SAND, rx=8),
        path("M26 62 C44 62 52 50 70 50", "none", sw=6),
        shade(50, 26, 64, 50, rx=12),
        path("M56 20 H104 L118 64 H42 Z", shade_col, sw=4),
        '<path d="M60 26 H100" stroke="%s" stroke-opacity="0.4" stroke-width="5" stroke-linecap="round"/>' % WHITE,
        circle(80, 78, 14, light(glow, 0.6), sw=3),
        '<circle cx="76" cy="74" r="4" fill="%s" fill-opacity="0.8"/>' % WHITE,
    ]
    return svg(140, 150, out)


LAMPS = [
    (CREAM, SUNNY),                        # 0 warm white
    (CORAL, mix(CORAL, "#D03020", 0.5)),   # 1 red
    (SKY, mix(SKY, DEEP, 0.3)),            # 2 blue
    (LEAF, mix(LEAF, TEAL, 0.3)),          # 3 green
    (mix(DEEP, "#4B3CA0", 0.6), "#7B6FD0"),  # 4 indigo
    (SUNNY, mix(SUNNY, LEAF, 0.35)),       # 5 amber
]


# ---------------------------------------------------------------- poles
# Two stanchions and the rope between them, 460 x 200.
def pole_picture(metal, rope, top):
    out = []
    for x in (50, 410):
        out.append(ellipse(x, 186, 40, 9, INK, stroke=False, extra=' fill-opacity="0.2"'))
    out.append(path("M60 60 C150 150 310 150 400 60", "none", sw=18))
    out.append(path("M60 60 C150 150 310 150 400 60", "none", stroke=False,
                    extra=' stroke="%s" stroke-width="10" stroke-linecap="round"' % rope))
    out.append(path("M60 60 C150 150 310 150 400 60", "none", stroke=False,
                    extra=' stroke="%s" stroke-opacity="0.35" stroke-width="3" stroke-linecap="round"' % WHITE))
    for x in (50, 410):
        out.append(ellipse(x, 180, 34, 10, dark(metal, 0.2)))
        out.append(rect(x - 9, 54, 18, 124, metal, rx=6))
        out.append('<rect x="%d" y="62" width="5" height="104" rx="2" fill="%s" fill-opacity="0.45"/>' % (x - 5, WHITE))
        if top == "ball":
            out.append(circle(x, 44, 16, metal))
        elif top == "cap":
            out.append(rect(x - 16, 36, 32, 20, metal, rx=8))
        else:
            out.append(path("M%d 54 L%d 26 L%d 54 Z" % (x - 16, x, x + 16), metal, sw=4))
            out.append(circle(x, 24, 7, CORAL, sw=3))
    return svg(460, 200, out)


POLES = [
    (SUNNY, CORAL, "ball"),
    (light(SKY, 0.5), TEAL, "cap"),
    (mix(SUNNY, CORAL, 0.25), "#7B6FD0", "crown"),
]


# ---------------------------------------------------------------- benches
# 320 x 170, standing on the bottom edge.
def bench_picture(kind, main, second):
    out = [ellipse(160, 160, 140, 10, INK, stroke=False, extra=' fill-opacity="0.2"')]
    if kind == "slats":
        for x in (40, 268):
            out.append(rect(x, 96, 14, 62, dark(main, 0.35), rx=4))
        out.append(rect(18, 62, 284, 22, main, rx=8))
        out.append(rect(18, 88, 284, 18, dark(main, 0.12), rx=6))
        for x in (90, 160, 230):
            out.append(line(x, 66, x, 82, dark(main, 0.35), sw=3))
    elif kind == "sofa":
        out.append(rect(14, 40, 292, 80, second, rx=24))
        out.append(rect(30, 84, 260, 40, main, rx=16))
        out.append(rect(8, 70, 40, 64, main, rx=16))
        out.append(rect(272, 70, 40, 64, main, rx=16))
        for x in (40, 272):
            out.append(rect(x, 132, 10, 26, dark(second, 0.4), rx=4))
        out.append(line(160, 88, 160, 118, dark(main, 0.3), sw=3))
        out.append('<rect x="40" y="50" width="240" height="8" rx="4" fill="%s" fill-opacity="0.35"/>' % WHITE)
    elif kind == "stone":
        out.append(rect(44, 96, 40, 62, dark(main, 0.2), rx=10))
        out.append(rect(236, 96, 40, 62, dark(main, 0.2), rx=10))
        out.append(rect(16, 70, 288, 32, main, rx=14))
        out.append('<rect x="30" y="76" width="260" height="6" rx="3" fill="%s" fill-opacity="0.4"/>' % WHITE)
        out.append(circle(110, 88, 4, dark(main, 0.25), stroke=False))
        out.append(circle(210, 84, 3, dark(main, 0.25), stroke=False))
    elif kind == "pouf":
        for cx in (92, 228):
            out.append(rect(cx - 58, 70, 116, 86, main, rx=40))
            out.append(ellipse(cx, 76, 54, 16, light(main, 0.3)))
            out.append(circle(cx, 76, 5, second, sw=2))
            out.append(line(cx - 40, 118, cx + 40, 118, second, sw=6))
    else:  # "backrest": a park-style bench with a back
        out.append(rect(24, 20, 272, 20, main, rx=8))
        out.append(rect(24, 46, 272, 20, main, rx=8))
        for x in (44, 262):
            out.append(rect(x, 30, 14, 128, second, rx=5))
        out.append(rect(14, 84, 292, 24, main, rx=8))
        out.append(path("M20 108 Q10 130 30 156", "none", sw=8))
        out.append(path("M300 108 Q310 130 290 156", "none", sw=8))
    return svg(320, 170, out)


BENCHES = [
    ("slats", SAND, SAND),
    ("slats", mix(SAND, CORAL, 0.35), SAND),
    ("slats", light(TEAL, 0.3), SAND),
    ("slats", mix(INK, SAND, 0.45), SAND),
    ("sofa", CORAL, dark(CORAL, 0.2)),
    ("sofa", TEAL, dark(TEAL, 0.2)),
    ("sofa", SUNNY, mix(SUNNY, CORAL, 0.4)),
    ("stone", mix(CREAM, SKY, 0.25), CREAM),
    ("stone", mix(SAND, INK, 0.15), SAND),
    ("pouf", CORAL, SUNNY),
    ("pouf", SKY, CREAM),
    ("pouf", LEAF, CREAM),
    ("backrest", mix(SAND, CORAL, 0.2), DEEP),
    ("backrest", light(SKY, 0.2), INK),
    ("sofa", mix(DEEP, "#4B3CA0", 0.5), SUNNY),
]


# ---------------------------------------------------------------- plants
# 170 x 290, pot on the bottom edge.
def plant_picture(n):
    out = [ellipse(85, 280, 62, 9, INK, stroke=False, extra=' fill-opacity="0.2"')]
    if n == 0:
        for d, c in (("M85 200 C30 170 20 110 40 90 C70 120 80 160 85 200", LEAF),
                     ("M85 200 C140 170 150 100 130 80 C100 120 90 160 85 200", LEAF),
                     ("M85 196 C60 120 70 50 90 30 C110 70 105 140 85 196", mix(LEAF, TEAL, 0.3)),
                     ("M85 200 C50 190 10 170 14 140 C50 150 70 170 85 200", mix(LEAF, SUNNY, 0.2)),
                     ("M85 200 C120 190 160 170 156 140 C120 150 100 170 85 200", mix(LEAF, SUNNY, 0.2))):
            out.append(path(d, c))
        out.append(path("M40 196 H130 L118 276 H52 Z", CORAL))
        out.append(rect(34, 188, 102, 20, dark(CORAL, 0.15), rx=8))
    elif n == 1:
        out.append(rect(62, 70, 46, 140, mix(LEAF, TEAL, 0.35), rx=23))
        out.append(path("M64 150 H44 Q30 150 30 136 V104", "none", sw=18))
        out.append(path("M64 150 H44 Q30 150 30 136 V104", "none", stroke=False,
                        extra=' stroke="%s" stroke-width="10" stroke-linecap="round"' % mix(LEAF, TEAL, 0.35)))
        out.append(path("M106 130 H124 Q138 130 138 116 V90", "none", sw=18))
        out.append(path("M106 130 H124 Q138 130 138 116 V90", "none", stroke=False,
                        extra=' stroke="%s" stroke-width="10" stroke-linecap="round"' % mix(LEAF, TEAL, 0.35)))
        for y in (96, 126, 156, 186):
            out.append(line(78, y, 78, y + 8, dark(LEAF, 0.4), sw=2))
            out.append(line(92, y + 12, 92, y + 20, dark(LEAF, 0.4), sw=2))
        out.append(circle(85, 66, 10, CORAL, sw=3))
        out.append(path("M36 200 H134 L122 276 H48 Z", TEAL))
        out.append(line(44, 226, 126, 226, CREAM, sw=6))
    else:
        for d in ("M85 210 C70 160 40 130 30 110", "M85 210 C90 150 100 110 120 90",
                  "M85 210 C84 150 70 100 80 60", "M85 210 C110 170 140 150 146 130"):
            out.append(path(d, "none", sw=5))
        for cx, cy, r in ((40, 150, 18), (130, 150, 18), (62, 112, 16), (110, 118, 16), (84, 170, 18)):
            out.append(ellipse(cx, cy, r, r * 0.6, LEAF, sw=3))
        for cx, cy, c in ((30, 106, CORAL), (120, 86, SUNNY), (80, 56, CORAL), (146, 126, SUNNY),
                          (56, 80, SUNNY)):
            for dx, dy in ((0, -10), (10, 0), (0, 10), (-10, 0)):
                out.append(circle(cx + dx, cy + dy, 8, c, sw=2))
            out.append(circle(cx, cy, 6, CREAM, sw=2))
        out.append(path("M40 200 H130 L120 276 H50 Z", CREAM))
        out.append(line(48, 222, 122, 222, SKY, sw=6))
        out.append(rect(34, 192, 102, 16, SAND, rx=7))
    return svg(170, 290, out)


# ---------------------------------------------------------------- walls
# 720 x 780: the top of the screen down to the floor line.
def wall_picture(base, accent, pattern):
    W, H = 720, 780
    out = [rect(0, 0, W, H, base, stroke=False)]
    if pattern == "stripes":
        for x in range(0, W, 72):
            out.append(rect(x + 18, 0, 36, H, accent, stroke=False, extra=' fill-opacity="0.35"'))
    elif pattern == "dots":
        for row, y in enumerate(range(40, H, 70)):
            for x in range(30 + (row % 2) * 40, W, 80):
                out.append(circle(x, y, 7, accent, stroke=False, extra=' fill-opacity="0.45"'))
    elif pattern == "diamonds":
        for row, y in enumerate(range(0, H + 60, 60)):
            for x in range((row % 2) * 40, W + 40, 80):
                out.append(path("M%d %d l16 -22 l16 22 l-16 22 z" % (x - 16, y), accent, stroke=False,
                                extra=' fill-opacity="0.35"'))
    elif pattern == "bricks":
        for row, y in enumerate(range(0, H, 44)):
            for x in range(-((row % 2) * 60), W, 120):
                out.append(rect(x + 4, y + 4, 112, 36, accent, rx=6, stroke=False, extra=' fill-opacity="0.4"'))
    elif pattern == "panels":
        for x in range(30, W, 180):
            out.append(rect(x, 110, 120, 330, accent, rx=14, stroke=False, extra=' fill-opacity="0.3"'))
            out.append(rect(x + 10, 120, 100, 310, "none", rx=10, stroke=False,
                            extra=' stroke="%s" stroke-opacity="0.25" stroke-width="4"' % INK))
    elif pattern == "waves":
        for y in range(40, H, 60):
            out.append('<path d="M0 %d q45 -18 90 0 t90 0 t90 0 t90 0 t90 0 t90 0 t90 0 t90 0" fill="none" stroke="%s" stroke-opacity="0.4" stroke-width="8" stroke-linecap="round"/>' % (y, accent))
    elif pattern == "stars":
        for row, y in enumerate(range(50, H, 90)):
            for x in range(40 + (row % 2) * 60, W, 120):
                out.append(path("M%d %d l6 14 l15 1 l-12 9 l5 15 l-14 -9 l-14 9 l5 -15 l-12 -9 l15 -1 z" % (x, y - 20),
                                accent, stroke=False, extra=' fill-opacity="0.45"'))
    elif pattern == "tiles":
        for y in range(0, H, 90):
            for x in range(0, W, 90):
                out.append(rect(x + 5, y + 5, 80, 80, accent, rx=12, stroke=False, extra=' fill-opacity="0.3"'))
    # crown moulding, picture rail and the dado with its wainscot
    out.append(rect(-10, -10, W + 20, 44, dark(base, 0.18)))
    out.append('<rect x="0" y="36" width="%d" height="8" fill="%s" fill-opacity="0.2"/>' % (W, INK))
    out.append(rect(-10, 560, W + 20, 230, dark(base, 0.1)))
    out.append(rect(-10, 552, W + 20, 20, light(base, 0.25)))
    for x in range(20, W, 140):
        out.append(rect(x, 596, 110, 150, "none", rx=10, stroke=False,
                        extra=' stroke="%s" stroke-opacity="0.25" stroke-width="4"' % INK))
    return svg(W, H, out)


WALLS = [
    (CREAM, SAND, "stripes"),
    (mix(SKY, CREAM, 0.45), WHITE, "dots"),
    (mix(CORAL, CREAM, 0.55), CREAM, "diamonds"),
    (mix(LEAF, CREAM, 0.55), WHITE, "panels"),
    (mix(SUNNY, CREAM, 0.5), WHITE, "waves"),
    (mix(CORAL, SAND, 0.4), mix(CORAL, INK, 0.2), "bricks"),
    (mix(DEEP, INK, 0.2), SUNNY, "stars"),
    (mix(TEAL, CREAM, 0.35), CREAM, "tiles"),
    (mix("#4B3CA0", CREAM, 0.45), SUNNY, "diamonds"),
]


# ---------------------------------------------------------------- floors
# 720 x 640: baseboard on top, the floor receding towards the wall.
def floor_picture(base, accent, pattern):
    W, H = 720, 640
    out = [rect(0, 0, W, H, base, stroke=False)]
    if pattern == "planks":
        for row, y in enumerate(range(40, H, 50)):
            out.append(line(0, y, W, y, dark(base, 0.25), sw=3))
            for x in range(((row * 170) % 240) - 120, W, 240):
                out.append(line(x, y, x, y + 50, dark(base, 0.25), sw=3))
    elif pattern == "checker":
        for row, y in enumerate(range(36, H, 80)):
            for col, x in enumerate(range(0, W, 80)):
                if (row + col) % 2:
                    out.append(rect(x, y, 80, 80, accent, stroke=False))
    elif pattern == "carpet":
        out.append(rect(50, 80, W - 100, H - 100, accent, rx=30))
        out.append(rect(80, 110, W - 160, H - 160, "none", rx=22, stroke=False,
                        extra=' stroke="%s" stroke-width="6" stroke-dasharray="18 12"' % SUNNY))
        out.append(path("M%d %d l40 -40 l40 40 l-40 40 z" % (W / 2 - 40, H / 2 + 40), SUNNY, sw=3))
    elif pattern == "marble":
        for y in range(36, H, 120):
            for x in range(0, W, 120):
                out.append(rect(x + 3, y + 3, 114, 114, light(base, 0.3), rx=6, stroke=False))
                out.append('<path d="M%d %d q30 20 60 10 t50 30" fill="none" stroke="%s" stroke-opacity="0.35" stroke-width="3"/>' % (x + 8, y + 30, accent))
    elif pattern == "herringbone":
        for y in range(30, H + 40, 40):
            for x in range(-40, W + 40, 80):
                out.append(path("M%d %d l40 -20 l0 16 l-40 20 z" % (x, y), accent, stroke=False,
                                extra=' fill-opacity="0.5"'))
                out.append(path("M%d %d l40 20 l0 16 l-40 -20 z" % (x + 40, y - 20), dark(base, 0.15),
                                stroke=False, extra=' fill-opacity="0.5"'))
    elif pattern == "stone":
        for row, y in enumerate(range(40, H, 70)):
            for x in range(-((row % 2) * 50), W, 100):
                out.append(rect(x + 5, y + 5, 90, 60, light(base, 0.2), rx=18, stroke=False))
    # the baseboard where the wall meets the floor
    out.append(rect(-10, -6, W + 20, 40, dark(accent if pattern == "carpet" else base, 0.3)))
    out.append('<rect x="0" y="34" width="%d" height="12" fill="%s" fill-opacity="0.2"/>' % (W, INK))
    return svg(W, H, out)


FLOORS = [
    (SAND, SAND, "planks"),
    (CREAM, mix(INK, SAND, 0.5), "checker"),
    (mix(SAND, CREAM, 0.4), CORAL, "carpet"),
    (mix(SKY, CREAM, 0.5), DEEP, "marble"),
    (mix(SAND, CORAL, 0.25), mix(SAND, INK, 0.2), "herringbone"),
    (mix(CREAM, INK, 0.18), CREAM, "stone"),
]


# ---------------------------------------------------------------- the panel behind the artwork
def wall_panel():
    W, H = 520, 560
    out = [
        shade(12, 20, W - 24, H - 24, rx=36, op=0.18),
        rect(12, 12, W - 24, H - 28, mix(CREAM, SAND, 0.3), rx=36),
        rect(36, 36, W - 72, H - 76, "none", rx=24, stroke=False,
             extra=' stroke="%s" stroke-opacity="0.5" stroke-width="6"' % SAND),
        '<rect x="40" y="22" width="%d" height="8" rx="4" fill="%s" fill-opacity="0.5"/>' % (W - 80, WHITE),
    ]
    return svg(W, H, out)


# the plinth the tall pieces stand on, 240 x 120
def plinth():
    out = [
        shade(14, 18, 212, 100, rx=10),
        rect(14, 10, 212, 30, light(SAND, 0.35), rx=10),
        rect(28, 38, 184, 70, mix(CREAM, SAND, 0.5), rx=6),
        rect(18, 100, 204, 16, dark(SAND, 0.1), rx=6),
        '<rect x="40" y="48" width="10" height="50" rx="5" fill="%s" fill-opacity="0.5"/>' % WHITE,
    ]
    return svg(240, 120, out)


# ---------------------------------------------------------------- visitors
# 15 kinds, 130 x 230, feet on the bottom edge. Frames: 0 and 1 (a step
# and a sway), "Happy" (the pleased pose after paying).
SKIN = ["#F6D2B4", "#E8B48E", "#C98E66", "#9E6A48", "#F3C9A6"]
VISITORS = [
    # hair colour, hair style, top, bottom, skin, extra
    (INK, "short", CORAL, DEEP, 0, "none"),
    (mix(SUNNY, CORAL, 0.3), "long", TEAL, SAND, 1, "bag"),
    ("#8A5A3C", "bun", SUNNY, INK, 0, "glasses"),
    (WHITE, "bald", SAND, mix(INK, SAND, 0.4), 4, "cane"),
    (INK, "cap", SKY, DEEP, 2, "none"),
    ("#C2553A", "pony", LEAF, mix(SKY, DEEP, 0.4), 0, "none"),
    ("#5A3A2A", "short", mix(DEEP, "#4B3CA0", 0.6), SAND, 3, "glasses"),
    (SUNNY, "long", CREAM, CORAL, 4, "hat"),
    ("#3A2E2A", "afro", CORAL, SAND, 3, "none"),
    (mix(INK, WHITE, 0.55), "bun", mix(CORAL, CREAM, 0.3), DEEP, 1, "glasses"),
    ("#8A5A3C", "kid", SUNNY, SKY, 0, "balloon"),
    (INK, "pony", mix("#4B3CA0", CREAM, 0.3), INK, 1, "camera"),
    ("#C2553A", "short", TEAL, mix(INK, SAND, 0.4), 2, "hat"),
    (INK, "long", mix(LEAF, TEAL, 0.4), CREAM, 3, "bag"),
    (mix(SUNNY, SAND, 0.4), "kid", CORAL, DEEP, 4, "none"),
]


def visitor_picture(v, frame):
    hair, style, top, bottom, skin_i, extra = v
    skin = SKIN[skin_i]
    kid = style == "kid"
    s = 0.82 if kid else 1.0
    W, H = 130, 230
    out = [ellipse(65, 222, 40, 7, INK, stroke=False, extra=' fill-opacity="0.2"')]
    body = []
    bob = 4 if frame == 1 else 0
    happy = frame == "happy"
    # legs
    if frame == 1:
        body.append(rect(46, 160, 16, 58, bottom, rx=7))
        body.append(rect(70, 156, 16, 60, bottom, rx=7, extra=' transform="rotate(-8 78 160)"'))
    else:
        body.append(rect(46, 158, 16, 60, bottom, rx=7))
        body.append(rect(68, 158, 16, 60, bottom, rx=7))
    body.append(ellipse(52, 218, 13, 7, INK, stroke=False))
    body.append(ellipse(78, 218, 13, 7, INK, stroke=False))
    # arms
    if happy:
        body.append(path("M36 104 L18 62", "none", sw=16))
        body.append(path("M36 104 L18 62", "none", stroke=False, extra=' stroke="%s" stroke-width="9" stroke-linecap="round"' % top))
        body.append(circle(17, 58, 9, skin, sw=3))
        body.append(path("M94 104 L112 62", "none", sw=16))
        body.append(path("M94 104 L112 62", "none", stroke=False, extra=' stroke="%s" stroke-width="9" stroke-linecap="round"' % top))
        body.append(circle(113, 58, 9, skin, sw=3))
    else:
        swing = 6 if frame == 1 else 0
        body.append(rect(24, 100 + bob, 16, 56, top, rx=8, extra=' transform="rotate(%d 32 104)"' % (8 + swing)))
        body.append(rect(90, 100 + bob, 16, 56, top, rx=8, extra=' transform="rotate(%d 98 104)"' % (-8 - swing)))
        body.append(circle(28 - swing, 156 + bob, 8, skin, sw=3))
        body.append(circle(102 + swing, 156 + bob, 8, skin, sw=3))
    # torso
    body.append(rect(32, 94 + bob, 66, 74, top, rx=24))
    body.append('<rect x="42" y="%d" width="46" height="8" rx="4" fill="%s" fill-opacity="0.35"/>' % (100 + bob, WHITE))
    # head
    hy = 60 + bob
    if style == "long":
        # falls behind the head to the shoulders, framing the face
        body.append(rect(27, hy - 30, 76, 62, hair, rx=28))
        body.append(rect(27, hy, 16, 46, hair, rx=8))
        body.append(rect(87, hy, 16, 46, hair, rx=8))
    body.append(circle(65, hy, 32, skin))
    if style in ("short", "long", "kid"):
        body.append(path("M33 %g C33 %g 97 %g 97 %g C90 %g 60 %g 33 %g Z" % (hy - 2, hy - 44, hy - 44, hy - 2, hy - 16, hy - 20, hy - 2), hair))
    elif style == "bun":
        body.append(circle(65, hy - 38, 14, hair))
        body.append(path("M33 %g C33 %g 97 %g 97 %g C80 %g 50 %g 33 %g Z" % (hy - 4, hy - 40, hy - 40, hy - 4, hy - 20, hy - 20, hy - 4), hair))
    elif style == "pony":
        body.append(path("M92 %g C118 %g 112 %g 100 %g" % (hy - 18, hy - 10, hy + 30, hy + 40), "none", sw=14))
        body.append(path("M92 %g C118 %g 112 %g 100 %g" % (hy - 18, hy - 10, hy + 30, hy + 40), "none", stroke=False,
                         extra=' stroke="%s" stroke-width="8" stroke-linecap="round"' % hair))
        body.append(path("M33 %g C33 %g 97 %g 97 %g C86 %g 56 %g 33 %g Z" % (hy - 2, hy - 44, hy - 44, hy - 4, hy - 22, hy - 14, hy - 2), hair))
    elif style == "afro":
        for dx, dy in ((-26, -14), (-14, -30), (6, -36), (24, -26), (30, -8), (-32, 2)):
            body.append(circle(65 + dx, hy + dy, 16, hair, sw=3))
    elif style == "cap":
        body.append(path("M33 %g C33 %g 97 %g 97 %g Z" % (hy - 6, hy - 46, hy - 46, hy - 6), CORAL))
        body.append(path("M90 %g H118 Q120 %g 112 %g H90 Z" % (hy - 10, hy - 4, hy - 2), CORAL, sw=3))
    elif style == "bald":
        body.append(path("M34 %g C30 %g 40 %g 44 %g" % (hy + 4, hy - 10, hy - 20, hy - 22), "none", sw=8,
                         extra=' stroke="%s"' % hair))
        body.append(path("M96 %g C100 %g 90 %g 86 %g" % (hy + 4, hy - 10, hy - 20, hy - 22), "none", sw=8,
                         extra=' stroke="%s"' % hair))
    if extra == "hat":
        body.append(ellipse(65, hy - 26, 46, 9, SUNNY, sw=3))
        body.append(rect(44, hy - 52, 42, 28, SUNNY, rx=12, sw=3))
        body.append(line(46, hy - 30, 84, hy - 30, CORAL, sw=5))
    # face
    if happy:
        body.append(path("M48 %g q6 -7 12 0" % (hy + 2), "none", sw=3))
        body.append(path("M70 %g q6 -7 12 0" % (hy + 2), "none", sw=3))
        body.append(path("M54 %g q11 14 22 0 z" % (hy + 12), CORAL, sw=3))
    else:
        body.append(circle(54, hy + 2, 4, INK, stroke=False))
        body.append(circle(76, hy + 2, 4, INK, stroke=False))
        body.append(path("M57 %g q8 6 16 0" % (hy + 14), "none", sw=3))
    body.append(ellipse(44, hy + 12, 6, 4, CORAL, stroke=False, extra=' fill-opacity="0.45"'))
    body.append(ellipse(86, hy + 12, 6, 4, CORAL, stroke=False, extra=' fill-opacity="0.45"'))
    if extra == "glasses":
        body.append(circle(54, hy + 2, 10, "none", sw=3))
        body.append(circle(76, hy + 2, 10, "none", sw=3))
        body.append(line(64, hy + 2, 66, hy + 2, INK, sw=3))
    if extra == "bag" and not happy:
        body.append(path("M96 %g Q110 %g 104 %g" % (104 + bob, 120 + bob, 140 + bob), "none", sw=3))
        body.append(rect(94, 136 + bob, 28, 26, SUNNY, rx=8, sw=3))
    if extra == "cane" and not happy:
        body.append(path("M108 %g V214" % (150 + bob), "none", sw=6))
        body.append(path("M108 %g q0 -12 -10 -12" % (150 + bob), "none", sw=6))
    if extra == "camera":
        body.append(rect(50, 118 + bob, 30, 22, INK, rx=6, stroke=False))
        body.append(circle(65, 129 + bob, 7, SKY, sw=2))
    if extra == "balloon":
        body.append(line(104, 150 + bob, 118, 40, INK, sw=2))
        body.append(ellipse(118, 26, 12, 16, CORAL, sw=3))
    if happy:
        body.append(path("M112 26 c-4 -8 -14 -4 -10 4 l10 10 l10 -10 c4 -8 -6 -12 -10 -4 z", CORAL, sw=2))
        body.append(path("M16 30 l4 8 l8 0 l-6 6 l2 8 l-8 -4 l-8 4 l2 -8 l-6 -6 l8 0 z", SUNNY, sw=2))
    if kid:
        out.append('<g transform="translate(%g %g) scale(%g)">' % (65 * (1 - s), 222 * (1 - s), s))
        out.extend("  " + b for b in body)
        out.append("</g>")
    else:
        out.extend(body)
    return svg(W, H, out)


def visitor_controller(n):
    pic = "Kya/K%d_" % n
    # each kind keeps its own pace so a crowd never moves in step
    step = 0.28 + 0.02 * (n % 5)
    idle = 1.1 + 0.15 * (n % 4)
    return (
        '{\n'
        '  "parameters": { "Chk": true },\n'
        '  "states": [\n'
        '    { "name": "walk", "when": { "Chk": true }, "loop": true,\n'
        '      "frames": [ { "picture": "%s0", "duration": %.2f },\n'
        '                  { "picture": "%s1", "duration": %.2f },\n'
        '                  { "picture": "%s0", "duration": %.2f },\n'
        '                  { "picture": "%s1", "duration": %.2f } ] },\n'
        '    { "name": "pleased", "loop": false,\n'
        '      "frames": [ { "picture": "%sHappy", "duration": 1 } ] } ]\n'
        '}\n' % (pic, idle, pic, step, pic, step, pic, step, pic))


# ---------------------------------------------------------------- coins
def coin_picture(size, face, rim, mark):
    r = size / 2 - 4
    c = size / 2
    out = [
        circle(c, c + 3, r, INK, stroke=False, extra=' fill-opacity="0.2"'),
        circle(c, c - 1, r, face),
        circle(c, c - 1, r * 0.62, "none", sw=2, extra=' stroke-opacity="0.5"'),
        '<path d="M%g %g A%g %g 0 0 1 %g %g" fill="none" stroke="%s" stroke-opacity="0.6" stroke-width="3" stroke-linecap="round"/>'
        % (c - r * 0.6, c - r * 0.45, r * 0.75, r * 0.75, c + r * 0.1, c - r * 0.8, WHITE),
    ]
    if mark == 1:
        out.append(circle(c, c - 1, r * 0.22, rim, sw=2))
    elif mark == 5:
        out.append(path("M%g %g l%g %g l%g %g l%g %g z" % (c, c - r * 0.45, r * 0.4, r * 0.44, -r * 0.4, r * 0.44, -r * 0.4, -r * 0.44),
                        rim, sw=2))
    else:
        d = "M%g %g" % (c, c - r * 0.5)
        import math
        pts = []
        for i in range(10):
            a = -math.pi / 2 + i * math.pi / 5
            rr = r * (0.5 if i % 2 == 0 else 0.22)
            pts.append("%g %g" % (round(c + rr * math.cos(a), 1), round(c - 1 + rr * math.sin(a), 1)))
        out.append(path("M" + " L".join(pts) + " Z", rim, sw=2))
    return svg(size, size, out)


def write(root, rel, text):
    p = os.path.join(root, rel)
    os.makedirs(os.path.dirname(p), exist_ok=True)
    with open(p, "w", newline="\n") as f:
        f.write(text)


def main(root):
    for i, f in enumerate(FRAMES):
        write(root, "Bihin/Gaku/Gaku_%d.svg" % i, frame_picture(*f))
    for i, l in enumerate(LAMPS):
        write(root, "Bihin/Light/Denki_%d.svg" % i, lamp_picture(*l))
    for i, p in enumerate(POLES):
        write(root, "Bihin/Poru/Poru_%d.svg" % i, pole_picture(*p))
    for i, b in enumerate(BENCHES):
        write(root, "Bihin/Isu/Isu_%d.svg" % i, bench_picture(*b))
    for i in range(3):
        write(root, "Bihin/Ueki/Ueki_%d.svg" % i, plant_picture(i))
    for i, w in enumerate(WALLS):
        write(root, "Bihin/Kabe/Kabe_%d.svg" % i, wall_picture(*w))
    for i, f in enumerate(FLOORS):
        write(root, "Bihin/Yuka/Yuka_%d.svg" % i, floor_picture(*f))
    write(root, "Bihin/Haikei.svg", wall_panel())
    write(root, "Bihin/Daiza.svg", plinth())
    for n, v in enumerate(VISITORS, start=1):
        write(root, "Kya/K%d_0.svg" % n, visitor_picture(v, 0))
        write(root, "Kya/K%d_1.svg" % n, visitor_picture(v, 1))
        write(root, "Kya/K%d_Happy.svg" % n, visitor_picture(v, "happy"))
        write(root, "Animator/Kya/K%d.json" % n, visitor_controller(n))
    write(root, "Coin/Coin_1.svg", coin_picture(44, mix(SUNNY, SAND, 0.5), SAND, 1))
    write(root, "Coin/Coin_5.svg", coin_picture(52, SUNNY, mix(SUNNY, CORAL, 0.4), 5))
    write(root, "Coin/Coin_50.svg", coin_picture(62, mix(SUNNY, CORAL, 0.25), CORAL, 50))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "assets")
