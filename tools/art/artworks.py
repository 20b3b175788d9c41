#!/usr/bin/env python3
"""Derives every artwork picture the round needs from the hand-drawn clean
pictures and the artwork data files, and draws the round's effect pictures.

    python3 tools/art/artworks.py            (from the repository root)

Reads   assets/Bijyutuhin/Bijyutu_<n>.json        (spots with a "kind")
        assets/Bijyutuhin/Picture/Bijyutu_<n>.svg  (the clean picture)
Writes  the data files back with every picture path filled in,
        assets/Bijyutuhin/Damage/Bijyutu_<n>_<nam>.svg   damage on a spot
        assets/Bijyutuhin/Repair/Bijyutu_<n>_<nam>.svg   repaired piece (special spots)
        assets/Bijyutuhin/Picture/Bijyutu_<n>_Base.svg   damaged base (members)
        assets/Moyougae/Bijyutu/<n>.svg                   shop card
        assets/Ohter/*.svg, assets/Animator/Ohter/*.json  effects and marks

Deterministic: the same inputs give the same bytes. Kinds of damage:
stain, crack, chip, mould, soot, scribble, faded, wrong, hole. On a special
spot the kind is painted into the damaged base and the spot's own sprite is a
ring of cracks and dust around it; the repaired piece is the clean picture cut
to the spot.
"""
import json
import math
import os
import random
import re
import sys
import xml.etree.ElementTree as ET

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
PPU = 100  # sprite pixels per world unit

INK = "#4A3B35"
CREAM = "#FFF6E5"


def read_special_spots():
    """The members' special spots, from their one home in the game's artwork data."""
    path = os.path.join(ROOT, "restoration", "artwork_data.cpp")
    with open(path, encoding="utf-8") as fh:
        src = fh.read()
    found = re.findall(r'\{"(Bijyutu_\w+)", \{([0-9, ]*)\}\}', src)
    if not found:
        sys.exit("no member table in " + path)
    return {name: [int(n) for n in nams.split(",") if n.strip()] for name, nams in found}


SPECIAL = read_special_spots()


def f(v):
    """Short decimal for SVG numbers."""
    s = ("%.1f" % v).rstrip("0").rstrip(".")
    return "0" if s == "-0" else s


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as fh:
        fh.write(text)


def svg(w, h, inner):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="0 0 %s %s">\n%s\n</svg>\n'
            % (f(w), f(h), f(w), f(h), inner.strip("\n")))


def blob(rng, cx, cy, r, points=9, wobble=0.28):
    """A closed, rounded irregular shape around (cx, cy)."""
    pts = []
    for i in range(points):
        a = 2 * math.pi * i / points + rng.uniform(-0.15, 0.15)
        rr = r * (1 - wobble + rng.uniform(0, 2 * wobble))
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    # Smooth closed curve through the points (midpoint quadratic splines).
    d = []
    n = len(pts)
    mid = lambda p, q: ((p[0] + q[0]) / 2, (p[1] + q[1]) / 2)
    start = mid(pts[-1], pts[0])
    d.append("M%s %s" % (f(start[0]), f(start[1])))
    for i in range(n):
        p = pts[i]
        m = mid(p, pts[(i + 1) % n])
        d.append("Q%s %s %s %s" % (f(p[0]), f(p[1]), f(m[0]), f(m[1])))
    return " ".join(d) + "Z"


def jag(rng, x0, y0, x1, y1, steps, spread):
    pts = [(x0, y0)]
    for i in range(1, steps):
        t = i / steps
        nx, ny = -(y1 - y0), (x1 - x0)
        ln = math.hypot(nx, ny) or 1
        o = rng.uniform(-spread, spread)
        pts.append((x0 + (x1 - x0) * t + nx / ln * o, y0 + (y1 - y0) * t + ny / ln * o))
    pts.append((x1, y1))
    return pts


def polyline(pts):
    return "M" + " L".join("%s %s" % (f(x), f(y)) for x, y in pts)


# ---------------------------------------------------------------------------
# Damage overlays. Each returns (defs, body) drawn in a box w x h whose centre
# is the spot; `uid` keeps ids unique where several land in one file.

def dmg_stain(rng, w, h, uid):
    r = min(w, h) / 2
    cx, cy = w / 2, h / 2
    main = blob(rng, cx, cy, r * 0.72, 10, 0.22)
    drop = blob(rng, cx + r * rng.uniform(-0.5, 0.5), cy + r * 0.45, r * 0.2, 7, 0.2)
    defs = ('<filter id="%s-soft" x="-20%%" y="-20%%" width="140%%" height="140%%">'
            '<feGaussianBlur stdDeviation="%s"/></filter>' % (uid, f(max(1.2, r * 0.05))))
    body = ('<g filter="url(#%s-soft)">'
            '<path d="%s" fill="#9A6A35" opacity="0.55"/>'
            '<path d="%s" fill="none" stroke="#6B4220" stroke-width="%s" opacity="0.55"/>'
            '<path d="%s" fill="#7A4E25" opacity="0.6"/></g>'
            % (uid, main, main, f(max(2, r * 0.08)), drop))
    return defs, body


