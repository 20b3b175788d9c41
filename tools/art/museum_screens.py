#!/usr/bin/env python3
"""Writes the museum screens' pictures as SVG: the shop cards, category icons,
cells, price box, overlay and selection frame, the ten decorations, the menu,
the ad button and bubbles, and the director with his animator controller.

Run from the repository root after tools/art/museum_room.py (the shop cards
wrap its furnishing pictures):
    python3 tools/art/museum_screens.py assets
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from museum_room import (CORAL, CREAM, DEEP, INK, LEAF, SAND, SKY, SUNNY, TEAL, WHITE, circle, dark, ellipse,  # noqa: E402
                         light, line, mix, path, rect, shade, svg, write)


def inner(svg_text):
    """The body and size of a picture written by svg()."""
    m = re.match(r'<svg[^>]*width="(\d+)" height="(\d+)"[^>]*>\n(.*)</svg>\n$', svg_text, re.S)
    return int(m.group(1)), int(m.group(2)), m.group(3)


def card(body_svg, back=CREAM, pad=14):
    """A 240 x 192 shop card with the picture fitted in the middle."""
    w, h, body = inner(body_svg)
    W, H = 240, 192
    s = min((W - 2 * pad) / w, (H - 2 * pad) / h)
    tx, ty = (W - w * s) / 2, (H - h * s) / 2
    out = [
        rect(4, 4, W - 8, H - 8, back, rx=14, stroke=False),
        '<g transform="translate(%.1f %.1f) scale(%.4f)">' % (tx, ty, s),
        body.rstrip("\n"),
        "</g>",
    ]
    return svg(W, H, out)


def read(root, rel):
    with open(os.path.join(root, rel)) as f:
        return f.read()


# ---------------------------------------------------------------- decorations, 200 x 200 each
def kazari(n):
    out = [ellipse(100, 186, 62, 9, INK, stroke=False, extra=' fill-opacity="0.2"')]
    if n == 0:  # a bust on a short column
        out += [rect(66, 130, 68, 54, SAND, rx=6), rect(58, 122, 84, 14, light(SAND), rx=6),
                path("M60 122 C60 96 78 88 100 88 C122 88 140 96 140 122 Z", mix(CREAM, SKY, 0.2)),
                circle(100, 62, 28, mix(CREAM, SKY, 0.2)), path("M78 50 C84 30 116 30 122 50", "none", sw=4),
                path("M90 66 q4 3 8 0 M104 66 q4 3 8 0", "none", sw=3)]
    elif n == 1:  # a globe on its stand
        out += [path("M70 184 H130 L118 168 H82 Z", SAND), line(100, 168, 100, 146, INK, sw=6),
                circle(100, 90, 56, SKY), path("M66 70 C84 60 92 86 78 100 C70 110 60 96 66 70 Z", LEAF, sw=3),
                path("M112 58 C136 60 150 86 132 96 C118 104 120 76 112 58 Z", LEAF, sw=3),
                path("M44 90 A56 56 0 0 0 156 90", "none", sw=4, extra=' stroke-opacity="0.4"'),
                path("M100 30 A64 64 0 0 1 100 154", "none", sw=6, extra=' stroke="%s"' % SUNNY)]
    elif n == 2:  # a grandfather clock
        out += [rect(66, 20, 68, 164, mix(INK, SAND, 0.45), rx=12), circle(100, 62, 26, CREAM),
                line(100, 62, 100, 46, INK, sw=4), line(100, 62, 112, 68, INK, sw=4),
                rect(84, 100, 32, 70, dark(SAND, 0.2), rx=10), circle(100, 150, 10, SUNNY, sw=3),
                line(100, 108, 100, 142, INK, sw=3)]
    elif n == 3:  # a fishbowl
        out += [rect(62, 168, 76, 16, SAND, rx=6), circle(100, 108, 62, light(SKY, 0.3)),
                path("M48 100 H152", "none", sw=3, extra=' stroke-opacity="0.5"'),
                path("M86 124 c10 -12 30 -12 36 0 c-6 12 -26 12 -36 0 z", CORAL, sw=3),
                path("M86 124 l-12 -8 v16 z", CORAL, sw=3), circle(114, 120, 3, INK, stroke=False),
                path("M66 160 q6 -18 0 -30 M134 160 q-6 -16 2 -26", "none", sw=5, extra=' stroke="%s"' % LEAF),
                circle(124, 84, 5, WHITE, sw=2), circle(132, 70, 4, WHITE, sw=2)]
    elif n == 4:  # a trophy cup
        out += [rect(70, 164, 60, 20, mix(INK, SAND, 0.45), rx=6), rect(88, 136, 24, 30, SUNNY, rx=4),
                path("M62 40 H138 C138 100 120 132 100 134 C80 132 62 100 62 40 Z", SUNNY),
                path("M62 52 C36 52 40 92 70 92 M138 52 C164 52 160 92 130 92", "none", sw=8),
                path("M100 62 l8 16 h17 l-14 10 l5 17 l-16 -10 l-16 10 l5 -17 l-14 -10 h17 z", CREAM, sw=2)]
    elif n == 5:  # a teddy bear
        c = mix(SAND, CORAL, 0.35)
        out += [circle(64, 50, 18, c), circle(136, 50, 18, c), ellipse(100, 140, 50, 46, c),
                circle(100, 78, 40, c), ellipse(100, 92, 18, 13, light(c)), circle(86, 72, 5, INK, stroke=False),
                circle(114, 72, 5, INK, stroke=False), ellipse(100, 88, 7, 5, INK, stroke=False),
                ellipse(100, 148, 26, 24, light(c), stroke=False), path("M84 118 l16 10 l16 -10", CORAL, sw=3)]
    elif n == 6:  # a gramophone
        out += [rect(54, 132, 92, 50, mix(INK, SAND, 0.45), rx=8), ellipse(100, 132, 46, 8, dark(SAND, 0.3)),
                path("M112 128 C112 96 120 80 132 64", "none", sw=8),
                path("M118 74 L176 20 C186 44 178 70 160 88 Z", SUNNY),
                path("M130 64 L170 34", "none", sw=3, extra=' stroke-opacity="0.4"'),
                circle(78, 156, 6, SUNNY, sw=2)]
    elif n == 7:  # a paper lantern
        out += [line(100, 14, 100, 34, INK, sw=4), rect(78, 30, 44, 14, INK, rx=4, stroke=False),
                ellipse(100, 100, 56, 64, CORAL), path("M52 80 H148 M48 104 H152 M54 128 H146", "none", sw=3,
                                                          extra=' stroke-opacity="0.5"'),
                rect(80, 156, 40, 14, INK, rx=4, stroke=False), line(100, 170, 100, 184, SUNNY, sw=5),
                ellipse(82, 86, 10, 16, WHITE, stroke=False, extra=' fill-opacity="0.3"')]
    elif n == 8:  # a ship model on a stand
        out += [rect(64, 166, 72, 16, SAND, rx=6), line(84, 150, 84, 168, INK, sw=5),
                line(116, 150, 116, 168, INK, sw=5),
                path("M30 128 H170 L150 156 H50 Z", mix(INK, SAND, 0.45)), line(100, 30, 100, 128, INK, sw=5),
                path("M104 40 L150 104 H104 Z", CREAM), path("M96 52 L56 110 H96 Z", CREAM),
                path("M100 30 l24 8 l-24 8 z", CORAL, sw=3)]
    else:  # a crystal ball
        out += [path("M62 184 H138 L126 150 H74 Z", mix(DEEP, INK, 0.3)), circle(100, 96, 58, light(SKY, 0.4)),
                circle(100, 96, 36, mix(SKY, "#B58CE0", 0.5), stroke=False, extra=' fill-opacity="0.5"'),
                path("M74 70 C82 56 98 52 110 56", "none", stroke=False,
                     extra=' stroke="%s" stroke-width="8" stroke-opacity="0.7" stroke-linecap="round"' % WHITE),
                path("M120 106 l4 9 l9 1 l-7 6 l2 9 l-8 -5 l-8 5 l2 -9 l-7 -6 l9 -1 z", SUNNY, sw=2)]
    return svg(200, 200, out)


# ---------------------------------------------------------------- cells and windows
def cell():
    W, H = 184, 200
    return svg(W, H, [shade(6, 12, W - 12, H - 16, rx=22), rect(6, 6, W - 12, H - 16, CREAM, rx=22),
                      rect(16, 14, W - 32, 8, WHITE, rx=4, stroke=False, extra=' fill-opacity="0.5"')])


def price():
    W, H = 150, 44
    return svg(W, H, [shade(4, 8, W - 8, H - 10, rx=17), rect(4, 4, W - 8, H - 10, WHITE, rx=17),
                      circle(22, 19, 13, SUNNY, sw=3), circle(22, 19, 6, "none", sw=2, extra=' stroke-opacity="0.5"')])


def no_open():
    W, H = 164, 180
    return svg(W, H, [rect(2, 2, W - 4, H - 4, INK, rx=18, stroke=False, extra=' fill-opacity="0.22"'),
                      rect(118, 14, 32, 26, SAND, rx=6, sw=3), path("M124 16 v-6 a10 10 0 0 1 20 0 v6", "none", sw=4),
                      circle(134, 27, 3, INK, stroke=False)])


def waku():
    W, H = 184, 200
    return svg(W, H, [rect(6, 6, W - 12, H - 16, "none", rx=22, stroke=False,
                           extra=' stroke="%s" stroke-width="8"' % TEAL),
                      circle(W - 24, 24, 18, TEAL, sw=3), path("M%d 24 l6 7 l12 -13" % (W - 34), "none", sw=5,
                                                               extra=' stroke="%s"' % WHITE)])


def cat_button():
    return svg(96, 96, [shade(4, 10, 88, 82, rx=20), rect(4, 4, 88, 82, WHITE, rx=20),
                        rect(14, 10, 68, 10, SAND, rx=5, stroke=False, extra=' fill-opacity="0.6"')],
               "Nine-slice: left 20, bottom 24, right 20, top 20.")


def icon_frame():
    return svg(120, 100, [rect(8, 8, 104, 84, SUNNY, rx=6), rect(24, 24, 72, 52, SKY, rx=2),
                          path("M24 76 L52 46 L70 64 L80 54 L96 76 Z", LEAF, sw=3), circle(80, 38, 7, CREAM, sw=2)])


def icon_wall():
    out = [rect(8, 8, 104, 84, mix(CORAL, CREAM, 0.55), rx=10)]
    for x in (26, 50, 74, 98):
        out.append(line(x, 14, x, 60, CREAM, sw=8))
    out += [rect(8, 62, 104, 30, dark(mix(CORAL, CREAM, 0.55), 0.12), rx=10), line(8, 62, 112, 62, INK, sw=4)]
    return svg(120, 100, out)


def icon_floor():
    out = [path("M20 30 H100 L116 90 H4 Z", SAND)]
    for x in (40, 60, 80):
        out.append(line(x, 30, x + (x - 60) * 0.4, 90, dark(SAND, 0.3), sw=3))
    out += [line(12, 60, 108, 60, dark(SAND, 0.3), sw=3)]
    return svg(120, 100, out)


def icon_easel():
    wood = mix(INK, SAND, 0.3)
    out = []
    for x1, y1, x2, y2 in ((60, 12, 60, 92), (46, 20, 28, 92), (74, 20, 92, 92)):
        out += [line(x1, y1, x2, y2, INK, sw=12), line(x1, y1, x2, y2, wood if x1 != 60 else dark(wood, 0.2), sw=4)]
    canvas = (26, 16, 68, 50)
    out += ['<clipPath id="canvas"><rect x="%d" y="%d" width="%d" height="%d" rx="4"/></clipPath>' % canvas,
            rect(*canvas, light(SKY, 0.4), rx=4, stroke=False),
            '<g clip-path="url(#canvas)">',
            circle(60, 46, 13, SUNNY, sw=3),
            path("M20 52 C32 44 40 58 52 50 C64 42 72 58 84 50 C92 45 98 48 104 50 V72 H20 Z", TEAL, sw=3),
            "</g>",
            rect(*canvas, "none", rx=4), rect(18, 64, 84, 9, wood, rx=4)]
    return svg(120, 100, out)


def icon_lamp():
    glow = SUNNY
    rays = []
    for x1, y1, x2, y2 in ((44, 78, 38, 88), (64, 84, 64, 94), (84, 78, 90, 88)):
        rays += [line(x1, y1, x2, y2, INK, sw=8), line(x1, y1, x2, y2, glow, sw=4)]
    return svg(120, 100, [
        '<circle cx="64" cy="58" r="30" fill="%s" fill-opacity="0.35"/>' % glow,
        rect(8, 24, 18, 40, SAND, rx=6), path("M24 44 C40 44 46 34 58 34", "none", sw=6),
        path("M46 10 H82 L96 46 H32 Z", CORAL),
        '<path d="M50 16 H78" stroke="%s" stroke-opacity="0.4" stroke-width="5" stroke-linecap="round"/>' % WHITE,
        circle(64, 58, 12, light(glow, 0.5), sw=3),
        '<circle cx="60" cy="54" r="4" fill="%s" fill-opacity="0.8"/>' % WHITE] + rays)


def icon_rope():
    rope = "M26 36 C42 74 78 74 94 36"
    out = [path(rope, "none", sw=14), path(rope, "none", stroke=False,
                                            extra=' stroke="%s" stroke-width="6" stroke-linecap="round"' % CORAL)]
    for x in (24, 96):
        out += [ellipse(x, 88, 17, 6, dark(SUNNY, 0.2)), rect(x - 6, 28, 12, 58, SUNNY, rx=5),
                '<rect x="%d" y="34" width="3" height="46" rx="1.5" fill="%s" fill-opacity="0.5"/>' % (x - 3, WHITE),
                circle(x, 22, 10, SUNNY)]
    return svg(120, 100, out)


def icon_bench():
    wood = mix(INK, SAND, 0.45)
    out = [rect(22, 60, 12, 30, wood, rx=4), rect(86, 60, 12, 30, wood, rx=4),
           rect(12, 50, 96, 14, light(wood, 0.3), rx=6), rect(8, 26, 104, 28, TEAL, rx=12),
           '<rect x="18" y="31" width="84" height="5" rx="2.5" fill="%s" fill-opacity="0.35"/>' % WHITE]
    for x in (34, 60, 86):
        out.append(circle(x, 42, 3, dark(TEAL, 0.3), sw=2))
    return svg(120, 100, out)


def icon_plant(side):
    """A potted plant on the side of the floor where it stands, an arrow pointing that way."""
    out = [rect(6, 84, 108, 10, SAND, rx=5),
           path("M34 54 C14 50 6 36 8 24 C22 28 30 40 34 54 Z", mix(LEAF, SUNNY, 0.2)),
           path("M34 54 C54 50 62 36 60 24 C46 28 38 40 34 54 Z", mix(LEAF, SUNNY, 0.2)),
           path("M34 54 C24 38 26 18 36 6 C46 20 44 40 34 54 Z", mix(LEAF, TEAL, 0.3)),
           path("M16 58 H52 L47 88 H21 Z", CORAL), rect(10, 50, 48, 12, dark(CORAL, 0.15), rx=5),
           path("M68 46 L88 28 V38 H108 V54 H88 V64 Z", TEAL)]
    if side == "R":
        out = ['<g transform="matrix(-1 0 0 1 120 0)">'] + out + ["</g>"]
    return svg(120, 100, out)


def icon_vase():
    body = "M50 20 C32 28 30 48 40 58 H80 C90 48 88 28 70 20 Z"
    return svg(120, 100, [
        '<clipPath id="vase"><path d="%s"/></clipPath>' % body,
        rect(36, 68, 48, 24, SAND, rx=4), rect(28, 58, 64, 12, light(SAND, 0.4), rx=5),
        path(body, SKY, stroke=False),
        '<rect x="20" y="34" width="80" height="8" fill="%s" clip-path="url(#vase)"/>' % CORAL,
        '<path d="M44 30 C38 36 38 44 42 50" fill="none" stroke="%s" stroke-opacity="0.5" stroke-width="4" '
        'stroke-linecap="round"/>' % WHITE,
        path(body, "none"), rect(46, 10, 28, 10, light(SKY, 0.4), rx=4)])


# ---------------------------------------------------------------- menu
def menu_bar():
    W, H = 640, 128
    return svg(W, H, [rect(-10, 10, W + 20, H + 10, DEEP, rx=30),
                      rect(10, 20, W - 20, 8, WHITE, rx=4, stroke=False, extra=' fill-opacity="0.25"')],
               "Nine-slice: left 40, bottom 20, right 40, top 30.")


def menu_button():
    return svg(140, 108, [rect(6, 6, 128, 96, CREAM, rx=20, stroke=False, extra=' fill-opacity="0.0"')])


def menu_mark():
    W, H = 146, 112
    return svg(W, H, [shade(6, 10, W - 12, H - 12, rx=24), rect(6, 4, W - 12, H - 12, SUNNY, rx=24),
                      rect(20, 12, W - 40, 8, WHITE, rx=4, stroke=False, extra=' fill-opacity="0.4"')])


def menu_icon(n):
    W, H = 72, 64
    if n == 0:  # brush over a palette
        out = [ellipse(32, 38, 28, 22, SAND), circle(20, 32, 5, CORAL, sw=2), circle(32, 24, 5, SKY, sw=2),
               circle(44, 30, 5, LEAF, sw=2), circle(26, 46, 6, CREAM, sw=2),
               path("M46 56 L66 10", "none", sw=8), path("M46 56 L66 10", "none", stroke=False,
                                                           extra=' stroke="%s" stroke-width="3"' % SUNNY),
               path("M40 62 l6 -8 l6 3 z", CORAL, sw=2)]
    elif n == 1:  # the museum building
        out = [path("M6 24 L36 6 L66 24 Z", CORAL), rect(10, 24, 52, 6, CREAM, sw=3)]
        for x in (16, 30, 44):
            out.append(rect(x, 30, 10, 24, CREAM, rx=2, sw=3))
        out.append(rect(6, 54, 60, 8, SAND, rx=3, sw=3))
    elif n == 2:  # a little sofa
        out = [rect(10, 18, 52, 26, TEAL, rx=10), rect(4, 30, 16, 22, TEAL, rx=7), rect(52, 30, 16, 22, TEAL, rx=7),
               rect(16, 36, 40, 16, light(TEAL), rx=6), line(14, 52, 14, 60, INK, sw=4), line(58, 52, 58, 60, INK, sw=4)]
    else:  # the office door with its sign
        out = [rect(16, 4, 40, 58, mix(INK, SAND, 0.45), rx=6), rect(22, 10, 28, 20, light(SAND), rx=3, sw=3),
               rect(22, 34, 28, 22, light(SAND), rx=3, sw=3), circle(48, 36, 3, SUNNY, sw=2),
               rect(4, 56, 64, 6, SAND, rx=3, sw=3)]
    return svg(W, H, out)


# ---------------------------------------------------------------- the rush
def ad_button():
    W, H = 120, 120
    return svg(W, H, [circle(60, 65, 52, INK, stroke=False, extra=' fill-opacity="0.2"'),
                      circle(60, 58, 52, CORAL),
                      path("M30 40 C40 28 56 22 70 24", "none", stroke=False,
                           extra=' stroke="%s" stroke-opacity="0.35" stroke-width="6" stroke-linecap="round"' % WHITE),
                      # a megaphone
                      path("M36 40 L70 24 V66 L36 50 Z", SUNNY, sw=4), rect(28, 38, 12, 14, CREAM, rx=3, sw=3),
                      path("M78 34 q8 11 0 22", "none", sw=4, extra=' stroke="%s"' % CREAM),
                      path("M86 28 q13 17 0 34", "none", sw=4, extra=' stroke="%s"' % CREAM),
                      rect(22, 74, 76, 26, INK, rx=13, stroke=False, extra=' fill-opacity="0.35"')])


def bubble(kind):
    W, H = 104, 78
    body = path("M10 10 H94 Q100 10 100 16 V52 Q100 58 94 58 H68 L76 74 L52 58 H10 Q4 58 4 52 V16 Q4 10 10 10 Z",
                SUNNY if kind == "ok" else CREAM)
    out = [path("M10 16 H94 Q100 16 100 22 V58 Q100 64 94 64 H68 L76 78 L52 64 H10 Q4 64 4 58 V22 Q4 16 10 16 Z",
                INK, stroke=False, extra=' fill-opacity="0.2"'), body]
    if kind == "ok":
        out += [circle(52, 34, 16, CORAL, sw=3), path("M47 26 L61 34 L47 42 Z", CREAM, sw=2),
                path("M20 24 l3 7 l7 1 l-5 5 l1 7 l-6 -3 l-6 3 l1 -7 l-5 -5 l7 -1 z", CREAM, sw=2),
                path("M84 22 l2 5 l5 1 l-4 3 l1 5 l-4 -2 l-4 2 l1 -5 l-4 -3 l5 -1 z", CREAM, sw=2)]
    else:
        out += [circle(52, 34, 17, WHITE, sw=3), line(52, 34, 52, 24, INK, sw=4), line(52, 34, 60, 38, INK, sw=4),
                circle(24, 34, 4, SAND, stroke=False), circle(80, 34, 4, SAND, stroke=False)]
    return svg(W, H, out)


def confetti():
    return svg(24, 24, [rect(4, 6, 16, 12, SUNNY, rx=3, sw=2, extra=' transform="rotate(20 12 12)"')])


# ---------------------------------------------------------------- the director
# His pictures (Kantyou/*.svg) come from tools/story_art/make_stage_art.py, so
# the room shows the same man as the story; his animator lives here.
def director_controller():
    def state(name, value, frames, loop=True):
        fr = ",\n                  ".join('{ "picture": "Kantyou/%s", "duration": %s }' % f for f in frames)
        return ('    { "name": "%s", "when": { "Ugoki": %d }, "loop": %s,\n      "frames": [ %s ] }'
                % (name, value, "true" if loop else "false", fr))
    states = [
        state("walk_back", 2, [("Walk_0", "0.25"), ("Walk_1", "0.25")]),
        state("walk_in", 3, [("Walk_0", "0.25"), ("Walk_1", "0.25")]),
        state("idle_a", 12, [("Stand", "1.2"), ("Stand_1", "0.6")]),
        state("idle_b", 13, [("Point", "1.6"), ("Stand", "0.4")]),
        state("rush", 20, [("Rush_0", "0.3"), ("Rush_1", "0.3")]),
    ]
    return ('{\n  "parameters": { "Ugoki": 0 },\n  "states": [\n' + ",\n".join(states) +
            ',\n    { "name": "start", "frames": [ { "picture": "Kantyou/Stand", "duration": 1 } ] } ]\n}\n')


def main(root):
    for i in range(6):
        write(root, "Moyougae/Light/%d.svg" % i, card(read(root, "Bihin/Light/Denki_%d.svg" % i)))
    for i in range(3):
        write(root, "Moyougae/Porl/%d.svg" % i, card(read(root, "Bihin/Poru/Poru_%d.svg" % i)))
        write(root, "Moyougae/Ueki/%d.svg" % i, card(read(root, "Bihin/Ueki/Ueki_%d.svg" % i)))
    for i in range(15):
        write(root, "Moyougae/Isu/%d.svg" % i, card(read(root, "Bihin/Isu/Isu_%d.svg" % i)))
    for i in range(10):
        write(root, "Moyougae/Kazari/%d.svg" % i, card(kazari(i)))
    write(root, "Moyougae/Cell.svg", cell())
    write(root, "Moyougae/Price.svg", price())
    write(root, "Moyougae/No_Open.svg", no_open())
    write(root, "Moyougae/Waku.svg", waku())
    write(root, "Moyougae/Cat_Btn.svg", cat_button())
    write(root, "Moyougae/Icon_Bijyutu.svg", icon_easel())
    write(root, "Moyougae/Icon_Gaku.svg", icon_frame())
    write(root, "Moyougae/Icon_Kabe.svg", icon_wall())
    write(root, "Moyougae/Icon_Yuka.svg", icon_floor())
    write(root, "Moyougae/Icon_Light.svg", icon_lamp())
    write(root, "Moyougae/Icon_Porl.svg", icon_rope())
    write(root, "Moyougae/Icon_Isu.svg", icon_bench())
    write(root, "Moyougae/Icon_Ueki_L.svg", icon_plant("L"))
    write(root, "Moyougae/Icon_Ueki_R.svg", icon_plant("R"))
    write(root, "Moyougae/Icon_Kazari.svg", icon_vase())
    write(root, "Menu/Bar.svg", menu_bar())
    write(root, "Menu/Btn.svg", menu_button())
    write(root, "Menu/Mark.svg", menu_mark())
    for i in range(4):
        write(root, "Menu/Icon_%d.svg" % i, menu_icon(i))
    write(root, "Ad/Btn_Ad.svg", ad_button())
    write(root, "Ad/Hukidashi_Ok.svg", bubble("ok"))
    write(root, "Ad/Hukidashi_Wait.svg", bubble("wait"))
    write(root, "Ad/Confetti.svg", confetti())
    write(root, "Animator/Kantyou.json", director_controller())


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "assets")
