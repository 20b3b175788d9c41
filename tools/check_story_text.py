#!/usr/bin/env python3
"""Checks the texts of the four language tables.

Errors (exit status 1):
- a table that is not valid JSON, a key twice, a wanted key missing or empty
  (the story's keys; with --all every key in tools/localization-keys.txt);
- a story line that needs more lines than the story box holds, broken the
  way the game's text layout breaks it;
- a single "…" in Japanese or Chinese, where "……" is written (also in the
  anti-addiction kit's own texts, which are Chinese);
- a piece whose title docs/story.md gives in a language but whose episode
  names it in no line of that language.

Warnings: a story line longer than two box lines, and a Japanese or Chinese
line whose last box line holds nothing but punctuation.

    tools/check_story_text.py [--all]
"""
import json
import math
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
TABLES = ROOT / "assets" / "Language_Text"
KEY_LIST = ROOT / "tools" / "localization-keys.txt"
STORY_DOC = ROOT / "docs" / "story.md"
KIT_SOURCES = ROOT / "antiaddiction"
LANGS = ("jp", "zh-Hans", "zh-Hant", "en")
STORY_KEY = re.compile(r"^(S\d+_0_\d+(_1)?|S100_\d+|S2_0|S_|Name_\d)$")
LINE_KEY = re.compile(r"^S(\d+)_0_\d+(_1)?$")
TAG = re.compile(r"</?(color|b|i|size)(=[^>]*)?>")

# The story box's text (story/stage.cpp): 560 x 170 px at 30 px, spacing 1.1,
# lines 1.2 sizes high. Widths in sizes: half for Latin, whole for CJK.
BOX_WIDTH = 560 / 30
BOX_LINES = math.floor(170 / (30 * 1.2 * 1.1))
ADVISED_LINES = 2

# The layout's line-breaking marks (engine/ui/text_layout.cpp).
CLOSING = set("、。，．・ー：；？！）」』】》〉”’") | set("ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ")
OPENING = set("（「『【《〈“‘")
WHOLE = ("……", "——")
PUNCTUATION = CLOSING | OPENING | set("…—～!?.,")


def width(c):
    return 0.5 if ord(c) < 0x2000 else 1.0


def splits_whole(text, at):
    return any(text[at - 1:at + 1] == pair[0] + pair[1] for pair in WHOLE)


def may_break(text, at, start):
    """A new line may start at `at`: no closing mark starts it, no opening
    mark ends the line before it, no pair of …… or —— is split."""
    return at > start and not (text[at] in CLOSING or text[at - 1] in OPENING or splits_whole(text, at))


def break_lines(text, line_width=BOX_WIDTH, hang=False):
    """The lines the layout makes of `text`: a wrap breaks after the last
    space that fits, else before the character that overflows, moved back
    until the marks allow it; with `hang` a single closing mark that
    overflows stays on its line past the end."""
    lines = []
    for paragraph in text.split("\n"):
        start, used, i, first = 0, 0.0, 0, len(lines)
        while i < len(paragraph):
            c = paragraph[i]
            if used + width(c) <= line_width + 1e-9 or i == start:
                used += width(c)
                i += 1
                continue
            space = paragraph.rfind(" ", start, i + 1)
            if space > start:
                lines.append(paragraph[start:space].rstrip(" "))
                start = space + 1
                while start < len(paragraph) and paragraph[start] == " ":
                    start += 1
            else:
                cut = i
                if hang and c in CLOSING and not (i + 1 < len(paragraph) and paragraph[i + 1] in CLOSING):
                    cut = i + 1
                else:
                    while cut > start and not may_break(paragraph, cut, start):
                        cut -= 1
                    if cut == start:
                        cut = i
                lines.append(paragraph[start:cut])
                start = cut
            used = sum(width(ch) for ch in paragraph[start:i])
            i = max(i, start)
        if start < len(paragraph) or len(lines) == first:
            lines.append(paragraph[start:])
    return lines