def dmg_crack(rng, w, h, uid):
    r = min(w, h) / 2
    cx, cy = w / 2, h / 2
    a = rng.uniform(0, math.pi)
    x0, y0 = cx + math.cos(a) * r * 0.9, cy + math.sin(a) * r * 0.9
    x1, y1 = cx - math.cos(a) * r * 0.9, cy - math.sin(a) * r * 0.9
    main = jag(rng, x0, y0, x1, y1, 7, r * 0.18)
    branches = []
    for k in (2, 4, 5):
        bx, by = main[k]
        ba = a + math.pi / 2 * rng.choice((-1, 1)) + rng.uniform(-0.5, 0.5)
        ln = r * rng.uniform(0.35, 0.6)
        branches.append(jag(rng, bx, by, bx + math.cos(ba) * ln, by + math.sin(ba) * ln, 3, r * 0.08))
    sw = max(2.5, r * 0.09)
    lines = [polyline(main)] + [polyline(b) for b in branches]
    light = "".join('<path d="%s" transform="translate(1.5 1.5)"/>' % d for d in lines)
    dark = "".join('<path d="%s"/>' % d for d in lines)
    defs = ('<filter id="%s-dust" x="-20%%" y="-20%%" width="140%%" height="140%%">'
            '<feGaussianBlur stdDeviation="%s"/></filter>' % (uid, f(r * 0.12)))
    body = ('<path d="%s" fill="#5C4A3E" opacity="0.18" filter="url(#%s-dust)"/>'
            '<g fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" stroke-linejoin="round" '
            'opacity="0.55">%s</g>'
            '<g fill="none" stroke="#2E2320" stroke-width="%s" stroke-linecap="round" stroke-linejoin="round">%s</g>'
            % (blob(rng, cx, cy, r * 0.55), uid, CREAM, f(sw * 0.8), light, f(sw), dark))
    return defs, body


def dmg_chip(rng, w, h, uid, colour="#EFE3C8"):
    r = min(w, h) / 2
    cx, cy = w / 2, h / 2
    shape = blob(rng, cx, cy, r * 0.68, 7, 0.3)
    defs = ('<pattern id="%s-weave" patternUnits="userSpaceOnUse" width="6" height="6">'
            '<rect width="6" height="6" fill="%s"/><path d="M0 3H6M3 0V6" stroke="#C9B995" stroke-width="1"/></pattern>'
            '<clipPath id="%s-in"><path d="%s"/></clipPath>'
            '<filter id="%s-sh" x="-30%%" y="-30%%" width="160%%" height="160%%"><feGaussianBlur stdDeviation="%s"/></filter>'
            % (uid, colour, uid, shape, uid, f(max(1.5, r * 0.08))))
    body = ('<path d="%s" fill="url(#%s-weave)"/>'
            '<g clip-path="url(#%s-in)"><path d="%s" fill="none" stroke="#5C4A3E" stroke-width="%s" '
            'opacity="0.55" filter="url(#%s-sh)" transform="translate(2 3)"/></g>'
            '<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>'
            % (shape, uid, uid, shape, f(r * 0.22), uid, shape, INK, f(max(2, r * 0.06))))
    return defs, body


def dmg_hole(rng, w, h, uid):
    return dmg_chip(rng, w, h, uid, colour="#D8CDBE")


def dmg_mould(rng, w, h, uid):
    r = min(w, h) / 2
    cx, cy = w / 2, h / 2
    dots = []
    for _ in range(14):
        a = rng.uniform(0, 2 * math.pi)
        d = r * math.sqrt(rng.uniform(0, 0.55))
        rr = r * rng.uniform(0.08, 0.2)
        col = rng.choice(("#5E7D4C", "#7E9A63", "#9DB08A", "#4F6A44"))
        dots.append('<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (f(cx + math.cos(a) * d), f(cy + math.sin(a) * d),
                                                                    f(rr), col))
    defs = ('<filter id="%s-fuzz" x="-30%%" y="-30%%" width="160%%" height="160%%">'
            '<feTurbulence type="fractalNoise" baseFrequency="0.35" numOctaves="2" seed="%d" result="n"/>'
            '<feDisplacementMap in="SourceGraphic" in2="n" scale="%s" xChannelSelector="R" yChannelSelector="G" result="d"/>'
            '<feGaussianBlur in="d" stdDeviation="0.8"/></filter>' % (uid, rng.randint(1, 99), f(r * 0.25)))
    body = ('<path d="%s" fill="#8FA07A" opacity="0.35" filter="url(#%s-fuzz)"/>'
            '<g opacity="0.85" filter="url(#%s-fuzz)">%s</g>' % (blob(rng, cx, cy, r * 0.7), uid, uid, "".join(dots)))
    return defs, body


