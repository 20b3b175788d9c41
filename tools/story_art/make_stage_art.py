#!/usr/bin/env python3
"""Draws the story stage's actors from a few shared parts per character.

Each pose is a combination of parts (face, arms, legs, facing); the script
writes one SVG per pose (two for walks), the matching flat shadow figure and
the animator controllers that map the pose number "Ugoki" to them.

    python3 tools/story_art/make_stage_art.py assets

Run it after changing a part or a pose and commit what it writes. It also
draws the museum room's director (assets/Kantyou) and the tutorial card's
restorer (assets/Syuhuku/Sensei) from the same figures, so each character
has one look everywhere (the `StageScreens.TheActorsAcrossScenes` test draws
them side by side).
"""
import json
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

W, H = 180, 290
GROUND = 284


def header(w=W, h=H):
    return f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'


# ---- faces --------------------------------------------------------------

def eyes(hx, hy, r, kind):
    dx = r * 0.18  # three-quarter view: features sit towards the facing side
    lx, rx, y = hx - r * 0.32 + dx, hx + r * 0.32 + dx, hy - r * 0.05
    s = []
    if kind in ("dot", "look_up"):
        oy = -r * 0.12 if kind == "look_up" else 0
        for x in (lx, rx):
            s.append(f'<ellipse cx="{x:.1f}" cy="{y + oy:.1f}" rx="4" ry="5.5" fill="{INK}"/>')
            s.append(f'<circle cx="{x + 1.5:.1f}" cy="{y + oy - 2:.1f}" r="1.6" fill="{WHITE}"/>')
    elif kind == "round":
        for x in (lx, rx):
            s.append(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="7" fill="{WHITE}" stroke="{INK}" stroke-width="2.5"/>')
            s.append(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="3" fill="{INK}"/>')
    elif kind == "happy":
        for x in (lx, rx):
            s.append(f'<path d="M{x - 6:.1f},{y + 2:.1f} Q{x:.1f},{y - 7:.1f} {x + 6:.1f},{y + 2:.1f}" fill="none" '
                     f'stroke="{INK}" stroke-width="3" stroke-linecap="round"/>')
    elif kind == "sly":
        for x in (lx, rx):
            s.append(f'<path d="M{x - 6:.1f},{y:.1f} L{x + 6:.1f},{y:.1f}" stroke="{INK}" stroke-width="3" '
                     f'stroke-linecap="round"/>')
            s.append(f'<circle cx="{x + 1.5:.1f}" cy="{y + 2.5:.1f}" r="2.6" fill="{INK}"/>')
    elif kind == "wink":
        s.append(f'<ellipse cx="{lx:.1f}" cy="{y:.1f}" rx="4" ry="5.5" fill="{INK}"/>')
        s.append(f'<path d="M{rx - 6:.1f},{y:.1f} Q{rx:.1f},{y - 6:.1f} {rx + 6:.1f},{y:.1f}" fill="none" '
                 f'stroke="{INK}" stroke-width="3" stroke-linecap="round"/>')
    elif kind == "sparkle":
        for x in (lx, rx):
            s.append(f'<path d="M{x:.1f},{y - 8:.1f} L{x + 2.5:.1f},{y - 2.5:.1f} L{x + 8:.1f},{y:.1f} '
                     f'L{x + 2.5:.1f},{y + 2.5:.1f} L{x:.1f},{y + 8:.1f} L{x - 2.5:.1f},{y + 2.5:.1f} '
                     f'L{x - 8:.1f},{y:.1f} L{x - 2.5:.1f},{y - 2.5:.1f} Z" fill="{SUNNY}" stroke="{INK}" '
                     f'stroke-width="2" stroke-linejoin="round"/>')
    elif kind == "shut":
        for x in (lx, rx):
            s.append(f'<path d="M{x - 6:.1f},{y - 2:.1f} Q{x:.1f},{y + 5:.1f} {x + 6:.1f},{y - 2:.1f}" fill="none" '
                     f'stroke="{INK}" stroke-width="3" stroke-linecap="round"/>')
    return s


def brows(hx, hy, r, kind):
    dx = r * 0.18
    lx, rx, y = hx - r * 0.32 + dx, hx + r * 0.32 + dx, hy - r * 0.32
    # (inner end, outer end) offsets, down positive: a raised inner end reads
    # worried or sad, a lowered one cross.
    d = {"up": (-4, -4), "worried": (-4, 3), "angry": (4, -3), "flat": (0, 0), "sad": (-5, 4),
         "firm": (2, -2)}.get(kind)
    if d is None:
        return []
    a, b = d  # inner end, outer end offsets
    return [f'<path d="M{lx - 7:.1f},{y + b:.1f} L{lx + 6:.1f},{y + a:.1f}" stroke="{INK}" stroke-width="3.5" '
            f'stroke-linecap="round"/>',
            f'<path d="M{rx - 6:.1f},{y + a:.1f} L{rx + 7:.1f},{y + b:.1f}" stroke="{INK}" stroke-width="3.5" '
            f'stroke-linecap="round"/>']


def mouth(hx, hy, r, kind):
    dx = r * 0.18
    x, y = hx + dx, hy + r * 0.45
    if kind == "smile":
        return [f'<path d="M{x - 9:.1f},{y - 2:.1f} Q{x:.1f},{y + 7:.1f} {x + 9:.1f},{y - 2:.1f}" fill="none" '
                f'stroke="{INK}" stroke-width="3" stroke-linecap="round"/>']
    if kind == "grin":
        return [f'<path d="M{x - 11:.1f},{y - 3:.1f} Q{x:.1f},{y + 12:.1f} {x + 11:.1f},{y - 3:.1f} Z" '
                f'fill="{CORAL}" stroke="{INK}" stroke-width="2.5" stroke-linejoin="round"/>']
    if kind == "open":
        return [f'<ellipse cx="{x:.1f}" cy="{y + 1:.1f}" rx="6" ry="8" fill="{CORAL}" stroke="{INK}" '
                f'stroke-width="2.5"/>']
    if kind == "o":
        return [f'<circle cx="{x:.1f}" cy="{y + 1:.1f}" r="4.5" fill="{CORAL}" stroke="{INK}" stroke-width="2.5"/>']
    if kind == "frown":
        return [f'<path d="M{x - 8:.1f},{y + 4:.1f} Q{x:.1f},{y - 4:.1f} {x + 8:.1f},{y + 4:.1f}" fill="none" '
                f'stroke="{INK}" stroke-width="3" stroke-linecap="round"/>']
    if kind == "wavy":
        return [f'<path d="M{x - 9:.1f},{y + 1:.1f} q3,-4 6,0 t6,0 t6,0" fill="none" stroke="{INK}" '
                f'stroke-width="3" stroke-linecap="round"/>']
    if kind == "smirk":
        return [f'<path d="M{x - 8:.1f},{y + 1:.1f} Q{x + 2:.1f},{y + 4:.1f} {x + 10:.1f},{y - 5:.1f}" '
                f'fill="none" stroke="{INK}" stroke-width="3" stroke-linecap="round"/>']
    if kind == "laugh":
        return [f'<path d="M{x - 13:.1f},{y - 4:.1f} Q{x:.1f},{y + 16:.1f} {x + 13:.1f},{y - 4:.1f} Z" '
                f'fill="{CORAL}" stroke="{INK}" stroke-width="2.5" stroke-linejoin="round"/>']
    if kind == "talk":
        return [f'<ellipse cx="{x:.1f}" cy="{y + 1:.1f}" rx="6" ry="4" fill="{CORAL}" stroke="{INK}" '
                f'stroke-width="2.5"/>']
    if kind == "jaw":
        return [f'<rect x="{x - 7:.1f}" y="{y - 3:.1f}" width="14" height="22" rx="7" fill="{CORAL}" stroke="{INK}" '
                f'stroke-width="2.5"/>']
    return [f'<path d="M{x - 6:.1f},{y:.1f} L{x + 6:.1f},{y:.1f}" stroke="{INK}" stroke-width="3" '
            f'stroke-linecap="round"/>']


# A face is (eyes, brows, mouth, extras).
FACES = {
    "neutral": ("dot", "flat", "flat", []),
    "smile": ("dot", "flat", "smile", []),
    "talk": ("dot", "flat", "talk", []),
    "grin": ("dot", "up", "grin", []),
    "beam": ("happy", "up", "grin", []),
    "laugh": ("happy", "up", "laugh", []),
    "gaze": ("look_up", "up", "o", []),
    "startled": ("round", "up", "o", []),
    "shocked": ("round", "up", "open", ["sweat"]),
    "jaw": ("round", "up", "jaw", ["sweat"]),
    "worried": ("dot", "worried", "wavy", []),
    "fret": ("dot", "worried", "wavy", ["sweat"]),
    "grateful": ("happy", "worried", "smile", []),
    "sigh": ("shut", "flat", "flat", []),
    "fired": ("dot", "firm", "open", []),
    "protest": ("dot", "angry", "open", []),
    "sceptical": ("sly", "flat", "flat", []),
    "squint": ("sly", "angry", "flat", []),
    "sly": ("sly", "flat", "smirk", []),
    "wink": ("wink", "up", "grin", []),
    "thinking": ("look_up", "worried", "flat", []),
    "scheming": ("sly", "angry", "smirk", []),
    "cry": ("shut", "sad", "open", ["tears"]),
    "bow": ("shut", "flat", "smile", []),
}


def face(hx, hy, r, name):
    e, b, m, extra = FACES[name]
    s = eyes(hx, hy, r, e) + brows(hx, hy, r, b) + mouth(hx, hy, r, m)
    # Cheeks.
    s.append(f'<circle cx="{hx + r * 0.62:.1f}" cy="{hy + r * 0.28:.1f}" r="5" fill="{CORAL}" opacity="0.35"/>')
    if "sweat" in extra:
        x, y = hx - r * 0.85, hy - r * 0.35
        s.append(f'<path d="M{x:.1f},{y - 9:.1f} Q{x + 6:.1f},{y:.1f} {x:.1f},{y + 3:.1f} Q{x - 6:.1f},{y:.1f} '
                 f'{x:.1f},{y - 9:.1f} Z" fill="{SKY}" stroke="{INK}" stroke-width="2"/>')
    if "tears" in extra:
        for x in (hx - r * 0.14, hx + r * 0.5):
            s.append(f'<path d="M{x:.1f},{hy + 2:.1f} q-3,10 0,16 q3,-6 0,-16 Z" fill="{SKY}" stroke="{INK}" '
                     f'stroke-width="1.5"/>')
    if "steam" in extra:
        x, y = hx + r * 0.9, hy - r * 0.9
        s.append(f'<path d="M{x - 6:.1f},{y:.1f} l6,-6 l6,6 M{x:.1f},{y - 6:.1f} l0,-6" fill="none" '
                 f'stroke="{CORAL}" stroke-width="3" stroke-linecap="round"/>')
    return s


# ---- limbs --------------------------------------------------------------

def limb(points, color, width):
    d = "M" + " L".join(f"{x:.1f},{y:.1f}" for x, y in points)
    return [f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="{width + 7}" stroke-linecap="round" '
            f'stroke-linejoin="round"/>',
            f'<path d="{d}" fill="none" stroke="{color}" stroke-width="{width}" stroke-linecap="round" '
            f'stroke-linejoin="round"/>']


def hand(x, y, skin, kind=None):
    """A round hand; "fist" is a little larger, "finger" points one finger up,
    "thumb" raises a thumb."""
    r = 9 if kind in ("fist", "thumb", "finger") else 8
    s = []
    if kind == "finger":
        s.append(f'<rect x="{x - 3:.1f}" y="{y - 20:.1f}" width="7" height="18" rx="3.5" fill="{skin}" '
                 f'stroke="{INK}" stroke-width="2.5"/>')
    if kind == "thumb":
        s.append(f'<rect x="{x - 4:.1f}" y="{y - 19:.1f}" width="8" height="16" rx="4" fill="{skin}" '
                 f'stroke="{INK}" stroke-width="2.5"/>')
    s.append(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{r}" fill="{skin}" stroke="{INK}" stroke-width="3"/>')
    return s


def arms(points, color, width, skin):
    """Both arms with their hands, far arm first; `behind` arms are drawn
    before the body by the caller."""
    left, right, near_hand, _ = points
    s = limb(left, color, width) + ([] if points[3] else hand(*left[-1], skin))
    s += limb(right, color, width) + ([] if points[3] else hand(*right[-1], skin, near_hand))
    return s


def arm_points(kind, c, body):
    """Elbow and hand of the far (left) and near (right) arm."""
    (x0, y0, x1, y1) = body
    ls, rs = (x0 + 10, y0 + 16), (x1 - 10, y0 + 16)
    def side(sx, sy, sign, k):
        if k == "down":
            return [(sx + sign * 8, sy + 36), (sx + sign * 6, sy + 68)]
        if k == "open":
            return [(sx + sign * 26, sy + 18), (sx + sign * 42, sy + 2)]
        if k == "up":
            return [(sx + sign * 20, sy - 26), (sx + sign * 30, sy - 58)]
        if k == "forward":
            return [(sx + 26, sy + 10), (sx + 48, sy + 2)]
        if k == "hips":
            return [(sx + sign * 26, sy + 30), (sx + sign * 2, sy + 52)]
        if k == "chin":
            return [(sx + 12, sy + 46), (c[0] + c[2] * 0.45, c[1] + c[2] * 0.95)]
        if k == "present":
            return [(sx + 26, sy - 14), (sx + 44, sy - 44)]
        if k == "front":
            return [(sx + sign * 6, sy + 40), (c[0] + 6 - sign * 2, y0 + 58)]
        if k == "fist_up":
            return [(sx + 26, sy - 20), (sx + 22, sy - 58)]
        if k == "shrug":
            return [(sx + sign * 28, sy + 30), (sx + sign * 42, sy + 4)]
        if k == "mouth":
            return [(sx + 8, sy + 40), (c[0] + c[2] * 0.75, c[1] + c[2] * 0.5)]
        if k == "gesture":
            return [(sx + 20, sy + 36), (sx + 44, sy + 22)]
        if k == "clasp":
            return [(sx + sign * 8, sy + 34), (c[0] + 6 - sign * 3, y0 + 34)]
        if k == "fold_far":
            return [(sx - 6, sy + 34), (x1 - 18, sy + 28)]
        if k == "fold_near":
            return [(sx + 6, sy + 38), (x0 + 20, sy + 32)]
        if k == "finger":
            return [(sx + 26, sy + 4), (sx + 32, sy - 30)]
        if k == "behind":
            return [(sx + sign * 6, sy + 30), (sx - sign * 8, sy + 50)]
        if k == "cheek":
            return [(sx + 14, sy + 40), (c[0] + c[2] * 0.78, c[1] + c[2] * 0.42)]
        if k == "chest":
            return [(sx + 4, sy + 40), (c[0] + 2, y0 + 36)]
        if k == "thumb":
            return [(sx + 26, sy + 30), (sx + 46, sy + 8)]
        raise KeyError(k)
    # arms: (far arm, near arm, near hand, drawn behind the body)
    kinds = {
        "down": ("down", "down", None), "open": ("open", "open", None), "up": ("up", "up", None),
        "point": ("down", "forward", "finger"), "hips": ("hips", "hips", None), "chin": ("down", "chin", None),
        "present": ("hips", "present", None), "together": ("front", "front", None),
        "fist": ("down", "fist_up", "fist"), "shrug": ("shrug", "shrug", None),
        "whisper": ("hips", "mouth", None), "gesture": ("down", "gesture", None),
        "clasp": ("clasp", "clasp", None), "folded": ("fold_far", "fold_near", None),
        "finger": ("hips", "finger", "finger"), "behind": ("behind", "behind", None),
        "cheek": ("down", "cheek", None), "chest": ("down", "chest", None),
        "thumb": ("down", "thumb", "thumb"), "rub": ("clasp", "clasp", None),
        "fists_up": ("up", "up", "fist"),
    }[kind]
    left = side(ls[0], ls[1], -1, kinds[0])
    right = side(rs[0], rs[1], 1, kinds[1])
    return [ls] + left, [rs] + right, kinds[2], kind == "behind"


def legs(cx, top, color, shoe, walk, frame, spread=14):
    s = []
    if walk:
        a = 16 if frame == 0 else -10
        pts = [[(cx - 8, top), (cx - 8 - a * 0.6, GROUND - 8)], [(cx + 8, top), (cx + 8 + a, GROUND - 8)]]
    else:
        pts = [[(cx - spread, top), (cx - spread, GROUND - 8)], [(cx + spread, top), (cx + spread, GROUND - 8)]]
    for p in pts:
        s += limb(p, color, 16)
        x, y = p[-1]
        s.append(f'<ellipse cx="{x + 5:.1f}" cy="{y + 2:.1f}" rx="13" ry="7" fill="{shoe}" stroke="{INK}" '
                 f'stroke-width="3"/>')
    return s


# ---- the three characters ----------------------------------------------
# One look each, wherever they appear (the museum room and the tutorials
# draw the same figures through museum_director() and restorer_bust()):
# - the director: round, bald with white tufts and a white handlebar
#   moustache, no glasses, deep teal suit, coral bow tie;
# - the restorer: dark hair, a brush tucked behind one ear, teal smock;
# - the dealer: tall and thin, top hat, curly moustache, coral coat.

def director(face_name, arm_kind, walk, frame):
    skin = SAND
    body = (44, 150, 136, 246)
    head = (92, 110, 40)
    pts = arm_points(arm_kind, head, body)
    s = legs(90, 236, DEEP, INK, walk, frame)
    if pts[3]:
        s += arms(pts, DEEP, 15, skin)
    x0, y0, x1, y1 = body
    s.append(f'<rect x="{x0}" y="{y0}" width="{x1 - x0}" height="{y1 - y0}" rx="40" fill="{DEEP}" stroke="{INK}" '
             f'stroke-width="4"/>')
    s.append(f'<path d="M76,{y0 + 2} L92,{y0 + 40} L108,{y0 + 2} Z" fill="{CREAM}" stroke="{INK}" stroke-width="3" '
             f'stroke-linejoin="round"/>')
    s.append(f'<path d="M78,{y0 + 6} L92,{y0 + 14} L78,{y0 + 22} Z M106,{y0 + 6} L92,{y0 + 14} L106,{y0 + 22} Z" '
             f'fill="{CORAL}" stroke="{INK}" stroke-width="2.5" stroke-linejoin="round"/>')
    s.append(f'<circle cx="92" cy="{y0 + 14}" r="3.5" fill="{CORAL}" stroke="{INK}" stroke-width="2"/>')
    s.append(f'<circle cx="92" cy="{y0 + 52}" r="3.5" fill="{SUNNY}" stroke="{INK}" stroke-width="1.5"/>')
    s.append(f'<circle cx="92" cy="{y0 + 70}" r="3.5" fill="{SUNNY}" stroke="{INK}" stroke-width="1.5"/>')
    if not pts[3]:
        s += arms(pts, DEEP, 15, skin)
    hx, hy, r = head
    s.append(f'<circle cx="{hx}" cy="{hy}" r="{r}" fill="{skin}" stroke="{INK}" stroke-width="4"/>')
    # White tufts of hair at the sides, a shine on top.
    s.append(f'<path d="M{hx - r + 2},{hy - 6} q-12,10 -2,26 q6,-4 10,-2 q-6,-12 -8,-24 Z" fill="{CREAM}" '
             f'stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>')
    s.append(f'<path d="M{hx + r - 2},{hy - 6} q12,10 2,26 q-6,-4 -10,-2 q6,-12 8,-24 Z" fill="{CREAM}" '
             f'stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>')
    s.append(f'<ellipse cx="{hx - 10}" cy="{hy - r + 12}" rx="12" ry="5" fill="{WHITE}" opacity="0.5"/>')
    s += face(hx, hy, r, face_name)
    # The white handlebar moustache, tips curled up.
    dx = r * 0.18
    mx, my = hx + dx, hy + r * 0.2
    s.append(f'<path d="M{mx:.1f},{my:.1f} q-10,-6 -20,2 q-6,-2 -6,-8 q-3,10 6,13 q10,2 20,-5 q10,7 20,5 '
             f'q9,-3 6,-13 q0,6 -6,8 q-10,-8 -20,-2 Z" fill="{CREAM}" stroke="{INK}" stroke-width="2.5" '
             f'stroke-linejoin="round"/>')
    return s


def swindler(face_name, arm_kind, walk, frame):
    skin = SAND
    body = (60, 124, 120, 236)
    head = (92, 90, 30)
    pts = arm_points(arm_kind, head, body)
    s = legs(90, 226, INK, INK, walk, frame, spread=10)
    if pts[3]:
        s += arms(pts, CORAL, 13, skin)
    x0, y0, x1, y1 = body
    s.append(f'<path d="M{x0 + 6},{y0} L{x1 - 6},{y0} Q{x1 + 4},{y0 + 4} {x1 + 6},{y1 - 4} L{x1 + 10},{y1 + 8} '
             f'L{x0 - 10},{y1 + 8} L{x0 - 6},{y1 - 4} Q{x0 - 4},{y0 + 4} {x0 + 6},{y0} Z" fill="{CORAL}" '
             f'stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>')
    s.append(f'<path d="M80,{y0 + 2} L92,{y0 + 60} L104,{y0 + 2} Z" fill="{SUNNY}" stroke="{INK}" '
             f'stroke-width="3" stroke-linejoin="round"/>')
    s.append(f'<path d="M88,{y0 + 4} L96,{y0 + 4} L94,{y0 + 30} L92,{y0 + 36} L90,{y0 + 30} Z" fill="{DEEP}" '
             f'stroke="{INK}" stroke-width="2" stroke-linejoin="round"/>')
    # A flower in the buttonhole.
    s.append(f'<circle cx="{x1 - 12}" cy="{y0 + 24}" r="6" fill="{CREAM}" stroke="{INK}" stroke-width="2"/>')
    s.append(f'<circle cx="{x1 - 12}" cy="{y0 + 24}" r="2.5" fill="{SUNNY}"/>')
    if not pts[3]:
        s += arms(pts, CORAL, 13, skin)
    hx, hy, r = head
    s.append(f'<path d="M{hx - r},{hy - 6} Q{hx - r},{hy + r + 6} {hx + 4},{hy + r + 4} Q{hx + r},{hy + r} '
             f'{hx + r},{hy - 6} Q{hx},{hy - r - 8} {hx - r},{hy - 6} Z" fill="{skin}" stroke="{INK}" '
             f'stroke-width="4" stroke-linejoin="round"/>')
    s += face(hx, hy, r, face_name)
    dx = r * 0.18
    mx, my = hx + dx, hy + r * 0.3
    s.append(f'<path d="M{mx:.1f},{my:.1f} q-10,-2 -16,4 q-4,-6 2,-9 M{mx:.1f},{my:.1f} q10,-2 16,4 q4,-6 -2,-9" '
             f'fill="none" stroke="{INK}" stroke-width="3" stroke-linecap="round"/>')
    # The top hat.
    s.append(f'<rect x="{hx - 24}" y="{hy - r - 44}" width="48" height="46" rx="6" fill="{INK}"/>')
    s.append(f'<rect x="{hx - 24}" y="{hy - r - 12}" width="48" height="9" fill="{CORAL}"/>')
    s.append(f'<rect x="{hx - 38}" y="{hy - r - 2}" width="76" height="10" rx="5" fill="{INK}"/>')
    s.append(f'<rect x="{hx - 18}" y="{hy - r - 40}" width="8" height="24" rx="4" fill="{WHITE}" opacity="0.3"/>')
    return s


def restorer_head(hx, hy, r, face_name):
    """The restorer's head: dark hair, the brush tucked behind the (far) ear."""
    s = [f'<path d="M{hx - r - 6},{hy - r - 2} L{hx - r + 14},{hy + 6}" stroke="{INK}" stroke-width="9" '
         f'stroke-linecap="round"/>',
         f'<path d="M{hx - r - 6},{hy - r - 2} L{hx - r + 14},{hy + 6}" stroke="{SUNNY}" stroke-width="4" '
         f'stroke-linecap="round"/>',
         f'<path d="M{hx - r - 12},{hy - r - 12} q-2,8 8,12 q6,-8 -2,-14 Z" fill="{CORAL}" stroke="{INK}" '
         f'stroke-width="2.5" stroke-linejoin="round"/>']
    s.append(f'<circle cx="{hx}" cy="{hy}" r="{r}" fill="{SAND}" stroke="{INK}" stroke-width="4"/>')
    s.append(f'<path d="M{hx - r - 2},{hy - 2} Q{hx - r},{hy - r - 10} {hx + 2},{hy - r - 6} Q{hx + r + 8},'
             f'{hy - r - 4} {hx + r + 2},{hy - 4} Q{hx + 12},{hy - r + 6} {hx - 6},{hy - r + 12} Q{hx - r + 6},'
             f'{hy - r + 14} {hx - r - 2},{hy - 2} Z" fill="{INK}" stroke="{INK}" stroke-width="3" '
             f'stroke-linejoin="round"/>')
    s += face(hx, hy, r, face_name)
    return s


def player(face_name, arm_kind, walk, frame):
    skin = SAND
    body = (56, 150, 124, 242)
    head = (90, 112, 36)
    pts = arm_points(arm_kind, head, body)
    s = legs(90, 234, DEEP, CORAL, walk, frame, spread=12)
    if pts[3]:
        s += arms(pts, TEAL, 14, skin)
    x0, y0, x1, y1 = body
    s.append(f'<rect x="{x0}" y="{y0}" width="{x1 - x0}" height="{y1 - y0}" rx="26" fill="{TEAL}" stroke="{INK}" '
             f'stroke-width="4"/>')
    s.append(f'<rect x="74" y="{y0 + 48}" width="32" height="22" rx="8" fill="none" stroke="{INK}" '
             f'stroke-width="2.5"/>')
    s.append(f'<path d="M80,{y0 + 4} L84,{y0 + 30} M100,{y0 + 4} L96,{y0 + 30}" stroke="{CREAM}" '
             f'stroke-width="3" stroke-linecap="round"/>')
    if not pts[3]:
        s += arms(pts, TEAL, 14, skin)
    s += restorer_head(*head, face_name)
    return s


# pose: (face, arms, facing_right, walk[, lean]) -- lean in degrees towards
# the facing side (negative leans back), or "jump". Every number's drawing
# serves every turn that writes it; docs/story.md lists how each one reads.
POSES = {
    "Kantyou": (director, {
        0: ("talk", "gesture", True, False), 1: ("beam", "open", True, False),
        2: ("gaze", "down", True, True), 3: ("fret", "down", False, True),
        4: ("startled", "down", True, False, -4), 5: ("gaze", "together", True, False),
        6: ("smile", "together", True, False), 7: ("fired", "fist", True, False),
        8: ("shocked", "up", True, False, "jump"), 9: ("beam", "present", True, False),
        10: ("thinking", "chin", True, False), 11: ("startled", "open", True, False, -8),
        12: ("worried", "cheek", True, False), 13: ("grateful", "clasp", True, False),
        14: ("protest", "point", True, False), 15: ("laugh", "up", True, False),
        16: ("sceptical", "folded", True, False), 18: ("sigh", "down", True, False, 4),
        19: ("jaw", "down", True, False),
    }),
    "Sagishi": (swindler, {
        0: ("smile", "down", False, True), 1: ("grin", "down", True, True), 2: ("talk", "gesture", False, False),
        3: ("smile", "behind", False, False), 4: ("sly", "rub", False, False),
        5: ("bow", "chest", False, False, 8), 6: ("grin", "hips", False, False, -5),
        7: ("grin", "finger", False, False), 8: ("sly", "together", False, False),
        9: ("fret", "shrug", False, False), 10: ("grin", "open", False, False),
        11: ("laugh", "hips", False, False, -4), 12: ("sly", "whisper", False, False, 8),
        13: ("cry", "clasp", False, False), 14: ("scheming", "chin", False, False),
        15: ("grin", "present", True, False), 16: ("neutral", "shrug", False, False),
        17: ("beam", "up", False, False), 19: ("wink", "thumb", False, False),
    }),
    "Plyaer": (player, {
        0: ("smile", "down", True, True), 2: ("talk", "gesture", True, False), 3: ("beam", "fist", True, False),
        6: ("smile", "together", True, False), 7: ("squint", "chin", True, False),
        8: ("gaze", "together", True, False),
    }),
}


def figure(draw, pose, frame, shadow):
    face_name, arm_kind, right, walk = pose[:4]
    lean = pose[4] if len(pose) > 4 else 0
    body = "\n  ".join(draw(face_name, arm_kind, walk, frame))
    # Drawn facing right; a lean turns the figure about its feet.
    moves = [] if right else [f"translate({W},0) scale(-1,1)"]
    if lean == "jump":
        moves.append("translate(0,-12)")
    elif lean:
        moves.append(f"rotate({lean} 90 {GROUND - 8})")
    flip = f' transform="{" ".join(moves)}"' if moves else ""
    out = header()
    if shadow:
        # The shadow figure: the same outline, flat white, tinted by the stage.
        out += ('  <filter id="flat" x="0" y="0" width="1" height="1">'
                '<feColorMatrix type="matrix" values="0 0 0 0 1  0 0 0 0 1  0 0 0 0 1  0 0 0 1 0"/></filter>\n')
        out += f'  <g filter="url(#flat)"><g{flip}>\n  {body}\n  </g></g>\n'
    else:
        out += f'  <g{flip}>\n  {body}\n  </g>\n'
    return out + "</svg>\n"


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


# ---- the same figures elsewhere ----------------------------------------

def museum_director(face_name, arm_kind, walk=False, frame=0, bob=0):
    """The director in the museum room: the stage figure at the room's
    visitor scale (140 x 250, feet on the floor shadow)."""
    body = "\n  ".join(director(face_name, arm_kind, walk, frame))
    return (header(140, 250) +
            f'  <ellipse cx="70" cy="243" rx="44" ry="7" fill="{INK}" fill-opacity="0.2"/>\n'
            f'  <g transform="translate(-2,{14 + bob}) scale(0.8)">\n  {body}\n  </g>\n</svg>\n')


def restorer_bust():
    """The restorer explaining, head to toe, for the tutorial card: a figure
    cut off mid-body inside the card looks unfinished."""
    body = "\n  ".join(player("smile", "gesture", False, 0))
    return header(150, 240) + f'  <g transform="translate(-15,-50)">\n  {body}\n  </g>\n</svg>\n'


def main(assets):
    write(os.path.join(assets, "Kantyou/Stand.svg"), museum_director("smile", "down"))
    write(os.path.join(assets, "Kantyou/Stand_1.svg"), museum_director("smile", "down", bob=3))
    write(os.path.join(assets, "Kantyou/Point.svg"), museum_director("beam", "present"))
    for frame in (0, 1):
        write(os.path.join(assets, f"Kantyou/Walk_{frame}.svg"), museum_director("smile", "down", True, frame))
        # The rush: cheering the crowd in, arms up, bouncing.
        write(os.path.join(assets, f"Kantyou/Rush_{frame}.svg"), museum_director("laugh", "up", bob=-4 * frame))
    write(os.path.join(assets, "Syuhuku/Sensei.svg"), restorer_bust())
    for name, (draw, poses) in POSES.items():
        for shadow in (False, True):
            states = []
            for n, pose in sorted(poses.items()):
                stem = f"Kage_{n}" if shadow else f"Pose_{n}"
                frames = []
                for frame in ((0, 1) if pose[3] else (0,)):
                    pic = f"Story/{name}/{stem}" + (f"_{frame}" if pose[3] else "")
                    write(os.path.join(assets, pic + ".svg"), figure(draw, pose, frame, shadow))
                    frames.append({"picture": pic, "duration": 0.18 if pose[3] else 1})
                states.append({"name": f"Pose_{n}", "when": {"Ugoki": n}, "loop": True, "frames": frames})
            # A pose without a drawing keeps the standing one.
            standing = 6 if 6 in poses else 0
            states.append({"name": "Standing", "loop": True, "frames": states[list(sorted(poses)).index(standing)]["frames"]})
            controller = {"parameters": {"Ugoki": 0}, "states": states}
            suffix = "_Kage" if shadow else ""
            write(os.path.join(assets, f"Animator/Story/{name}{suffix}.json"), json.dumps(controller, indent=1) + "\n")


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "assets")
