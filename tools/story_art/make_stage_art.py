#!/usr/bin/env python3
"""Draws the story stage's actors from a few shared parts per character.

Each pose is a combination of parts (face, arms, legs, facing); the script
writes one SVG per pose (two for walks), the matching flat shadow figure and
the animator controllers that map the pose number "Ugoki" to them.

    python3 tools/story_art/make_stage_art.py assets

Run it after changing a part or a pose and commit what it writes.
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
    d = {"up": (-4, -4), "worried": (3, -3), "angry": (-3, 3), "flat": (0, 0), "sad": (4, -4)}.get(kind)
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
    return [f'<path d="M{x - 6:.1f},{y:.1f} L{x + 6:.1f},{y:.1f}" stroke="{INK}" stroke-width="3" '
            f'stroke-linecap="round"/>']


# A face is (eyes, brows, mouth, extras).
FACES = {
    "neutral": ("dot", "flat", "flat", []),
    "smile": ("dot", "flat", "smile", []),
    "grin": ("dot", "up", "grin", []),
    "laugh": ("happy", "up", "laugh", []),
    "surprised": ("round", "up", "o", []),
    "shocked": ("round", "up", "open", ["sweat"]),
    "amazed": ("sparkle", "up", "open", []),
    "worried": ("dot", "worried", "wavy", ["sweat"]),
    "angry": ("dot", "angry", "frown", ["steam"]),
    "sad": ("shut", "sad", "frown", []),
    "sly": ("sly", "angry", "smirk", []),
    "wink": ("wink", "up", "grin", []),
    "thinking": ("look_up", "worried", "flat", []),
    "cry": ("shut", "sad", "open", ["tears"]),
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


def hand(x, y, skin, fist=False):
    r = 9 if fist else 8
    return [f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{r}" fill="{skin}" stroke="{INK}" stroke-width="3"/>']


def arm_points(kind, c, body):
    """Elbow and hand of the far (left) and near (right) arm."""
    (x0, y0, x1, y1) = body
    ls, rs = (x0 + 10, y0 + 16), (x1 - 10, y0 + 16)
    def side(sx, sy, sign, k):
        if k == "down":
            return [(sx + sign * 8, sy + 36), (sx + sign * 6, sy + 68)]
        if k == "open":
            return [(sx + sign * 28, sy + 18), (sx + sign * 50, sy + 2)]
        if k == "up":
            return [(sx + sign * 20, sy - 26), (sx + sign * 30, sy - 58)]
        if k == "forward":
            return [(sx + 30, sy + 10), (sx + 60, sy + 2)]
        if k == "hips":
            return [(sx + sign * 26, sy + 30), (sx + sign * 2, sy + 52)]
        if k == "chin":
            return [(sx + 12, sy + 46), (c[0] + c[2] * 0.45, c[1] + c[2] * 0.95)]
        if k == "present":
            return [(sx + 30, sy - 14), (sx + 56, sy - 46)]
        if k == "front":
            return [(sx + sign * 6, sy + 40), (c[0] + 6 - sign * 2, y0 + 58)]
        if k == "fist_up":
            return [(sx + 26, sy - 20), (sx + 22, sy - 58)]
        if k == "shrug":
            return [(sx + sign * 30, sy + 30), (sx + sign * 50, sy + 4)]
        if k == "mouth":
            return [(sx + 8, sy + 40), (c[0] + c[2] * 0.75, c[1] + c[2] * 0.5)]
        raise KeyError(k)
    kinds = {
        "down": ("down", "down"), "open": ("open", "open"), "up": ("up", "up"), "point": ("down", "forward"),
        "hips": ("hips", "hips"), "chin": ("down", "chin"), "present": ("hips", "present"),
        "together": ("front", "front"), "fist": ("down", "fist_up"), "shrug": ("shrug", "shrug"),
        "whisper": ("hips", "mouth"),
    }[kind]
    left = side(ls[0], ls[1], -1, kinds[0])
    right = side(rs[0], rs[1], 1, kinds[1])
    return [ls] + left, [rs] + right, kind == "fist"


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

def director(face_name, arms, walk, frame):
    skin = SAND
    body = (44, 150, 136, 246)
    head = (92, 110, 40)
    s = legs(90, 236, DEEP, INK, walk, frame)
    x0, y0, x1, y1 = body
    s.append(f'<rect x="{x0}" y="{y0}" width="{x1 - x0}" height="{y1 - y0}" rx="40" fill="{DEEP}" stroke="{INK}" '
             f'stroke-width="4"/>')
    s.append(f'<path d="M76,{y0 + 2} L92,{y0 + 40} L108,{y0 + 2} Z" fill="{CREAM}" stroke="{INK}" stroke-width="3" '
             f'stroke-linejoin="round"/>')
    s.append(f'<path d="M80,{y0 + 6} L92,{y0 + 14} L80,{y0 + 22} Z M104,{y0 + 6} L92,{y0 + 14} L104,{y0 + 22} Z" '
             f'fill="{SUNNY}" stroke="{INK}" stroke-width="2.5" stroke-linejoin="round"/>')
    s.append(f'<circle cx="92" cy="{y0 + 52}" r="3.5" fill="{SUNNY}" stroke="{INK}" stroke-width="1.5"/>')
    s.append(f'<circle cx="92" cy="{y0 + 70}" r="3.5" fill="{SUNNY}" stroke="{INK}" stroke-width="1.5"/>')
    left, right, fist = arm_points(arms, head, body)
    s += limb(left[:-0] if False else left, DEEP, 15) + hand(*left[-1], skin)
    s += limb(right, DEEP, 15) + hand(*right[-1], skin, fist)
    hx, hy, r = head
    s.append(f'<circle cx="{hx}" cy="{hy}" r="{r}" fill="{skin}" stroke="{INK}" stroke-width="4"/>')
    # White tufts of hair at the sides, a shine on top.
    s.append(f'<path d="M{hx - r + 2},{hy - 6} q-12,10 -2,26 q6,-4 10,-2 q-6,-12 -8,-24 Z" fill="{CREAM}" '
             f'stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>')
    s.append(f'<path d="M{hx + r - 2},{hy - 6} q12,10 2,26 q-6,-4 -10,-2 q6,-12 8,-24 Z" fill="{CREAM}" '
             f'stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>')
    s.append(f'<ellipse cx="{hx - 10}" cy="{hy - r + 12}" rx="12" ry="5" fill="{WHITE}" opacity="0.5"/>')
    s += face(hx, hy, r, face_name)
    # Round glasses and a grand moustache.
    dx = r * 0.18
    for x in (hx - r * 0.32 + dx, hx + r * 0.32 + dx):
        s.append(f'<circle cx="{x:.1f}" cy="{hy - r * 0.05:.1f}" r="10" fill="none" stroke="{INK}" '
                 f'stroke-width="2.5"/>')
    mx, my = hx + dx, hy + r * 0.28
    s.append(f'<path d="M{mx:.1f},{my:.1f} q-10,-6 -20,2 q8,6 20,0 q10,6 20,0 q-10,-8 -20,-2 Z" fill="{CREAM}" '
             f'stroke="{INK}" stroke-width="2.5" stroke-linejoin="round"/>')
    return s


def swindler(face_name, arms, walk, frame):
    skin = SAND
    body = (60, 124, 120, 236)
    head = (92, 90, 30)
    s = legs(90, 226, INK, INK, walk, frame, spread=10)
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
    left, right, fist = arm_points(arms, head, body)
    s += limb(left, CORAL, 13) + hand(*left[-1], skin)
    s += limb(right, CORAL, 13) + hand(*right[-1], skin, fist)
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


def player(face_name, arms, walk, frame):
    skin = SAND
    body = (56, 150, 124, 242)
    head = (90, 112, 36)
    s = legs(90, 234, DEEP, CORAL, walk, frame, spread=12)
    x0, y0, x1, y1 = body
    s.append(f'<rect x="{x0}" y="{y0}" width="{x1 - x0}" height="{y1 - y0}" rx="26" fill="{TEAL}" stroke="{INK}" '
             f'stroke-width="4"/>')
    s.append(f'<rect x="74" y="{y0 + 48}" width="32" height="22" rx="8" fill="none" stroke="{INK}" '
             f'stroke-width="2.5"/>')
    s.append(f'<path d="M80,{y0 + 4} L84,{y0 + 30} M100,{y0 + 4} L96,{y0 + 30}" stroke="{CREAM}" '
             f'stroke-width="3" stroke-linecap="round"/>')
    left, right, fist = arm_points(arms, head, body)
    s += limb(left, TEAL, 14) + hand(*left[-1], skin)
    s += limb(right, TEAL, 14) + hand(*right[-1], skin, fist)
    hx, hy, r = head
    s.append(f'<circle cx="{hx}" cy="{hy}" r="{r}" fill="{skin}" stroke="{INK}" stroke-width="4"/>')
    s.append(f'<path d="M{hx - r - 2},{hy - 2} Q{hx - r},{hy - r - 10} {hx + 2},{hy - r - 6} Q{hx + r + 8},'
             f'{hy - r - 4} {hx + r + 2},{hy - 4} Q{hx + 12},{hy - r + 6} {hx - 6},{hy - r + 12} Q{hx - r + 6},'
             f'{hy - r + 14} {hx - r - 2},{hy - 2} Z" fill="{INK}" stroke="{INK}" stroke-width="3" '
             f'stroke-linejoin="round"/>')
    s += face(hx, hy, r, face_name)
    return s


# pose: (face, arms, facing_right, walk)
POSES = {
    "Kantyou": (director, {
        0: ("neutral", "down", True, False), 1: ("smile", "open", True, False), 2: ("neutral", "down", True, True),
        3: ("worried", "down", False, True), 4: ("surprised", "up", True, False),
        5: ("amazed", "together", True, False), 6: ("smile", "together", True, False),
        7: ("grin", "point", True, False), 8: ("amazed", "up", True, False), 9: ("thinking", "chin", True, False),
        10: ("worried", "together", True, False), 11: ("shocked", "open", True, False),
        12: ("sly", "chin", True, False), 13: ("sad", "down", True, False), 14: ("angry", "fist", True, False),
        15: ("smile", "present", True, False), 16: ("worried", "shrug", True, False),
        18: ("laugh", "hips", True, False), 19: ("amazed", "open", True, False),
    }),
    "Sagishi": (swindler, {
        0: ("smile", "down", False, True), 1: ("grin", "down", True, True), 2: ("grin", "point", False, False),
        3: ("smile", "down", False, False), 4: ("sly", "hips", False, False), 5: ("smile", "present", False, False),
        6: ("laugh", "hips", False, False), 7: ("grin", "open", False, False),
        8: ("sly", "together", False, False), 9: ("laugh", "up", False, False), 10: ("wink", "point", False, False),
        11: ("grin", "fist", False, False), 12: ("sly", "whisper", False, False),
        13: ("worried", "shrug", False, False), 14: ("shocked", "up", False, False),
        15: ("grin", "present", True, False), 16: ("amazed", "open", False, False),
        17: ("grin", "fist", False, False), 19: ("cry", "down", False, False),
    }),
    "Plyaer": (player, {
        0: ("smile", "down", True, True), 2: ("smile", "down", True, False), 3: ("grin", "point", True, False),
        6: ("neutral", "together", True, False), 7: ("surprised", "up", True, False),
        8: ("amazed", "together", True, False),
    }),
}


def figure(draw, pose, frame, shadow):
    face_name, arms, right, walk = pose
    body = "\n  ".join(draw(face_name, arms, walk, frame))
    flip = "" if right else f' transform="translate({W},0) scale(-1,1)"'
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


def main(assets):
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