def dmg_soot(rng, w, h, uid):
    r = min(w, h) / 2
    cx, cy = w / 2, h / 2
    defs = ('<radialGradient id="%s-g"><stop offset="0" stop-color="#2A211E" stop-opacity="0.85"/>'
            '<stop offset="0.6" stop-color="#3B302B" stop-opacity="0.55"/>'
            '<stop offset="1" stop-color="#3B302B" stop-opacity="0"/></radialGradient>'
            '<filter id="%s-b" x="-20%%" y="-20%%" width="140%%" height="140%%"><feGaussianBlur stdDeviation="%s"/></filter>'
            % (uid, uid, f(r * 0.06)))
    body = ('<path d="%s" fill="url(#%s-g)" filter="url(#%s-b)"/>'
            '<path d="%s" fill="#2A211E" opacity="0.35" filter="url(#%s-b)"/>'
            % (blob(rng, cx, cy, r * 0.9, 11, 0.15), uid, uid, blob(rng, cx + r * 0.15, cy - r * 0.1, r * 0.35), uid))
    return defs, body


def dmg_scribble(rng, w, h, uid):
    r = min(w, h) / 2
    cx, cy = w / 2, h / 2
    pts = []
    turns = 2.6
    for i in range(40):
        t = i / 39
        a = t * turns * 2 * math.pi + rng.uniform(-0.1, 0.1)
        rr = r * (0.15 + 0.55 * t) * rng.uniform(0.9, 1.1)
        pts.append((cx + math.cos(a) * rr * 1.1, cy + math.sin(a) * rr * 0.8))
    colour = rng.choice(("#E0483A", "#3D6FD6", "#8E44C9"))
    body = ('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" stroke-linejoin="round" '
            'opacity="0.9"/>' % (polyline(pts), colour, f(max(3, r * 0.1))))
    return "", body


def dmg_rim(rng, w, h, uid):
    """Cracks and dust around a broken-off piece (special spots)."""
    r = min(w, h) / 2
    cx, cy = w / 2, h / 2
    lines = []
    for i in range(7):
        a = 2 * math.pi * i / 7 + rng.uniform(-0.3, 0.3)
        p0 = (cx + math.cos(a) * r * 0.62, cy + math.sin(a) * r * 0.62)
        p1 = (cx + math.cos(a) * r * 0.95, cy + math.sin(a) * r * 0.95)
        lines.append(polyline(jag(rng, p0[0], p0[1], p1[0], p1[1], 3, r * 0.06)))
    specks = "".join('<circle cx="%s" cy="%s" r="%s"/>' % (
        f(cx + math.cos(a) * r * d), f(cy + math.sin(a) * r * d), f(r * rng.uniform(0.03, 0.06)))
        for a, d in ((rng.uniform(0, 6.3), rng.uniform(0.7, 0.92)) for _ in range(10)))
    defs = ('<mask id="%s-ring" maskUnits="userSpaceOnUse" x="0" y="0" width="%s" height="%s">'
            '<rect width="%s" height="%s" fill="#FFFFFF"/><circle cx="%s" cy="%s" r="%s" fill="#000000"/></mask>'
            '<filter id="%s-b" x="-20%%" y="-20%%" width="140%%" height="140%%"><feGaussianBlur stdDeviation="%s"/></filter>'
            % (uid, f(w), f(h), f(w), f(h), f(cx), f(cy), f(r * 0.55), uid, f(r * 0.08)))
    body = ('<circle cx="%s" cy="%s" r="%s" fill="#6B5A4E" opacity="0.35" mask="url(#%s-ring)" filter="url(#%s-b)"/>'
            '<g fill="none" stroke="#2E2320" stroke-width="%s" stroke-linecap="round">%s</g>'
            '<g fill="#E9DFCF" stroke="%s" stroke-width="1">%s</g>'
            % (f(cx), f(cy), f(r * 0.9), uid, uid, f(max(2, r * 0.07)), "".join('<path d="%s"/>' % l for l in lines),
               INK, specks))
    return defs, body


OVERLAYS = {"stain": dmg_stain, "crack": dmg_crack, "chip": dmg_chip, "hole": dmg_hole, "mould": dmg_mould,
            "soot": dmg_soot, "scribble": dmg_scribble, "rim": dmg_rim}
PATCH_KINDS = {"faded", "wrong"}


# ---------------------------------------------------------------------------
# Pictures built from the clean body.