def load(path):
    items = json.loads(path.read_text(encoding="utf-8"))["items"]
    table, dupes = {}, []
    for item in items:
        if item["key"] in table:
            dupes.append(item["key"])
        table[item["key"]] = item["value"]
    return table, dupes


def single_ellipsis(text):
    return re.search(r"(?<!…)…(?!…)", text) is not None


def titles(doc):
    """(piece, {lang: title}) for each row of the doc's table of the twenty
    pieces; other tables of the doc are not titles."""
    order = ("en", "jp", "zh-Hans", "zh-Hant")
    row = re.compile(r"^\| (\d+) \| ([^|]+) \|")
    section = ""
    for line in doc.splitlines():
        if line.startswith("## "):
            section = line
            continue
        m = row.match(line)
        if m and section == "## The twenty pieces":
            names = [t.strip() for t in m.group(2).split(" / ")]
            yield int(m.group(1)), dict(zip(order, names))


def episode_lines(table, episode):
    return [v for k, v in table.items() if (m := LINE_KEY.match(k)) and int(m.group(1)) == episode]


def kit_strings():
    literal = re.compile(r'"((?:[^"\\]|\\.)*)"')
    for path in sorted(KIT_SOURCES.glob("*.[ch]pp")):
        for n, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            for m in literal.finditer(line):
                yield f"{path.relative_to(ROOT)}:{n}", m.group(1)


def main():
    check_all = "--all" in sys.argv[1:]
    wanted = [k.strip() for k in KEY_LIST.read_text(encoding="utf-8").splitlines() if k.strip()]
    if not check_all:
        wanted = [k for k in wanted if STORY_KEY.match(k)]
    errors = warnings = 0

    def report(serious, message):
        nonlocal errors, warnings
        print(("error: " if serious else "warning: ") + message)
        if serious:
            errors += 1
        else:
            warnings += 1

    tables = {}
    for lang in LANGS:
        try:
            table, dupes = load(TABLES / f"localizedText_{lang}.json")
        except (ValueError, KeyError) as exc:
            report(True, f"{lang}: not a valid table: {exc}")
            continue
        tables[lang] = table
        for key in dupes:
            report(True, f"{lang}: {key} appears more than once")
        for key in wanted:
            value = table.get(key)
            if value is None or not value.strip():
                report(True, f"{lang}: {key} is {'missing' if value is None else 'empty'}")
        for key, value in table.items():
            shown = TAG.sub("", value)
            if lang != "en" and single_ellipsis(shown):
                report(True, f"{lang}: {key} has a single '…': {value}")
            if not LINE_KEY.match(key) and key not in ("S_", "S2_0") and not key.startswith("S100_"):
                continue
            lines = break_lines(shown)
            if len(lines) > BOX_LINES:
                report(True, f"{lang}: {key} needs {len(lines)} lines, the box holds {BOX_LINES}: {value}")
            elif len(lines) > ADVISED_LINES:
                report(False, f"{lang}: {key} needs {len(lines)} box lines: {value}")
            if lang != "en" and len(lines) > 1 and all(c in PUNCTUATION for c in lines[-1]):
                report(False, f"{lang}: {key} leaves '{lines[-1]}' alone on its last line: {value}")
        present = sum(1 for k in wanted if table.get(k, "").strip())
        print(f"{lang}: {present}/{len(wanted)} keys present")

    for where, text in kit_strings():
        if single_ellipsis(text):
            report(True, f"{where}: the kit's text has a single '…': {text}")

    for piece, names in titles(STORY_DOC.read_text(encoding="utf-8")):
        episodes = (0, 1) if piece == 0 else (piece + 1,)
        for lang, name in names.items():
            if lang not in tables:
                continue
            said = [v for e in episodes for v in episode_lines(tables[lang], e)]
            if not any(name.lower() in TAG.sub("", v).lower() for v in said):
                report(True, f"{lang}: piece {piece}, \"{name}\", is named in no line of its episode")

    print(f"{errors} errors, {warnings} warnings")
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
