#!/usr/bin/env python3
"""Letters each sample game's name onto its pictures for the stand-in server.

The server's banners and recommendation pictures are adverts for other games,
so each carries its game's name. A picture holds no <text> (the server's
pictures are plain SVG rendered to PNG), so the names are drawn with a small
chunky stroke alphabet of our own: cream letters with the ink outline.

    python3 tools/art/server_art.py server/art
    for n in banner_0 banner_1; do build/svg_to_png server/art/$n.svg server/files/52/ad_big/${n}.png; done
    for n in puzzle_garden harbour_chef star_post; do
        build/svg_to_png server/art/$n.svg server/files/ads/items/$n.png; done

(build/svg_to_png: see tools/svg_to_png.cpp). The block between the
"name" comments of each SVG is rewritten; the rest is hand-drawn.
"""
import os
import re
import sys

INK = "#4A3B35"
CREAM = "#FFF6E5"

# Glyphs on a 10 x 14 grid (y down); I is narrower. Paths use M, L, Q and Z.
GLYPHS = {
    "A": (10, "M0,14 L5,0 L10,14 M2,9 L8,9"),
    "B": (10, "M0,14 L0,0 L6,0 Q10,0 10,3.5 Q10,7 6,7 L0,7 M6,7 Q10,7 10,10.5 Q10,14 6,14 L0,14"),
    "C": (10, "M10,2 Q8,0 5,0 Q0,0 0,7 Q0,14 5,14 Q8,14 10,12"),
    "D": (10, "M0,0 L0,14 L4,14 Q10,14 10,7 Q10,0 4,0 Z"),
    "E": (9, "M9,0 L0,0 L0,14 L9,14 M0,7 L7,7"),
    "F": (9, "M9,0 L0,0 L0,14 M0,7 L7,7"),
    "G": (10, "M10,2 Q8,0 5,0 Q0,0 0,7 Q0,14 5,14 Q10,14 10,8 L6,8"),
    "H": (10, "M0,0 L0,14 M10,0 L10,14 M0,7 L10,7"),
    "I": (6, "M3,0 L3,14 M0,0 L6,0 M0,14 L6,14"),
    "L": (9, "M0,0 L0,14 L9,14"),
    "N": (10, "M0,14 L0,0 L10,14 L10,0"),
    "O": (10, "M5,0 Q0,0 0,7 Q0,14 5,14 Q10,14 10,7 Q10,0 5,0 Z"),
    "P": (10, "M0,14 L0,0 L6,0 Q10,0 10,3.5 Q10,7 6,7 L0,7"),
    "R": (10, "M0,14 L0,0 L6,0 Q10,0 10,3.5 Q10,7 6,7 L0,7 M5,7 L10,14"),
    "S": (10, "M10,2 Q8,0 5,0 Q0,0 0,3.5 Q0,7 5,7 Q10,7 10,10.5 Q10,14 5,14 Q2,14 0,12"),
    "T": (10, "M0,0 L10,0 M5,0 L5,14"),
    "U": (10, "M0,0 L0,9 Q0,14 5,14 Q10,14 10,9 L10,0"),
    "Y": (10, "M0,0 L5,7 L10,0 M5,7 L5,14"),
    "Z": (10, "M0,0 L10,0 L0,14 L10,14"),
}
GAP, SPACE = 4.5, 6


def width(text):
    w = 0
    for i, ch in enumerate(text):
        w += SPACE if ch == " " else GLYPHS[ch][0]
        if i + 1 < len(text):
            w += GAP
    return w


def lettering(text, x, y, height, center=False):
    """The name as SVG: x is the left edge, or the middle with `center`."""
    k = height / 14
    if center:
        x -= width(text) * k / 2
    paths, pen = [], 0.0
    for ch in text:
        if ch != " ":
            w, d = GLYPHS[ch]
            moved = re.sub(r"(-?[\d.]+),(-?[\d.]+)", lambda m: f"{float(m.group(1)) + pen:g},{m.group(2)}", d)
            paths.append(moved)
            pen += w + GAP
        else:
            pen += SPACE + GAP
    d = " ".join(paths)
    g = f'<g transform="translate({x:.1f},{y:.1f}) scale({k:.3f})" fill="none" stroke-linecap="round" stroke-linejoin="round">'
    return (f'  <!-- name -->\n  {g}\n'
            f'    <path d="{d}" stroke="{INK}" stroke-width="{3.4 + 8 / k:.2f}" opacity="0.2" transform="translate(0,{6 / k:.2f})"/>\n'
            f'    <path d="{d}" stroke="{INK}" stroke-width="{3.4 + 8 / k:.2f}"/>\n'
            f'    <path d="{d}" stroke="{CREAM}" stroke-width="3.4"/>\n'
            f'  </g>\n  <!-- /name -->\n')


# picture: (name, x, y of the letters' top, letter height, centred)
NAMES = {
    "banner_0": ("LITTLE GARDEN", 34, 26, 30, False),
    "banner_1": ("TEA HOUSE", 320, 180, 34, True),
    "puzzle_garden": ("PUZZLE GARDEN", 400, 316, 50, True),
    "harbour_chef": ("HARBOUR CHEF", 44, 46, 46, False),
    "star_post": ("STAR POST", 400, 318, 50, True),
}


def main(folder):
    for stem, (text, x, y, h, center) in NAMES.items():
        path = os.path.join(folder, stem + ".svg")
        svg = open(path).read()
        svg = re.sub(r"  <!-- name -->\n.*?  <!-- /name -->\n", "", svg, flags=re.S)
        svg = svg.replace("</svg>", lettering(text, x, y, h, center) + "</svg>")
        with open(path, "w") as f:
            f.write(svg)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "server/art")