def read_body(path):
    text = open(path, encoding="utf-8").read()
    m = re.search(r"<svg\b[^>]*>", text)
    w = float(re.search(r'\swidth="([0-9.]+)"', m.group(0)).group(1))
    h = float(re.search(r'\sheight="([0-9.]+)"', m.group(0)).group(1))
    inner = text[m.end():text.rindex("</svg>")]
    return w, h, inner


def spot_box(spot, pw, ph):
    """(left, top, w, h) of the spot in picture pixels."""
    cx = pw / 2 + spot["x"] * PPU
    cy = ph / 2 - spot["y"] * PPU
    if spot.get("shape", "circle") == "box":
        w, h = spot["w"] * PPU, spot["h"] * PPU
    else:
        w = h = spot["radius"] * 2 * PPU
    return cx - w / 2, cy - h / 2, w, h


SVG_NS = "{http://www.w3.org/2000/svg}"
# Elements whose content is drawn in a user space of someone else's choosing.
FOREIGN_SPACE = {"defs", "pattern", "mask", "clipPath", "symbol", "marker"}


def parse_transform(text):
    """(a, d, e, f) of an axis-aligned transform (x' = a x + e, y' = d y + f),
    or None for a turn or a skew."""
    a, d, e, ff = 1.0, 1.0, 0.0, 0.0
    for name, args in re.findall(r"(\w+)\s*\(([^)]*)\)", text or ""):
        v = [float(x) for x in re.split(r"[\s,]+", args.strip()) if x]
        if name == "translate":
            m = (1.0, 1.0, v[0], v[1] if len(v) > 1 else 0.0)
        elif name == "scale":
            m = (v[0], v[1] if len(v) > 1 else v[0], 0.0, 0.0)
        elif name == "matrix" and v[1] == 0 and v[2] == 0:
            m = (v[0], v[3], v[4], v[5])
        elif name == "rotate" and v[0] % 360 == 0:
            continue
        else:
            return None
        # The outer transform is written first.
        a, d, e, ff = a * m[0], d * m[1], a * m[2] + e, d * m[3] + ff
    return a, d, e, ff


def filter_spaces(body):
    """For each filter of the body, the transforms from the user space of the
    elements it is on to picture pixels; None where one of them is unknown."""
    root = ET.fromstring('<svg xmlns="http://www.w3.org/2000/svg">%s</svg>' % body)
    used = set(re.findall(r'href="#([^"]+)"', body))
    spaces = {}

    def walk(el, m, known):
        tag = el.tag.replace(SVG_NS, "")
        if m is not None:
            t = parse_transform(el.get("transform"))
            m = None if t is None else (m[0] * t[0], m[1] * t[1], m[0] * t[2] + m[2], m[1] * t[3] + m[3])
        known = known and m is not None and tag not in FOREIGN_SPACE and el.get("id") not in used
        flt = re.fullmatch(r"url\(#([^)]+)\)", el.get("filter", ""))
        if flt:
            spaces.setdefault(flt.group(1), []).append(m if known else None)
        for child in el:
            walk(child, m, known)

    walk(root, (1.0, 1.0, 0.0, 0.0), True)
    return spaces


def primitive_reach(tag, attrs):
    """How far from a pixel a filter primitive looks for its value."""
    num = lambda name: [abs(float(x)) for x in re.split(r"[\s,]+", attrs.get(name, "0").strip()) if x] or [0.0]
    if tag == "feGaussianBlur":
        return 3 * max(num("stdDeviation"))
    if tag == "feDropShadow":
        return 3 * max(num("stdDeviation")) + max(num("dx") + num("dy"))
    if tag == "feOffset":
        return max(num("dx") + num("dy"))
    if tag == "feDisplacementMap":
        return max(num("scale")) / 2
    if tag == "feMorphology":
        return max(num("radius"))
    return 0.0


PRIMITIVE = re.compile(r"<(fe(?!Func|MergeNode|DistantLight|PointLight|SpotLight)\w+)\b([^>]*?)(/?)>")


