#!/usr/bin/env python3
"""Checks the story's lines in the four language tables.

Every name and line key of the story (and, with --all, every key the game
looks up) must be present once and non-empty in every table, and each table
must be valid JSON. Lines longer than about two lines of the text box are
reported as warnings: 40 characters for Japanese and Chinese, 90 for English,
counted without rich-text tags. A Japanese or Chinese line whose last text
line would hold nothing but punctuation (the story box wraps after 18
full-width characters: 560 px of text at 30 px) is reported too.

    tools/check_story_text.py [--all]
"""
import json
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
TABLES = ROOT / "assets" / "Language_Text"
KEY_LIST = pathlib.Path("/work/shared/resources/localization-keys.txt")
LANGS = {"jp": 40, "zh-Hans": 40, "zh-Hant": 40, "en": 90}
STORY_KEY = re.compile(r"^(S\d+_0_\d+(_1)?|S100_\d+|S2_0|S_|Name_\d)$")
TAG = re.compile(r"</?(color|b|i|size)(=[^>]*)?>")
CJK_LINE = 18
CLOSING = set("。、，！？…」』）—～：；”")


def orphan_tail(text):
    """The punctuation a wrap after CJK_LINE full-width units leaves alone."""
    width, cut = 0.0, None
    for i, c in enumerate(text):
        width += 0.5 if ord(c) < 0x2000 else 1.0
        if width > CJK_LINE and cut is None:
            cut = i
    if cut is None:
        return ""
    tail = text[cut:]
    return tail if all(c in CLOSING for c in tail) else ""


def load(lang):
    path = TABLES / f"localizedText_{lang}.json"
    items = json.loads(path.read_text(encoding="utf-8"))["items"]
    table, dupes = {}, []
    for item in items:
        if item["key"] in table:
            dupes.append(item["key"])
        table[item["key"]] = item["value"]
    return table, dupes


def main():
    check_all = "--all" in sys.argv[1:]
    wanted = [k.strip() for k in KEY_LIST.read_text(encoding="utf-8").splitlines() if k.strip()]
    if not check_all:
        wanted = [k for k in wanted if STORY_KEY.match(k)]
    errors = warnings = 0
    for lang, limit in LANGS.items():
        try:
            table, dupes = load(lang)
        except (ValueError, KeyError) as exc:
            print(f"{lang}: not a valid table: {exc}")
            errors += 1
            continue
        for key in dupes:
            print(f"{lang}: {key} appears more than once")
            errors += 1
        for key in wanted:
            value = table.get(key)
            if value is None or not value.strip():
                print(f"{lang}: {key} is {'missing' if value is None else 'empty'}")
                errors += 1
                continue
            shown = TAG.sub("", value)
            if len(shown) > limit:
                print(f"{lang}: {key} is long ({len(shown)} > {limit}): {value}")
                warnings += 1
            if lang != "en" and STORY_KEY.match(key) and orphan_tail(shown):
                print(f"{lang}: {key} wraps '{orphan_tail(shown)}' alone onto a line: {value}")
                warnings += 1
        present = sum(1 for k in wanted if table.get(k, "").strip())
        print(f"{lang}: {present}/{len(wanted)} keys present")
    print(f"{errors} errors, {warnings} warnings")
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