def seen_through(body, view, tag):
    """The body as drawn where only `view` (left, top, width, height in picture
    pixels) is ever seen: its ids made its own, and each filter's primitives cut
    to the view plus what the filter reaches. A filter runs over its whole
    region even when a mask or a clip hides most of it; cut, a copy of the
    picture costs its view and not the whole picture."""
    ids = re.findall(r'\bid="([^"]+)"', body)
    for i in sorted(set(ids), key=len, reverse=True):
        body = re.sub(r'(\bid="|url\(#|href="#)%s([")])' % re.escape(i), r"\g<1>%s-%s\g<2>" % (i, tag), body)
    spaces = filter_spaces(body)
    vx, vy, vw, vh = view

    def cut(m):
        fid = re.search(r'\bid="([^"]+)"', m.group(1)).group(1)
        block = m.group(0)
        where = spaces.get(fid, [])
        if not where or None in where or "primitiveUnits" in m.group(1):
            return block
        prims = PRIMITIVE.findall(block)
        if any(re.search(r'\s(x|y|width|height)="', a) for _, a, _ in prims):
            return block
        reach = sum(primitive_reach(t, dict(re.findall(r'(\w+)="([^"]*)"', a))) for t, a, _ in prims) + 2
        boxes = []
        for a, d, e, ff in where:
            x0, x1 = sorted(((vx - e) / a, (vx + vw - e) / a))
            y0, y1 = sorted(((vy - ff) / d, (vy + vh - ff) / d))
            boxes.append((x0 - reach, y0 - reach, x1 + reach, y1 + reach))
        x0, y0 = min(b[0] for b in boxes), min(b[1] for b in boxes)
        x1, y1 = max(b[2] for b in boxes), max(b[3] for b in boxes)
        region = ' x="%s" y="%s" width="%s" height="%s"' % (f(math.floor(x0)), f(math.floor(y0)),
                                                            f(math.ceil(x1 - x0) + 1), f(math.ceil(y1 - y0) + 1))
        return PRIMITIVE.sub(lambda p: "<%s%s%s%s>" % (p.group(1), p.group(2), region, p.group(3)), block)

    return re.sub(r"<filter\b([^>]*)>.*?</filter>", cut, body, flags=re.S)


def view_of(box):
    """A spot's box with room for the damage that spills past it."""
    x, y, w, h = box
    m = 0.25 * max(w, h) + 8
    return x - m, y - m, w + 2 * m, h + 2 * m


def patch(body, box, uid, kind=None):
    """The clean body seen through the spot: the repaired piece, or a
    discoloured copy of it for the faded and wrong-colour damages."""
    x, y, w, h = box
    r = min(w, h) / 2
    defs = '<clipPath id="%s-c"><ellipse cx="%s" cy="%s" rx="%s" ry="%s"/></clipPath>' % (
        uid, f(w / 2), f(h / 2), f(w / 2 - 0.5), f(h / 2 - 0.5))
    flt = ""
    if kind == "faded":
        defs += ('<filter id="%s-k" filterUnits="userSpaceOnUse" x="0" y="0" width="%s" height="%s">'
                 '<feColorMatrix type="saturate" values="0.15"/>'
                 '<feComponentTransfer><feFuncR type="linear" slope="0.55" intercept="0.42"/>'
                 '<feFuncG type="linear" slope="0.55" intercept="0.4"/>'
                 '<feFuncB type="linear" slope="0.55" intercept="0.34"/></feComponentTransfer></filter>'
                 % (uid, f(w), f(h)))
        flt = ' filter="url(#%s-k)"' % uid
    elif kind == "wrong":
        defs += ('<filter id="%s-k" filterUnits="userSpaceOnUse" x="0" y="0" width="%s" height="%s">'
                 '<feColorMatrix type="hueRotate" values="150"/></filter>' % (uid, f(w), f(h)))
        flt = ' filter="url(#%s-k)"' % uid
    if kind:
        # A soft edge, so the damage sits in the paint rather than on it.
        defs += ('<radialGradient id="%s-e"><stop offset="0.7" stop-color="#FFFFFF"/>'
                 '<stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/></radialGradient>'
                 '<mask id="%s-m" maskUnits="userSpaceOnUse" x="0" y="0" width="%s" height="%s">'
                 '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="url(#%s-e)"/></mask>'
                 % (uid, uid, f(w), f(h), f(w / 2), f(h / 2), f(w / 2), f(h / 2), uid))
        clip = ' mask="url(#%s-m)"' % uid
    else:
        clip = ' clip-path="url(#%s-c)"' % uid
    inner = ('<defs>%s</defs><g%s><g%s><g transform="translate(%s %s)">%s</g></g></g>'
             % (defs, clip, flt, f(-x), f(-y), body))
    return inner


def overlay(kind, rng, w, h, uid):
    d, b = OVERLAYS[kind](rng, w, h, uid)
    return "<defs>%s</defs>%s" % (d, b)


def artwork(n):
    data_path = os.path.join(ASSETS, "Bijyutuhin", "Bijyutu_%d.json" % n)
    data = json.load(open(data_path, encoding="utf-8"))
    name = "Bijyutu_%d" % n
    picture = "Bijyutuhin/Picture/" + name
    pw, ph, body = read_body(os.path.join(ASSETS, picture + ".svg"))
    member = data.get("member", "Bijyutu_Sinple")
    special = SPECIAL[member]

    base_layers = []
    for spot in data["spots"]:
        nam = spot["nam"]
        kind = spot["kind"]
        rng = random.Random(n * 1000 + nam)
        box = spot_box(spot, pw, ph)
        x, y, w, h = box
        uid = "d%d_%d" % (n, nam)
        damage_path = "Bijyutuhin/Damage/%s_%d" % (name, nam)
        if nam in special:
            # The damage lives in the base; the spot shows cracks around it
            # until the repaired piece fades in.
            if kind in PATCH_KINDS:
                baked = patch(seen_through(body, view_of(box), uid + "p"), box, uid + "b", kind)
            else:
                baked = overlay(kind, rng, w, h, uid + "b")
            base_layers.append((view_of(box), '<g transform="translate(%s %s)">%s</g>' % (f(x), f(y), baked)))
            write(os.path.join(ASSETS, damage_path + ".svg"), svg(w, h, overlay("rim", rng, w, h, uid)))
            repaired = "Bijyutuhin/Repair/%s_%d" % (name, nam)
            write(os.path.join(ASSETS, repaired + ".svg"), svg(w, h, patch(body, box, uid + "r")))
            spot["repaired"] = repaired
        else:
            inner = patch(body, box, uid, kind) if kind in PATCH_KINDS else overlay(kind, rng, w, h, uid)
            write(os.path.join(ASSETS, damage_path + ".svg"), svg(w, h, inner))
            spot.pop("repaired", None)
        spot["damage"] = damage_path

    out = {"picture": picture}
    if special:
        base = picture + "_Base"
        # Damage painted into the base stays on the piece: where the clean
        # picture is clear, so is the base, and the repaired piece covers it
        # all. The mask is the picture's alpha around the spots: a mask a
        # spot where the picture displaces pixels (which costs by the pixel),
        # else one around them all (each mask draws the picture again).
        if "<feDisplacementMap" in body:
            groups = [([view], [layer]) for view, layer in base_layers]
        else:
            groups = [([v for v, _ in base_layers], [layer for _, layer in base_layers])]
        parts = []
        for k, (views, layers) in enumerate(groups):
            x0, y0 = min(v[0] for v in views), min(v[1] for v in views)
            x1, y1 = max(v[0] + v[2] for v in views), max(v[1] + v[3] for v in views)
            parts.append('<defs><mask id="b%d-m%d" mask-type="alpha" maskUnits="userSpaceOnUse" x="%s" y="%s" '
                         'width="%s" height="%s">%s</mask></defs><g mask="url(#b%d-m%d)">%s</g>'
                         % (n, k, f(x0), f(y0), f(x1 - x0), f(y1 - y0),
                            seen_through(body, (x0, y0, x1 - x0, y1 - y0), "b%d-%d" % (n, k)), n, k, "".join(layers)))
        write(os.path.join(ASSETS, base + ".svg"), svg(pw, ph, body + "\n" + "\n".join(parts)))
        out["base"] = base
    out["shop"] = "Moyougae/Bijyutu/%d" % n
    out["member"] = member
    if special:
        out["top_sprite"] = picture
    if "title" in data:
        out = {"title": data["title"], **out}
    out["spots"] = []
    for spot in data["spots"]:
        s = {"nam": spot["nam"], "x": spot["x"], "y": spot["y"], "shape": spot.get("shape", "circle")}
        if s["shape"] == "box":
            s["w"], s["h"] = spot["w"], spot["h"]
        else:
            s["radius"] = spot["radius"]
        s["kind"] = spot["kind"]
        s["damage"] = spot["damage"]
        if "repaired" in spot:
            s["repaired"] = spot["repaired"]
        out["spots"].append(s)
    lines = ["{"]
    keys = [k for k in out if k != "spots"]
    for k in keys:
        lines.append('  "%s": %s,' % (k, json.dumps(out[k], ensure_ascii=False)))
    lines.append('  "spots": [')
    lines.append(",\n".join("    " + json.dumps(s, ensure_ascii=False) for s in out["spots"]))
    lines.append("  ]")
    lines.append("}")
    write(data_path, "\n".join(lines) + "\n")
    write(os.path.join(ASSETS, "Moyougae", "Bijyutu", "%d.svg" % n), shop_card(n, pw, ph, body))


WEAVE = re.compile(r'<pattern id="([^"]+)" patternUnits="userSpaceOnUse" width="8" height="8">\s*'
                   r'<path d="M0 4H8M4 0V8" stroke="(#[0-9A-Fa-f]{6})" stroke-width="1" opacity="([0-9.]+)"/>\s*'
                   r'</pattern>')


def flat_weave(body):
    """The canvas weave filled in its mean colour: on a card a thread is a
    quarter of a pixel, so the weave reads as that tint anyway, and a pattern
    that fine costs more to draw than the rest of the card."""
    for pid, colour, opacity in WEAVE.findall(body):
        # Two threads a tile of 8 x 8, crossing once: 15 of its 64 pixels.
        body = body.replace('fill="url(#%s)"' % pid, 'fill="%s" opacity="%.4f"' % (colour, float(opacity) * 15 / 64))
    return body


def shop_card(n, pw, ph, body):
    body = flat_weave(body)
    cw, ch = 240, 192
    inset = 4
    iw, ih = cw - 2 * inset, ch - 2 * inset
    s = min(iw / pw, ih / ph) if ph > pw else max(iw / pw, ih / ph)
    if ph > pw:
        s *= 0.96
    tx = inset + (iw - pw * s) / 2
    ty = inset + (ih - ph * s) / 2
    wall = ""
    if ph > pw:
        wall = ('<radialGradient id="c%d-w" cx="0.5" cy="0.35" r="0.8"><stop offset="0" stop-color="#FFF6E5"/>'
                '<stop offset="1" stop-color="#F2D9A9"/></radialGradient>' % n)
    inner = ('<defs><clipPath id="c%d-card"><rect x="%d" y="%d" width="%d" height="%d" rx="14"/></clipPath>%s</defs>'
             '<rect x="%d" y="%d" width="%d" height="%d" rx="14" fill="%s"/>'
             '<g clip-path="url(#c%d-card)"><g transform="translate(%s %s) scale(%s)">%s</g></g>'
             '<rect x="%d" y="%d" width="%d" height="%d" rx="14" fill="none" stroke="%s" stroke-width="4"/>'
             % (n, inset, inset, iw, ih, wall, inset, inset, iw, ih, "url(#c%d-w)" % n if wall else "#FFF6E5",
                n, f(tx), f(ty), "%.4f" % s, body, inset, inset, iw, ih, INK))
    return svg(cw, ch, inner)


# ---------------------------------------------------------------------------
# Effects and the progress mark.

HAMMER = ('<g stroke="%s" stroke-width="4" stroke-linejoin="round" stroke-linecap="round">'
          '<rect x="55" y="40" width="12" height="66" rx="5" fill="#C98B52"/>'
          '<rect x="30" y="18" width="62" height="30" rx="8" fill="#9AA5AD"/>'
          '<rect x="30" y="18" width="14" height="30" rx="5" fill="#7D878F"/></g>'
          '<rect x="46" y="22" width="40" height="6" rx="3" fill="#FFFFFF" opacity="0.45"/>' % INK)
BRUSH = ('<g stroke="%s" stroke-width="4" stroke-linejoin="round" stroke-linecap="round">'
         '<rect x="55" y="10" width="12" height="60" rx="5" fill="#F27A63"/>'
         '<rect x="52" y="64" width="18" height="12" rx="3" fill="#C9CED2"/>'
         '<path d="M52 76 Q50 96 61 106 Q72 96 70 76 Z" fill="#FFC94A"/></g>' % INK)


def effects():
    ohter = os.path.join(ASSETS, "Ohter")
    shadow = ('<filter id="e-sh" x="-20%" y="-20%" width="140%" height="150%">'
              '<feGaussianBlur in="SourceAlpha" stdDeviation="3"/><feOffset dy="5" result="b"/>'
              '<feFlood flood-color="#4A3B35" flood-opacity="0.3"/><feComposite in2="b" operator="in"/>'
              '<feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>')
    # Hammer: raised, swinging, striking (sound), resting.
    for i, (angle, star) in enumerate(((-35, False), (-15, False), (22, True), (8, False))):
        extra = ""
        if star:
            extra = ('<g transform="translate(44 118)" stroke="%s" stroke-width="3" stroke-linejoin="round">'
                     '<path d="M0 -22 L6 -7 L22 -6 L9 4 L14 20 L0 10 L-14 20 L-9 4 L-22 -6 L-6 -7 Z" fill="#FFC94A"/>'
                     '</g>' % INK)
        inner = ('<defs>%s</defs>%s<g filter="url(#e-sh)" transform="translate(14 14) rotate(%d 61 100)">%s</g>'
                 % (shadow, extra, angle, HAMMER))
        write(os.path.join(ohter, "Hanmer_%d.svg" % i), svg(140, 140, inner))
    # Brush: a stroke of fresh paint growing as the brush sweeps.
    for i, (dx, length) in enumerate(((-26, 0), (-8, 24), (10, 48), (22, 60))):
        paint = ""
        if length:
            paint = ('<path d="M%d 104 q%d -10 %d 0" fill="none" stroke="#3FA7A0" stroke-width="9" '
                     'stroke-linecap="round" opacity="0.85"/>' % (34, length // 2, length))
        inner = ('<defs>%s</defs>%s<g filter="url(#e-sh)" transform="translate(%d 0) rotate(%d 61 100)">%s</g>'
                 % (shadow, paint, dx, 20 - i * 10, BRUSH))
        write(os.path.join(ohter, "Hude_%d.svg" % i), svg(120, 120, inner))
    # Judgement marks: a ring for right, a cross for wrong, each popping in.
    for i, s in enumerate((0.7, 1.1, 1.0)):
        ring = ('<g transform="translate(60 60) scale(%s)">'
                '<circle r="38" fill="none" stroke="%s" stroke-width="22"/>'
                '<circle r="38" fill="none" stroke="#7CC36B" stroke-width="14"/>'
                '<path d="M-16 -30 A34 34 0 0 1 22 -28" fill="none" stroke="#FFFFFF" stroke-width="4" '
                'stroke-linecap="round" opacity="0.5"/></g>' % (s, INK))
        write(os.path.join(ohter, "OK_%d.svg" % i), svg(120, 120, '<defs>%s</defs><g filter="url(#e-sh)">%s</g>'
                                                         % (shadow, ring)))
        cross = ('<g transform="translate(60 60) scale(%s) rotate(45)">'
                 '<rect x="-12" y="-44" width="24" height="88" rx="12" fill="#F27A63" stroke="%s" stroke-width="4"/>'
                 '<rect x="-44" y="-12" width="88" height="24" rx="12" fill="#F27A63" stroke="%s" stroke-width="4"/>'
                 '<rect x="-10" y="-10" width="20" height="20" fill="#F27A63"/></g>' % (s, INK, INK))
        write(os.path.join(ohter, "NG_%d.svg" % i), svg(120, 120, '<defs>%s</defs><g filter="url(#e-sh)">%s</g>'
                                                         % (shadow, cross)))
    # Hint: a glowing dashed ring that breathes.
    for i, s in enumerate((0.92, 1.0)):
        glow = ('<filter id="h-g" x="-30%" y="-30%" width="160%" height="160%"><feGaussianBlur stdDeviation="5"/>'
                '</filter>')
        inner = ('<defs>%s</defs><g transform="translate(70 70) scale(%s)">'
                 '<circle r="54" fill="none" stroke="#FFC94A" stroke-width="14" opacity="0.6" filter="url(#h-g)"/>'
                 '<circle r="54" fill="none" stroke="%s" stroke-width="12"/>'
                 '<circle r="54" fill="none" stroke="#FFC94A" stroke-width="7" stroke-dasharray="18 10" '
                 'stroke-linecap="round"/></g>' % (glow, s, INK))
        write(os.path.join(ohter, "Hint_%d.svg" % i), svg(140, 140, inner))
    # Progress marks: a small brush, lit in colour or waiting in grey.
    for name, fill, tip, op in (("Hude_On", "#F27A63", "#FFC94A", "1"), ("Hude_Off", "#D9CCB8", "#EDE3D3", "0.8")):
        inner = ('<g opacity="%s" transform="rotate(30 24 24)" stroke="%s" stroke-width="3" stroke-linejoin="round">'
                 '<rect x="20" y="2" width="8" height="24" rx="3" fill="%s"/>'
                 '<rect x="18" y="24" width="12" height="6" rx="2" fill="#C9CED2"/>'
                 '<path d="M18 30 Q17 40 24 46 Q31 40 30 30 Z" fill="%s"/></g>' % (op, INK, fill, tip))
        write(os.path.join(ohter, name + ".svg"), svg(48, 48, inner))

    anim = os.path.join(ASSETS, "Animator", "Ohter")

    def controller(path, state, frames, loop, events=()):
        doc = {"parameters": {}, "states": [{"name": state, "loop": loop,
                                             "frames": [{"picture": p, "duration": d} for p, d in frames],
                                             "events": [{"time": t, "name": e} for t, e in events]}]}
        write(os.path.join(anim, path + ".json"), json.dumps(doc, indent=2) + "\n")

    controller("Pre_Hanmer", "swing", [("Ohter/Hanmer_0", 0.1), ("Ohter/Hanmer_1", 0.08), ("Ohter/Hanmer_2", 0.18),
                                      ("Ohter/Hanmer_3", 0.24)], False, [(0.18, "Se_Start")])
    controller("Pre_Hude", "paint", [("Ohter/Hude_0", 0.1), ("Ohter/Hude_1", 0.1), ("Ohter/Hude_2", 0.12),
                                    ("Ohter/Hude_3", 0.28)], False, [(0.1, "Se_Start")])
    controller("Pre_OK", "pop", [("Ohter/OK_0", 0.06), ("Ohter/OK_1", 0.08), ("Ohter/OK_2", 0.36)], False)
    controller("Pre_NG", "pop", [("Ohter/NG_0", 0.06), ("Ohter/NG_1", 0.08), ("Ohter/NG_2", 0.36)], False)
    controller("Pre_Hint", "breathe", [("Ohter/Hint_0", 0.4), ("Ohter/Hint_1", 0.4)], True)


def main(argv):
    which = [int(a) for a in argv] or list(range(20))
    for n in which:
        if os.path.exists(os.path.join(ASSETS, "Bijyutuhin", "Bijyutu_%d.json" % n)):
            artwork(n)
    effects()


if __name__ == "__main__":
    main(sys.argv[1:])
