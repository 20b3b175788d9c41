#!/usr/bin/env python3
"""The story text checker breaks lines as the game's layout does."""
import pathlib
import sys
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import check_story_text as check  # noqa: E402

KANA = "あいうえおかきくけこさしすせそたちつてと"  # 20 full-width characters


class BreakLines(unittest.TestCase):
    def test_marks_move_the_break(self):
        cases = [
            # (text, hang, lines)
            (KANA[:18] + "。", False, [KANA[:17], KANA[17] + "。"]),
            (KANA[:18] + "。", True, [KANA[:18] + "。"]),
            (KANA[:18] + "」。", True, [KANA[:17], KANA[17] + "」。"]),
            (KANA[:17] + "「" + KANA[17:19], False, [KANA[:17], "「" + KANA[17:19]]),
            (KANA[:17] + "……" + KANA[:2], False, [KANA[:17], "……" + KANA[:2]]),
            (KANA[:17] + "——" + KANA[:2], False, [KANA[:17], "——" + KANA[:2]]),
            (KANA[:18] + "ょ", False, [KANA[:17], KANA[17] + "ょ"]),
            (KANA[:18] + "ー", False, [KANA[:17], KANA[17] + "ー"]),
            (KANA[:18] + KANA[:2], False, [KANA[:18], KANA[:2]]),
            ("、" * 20, False, ["、" * 18, "、" * 2]),
            ("ab\ncd", False, ["ab", "cd"]),
        ]
        for text, hang, lines in cases:
            with self.subTest(text=text, hang=hang):
                self.assertEqual(check.break_lines(text, hang=hang), lines)

    def test_latin_text_wraps_after_the_last_space_that_fits(self):
        text = "Oh dear, the painting is covered in soot and tiny little scratches!"
        lines = check.break_lines(text)
        self.assertEqual(" ".join(lines), text)
        self.assertTrue(all(len(line) * 0.5 <= check.BOX_WIDTH for line in lines))
        self.assertEqual(lines[0], "Oh dear, the painting is covered in")

    def test_a_single_ellipsis_is_told_from_a_pair(self):
        for text, single in [("読み込み中…", True), ("読み込み中……", False), ("あ……い…", True), ("…………", False)]:
            with self.subTest(text=text):
                self.assertEqual(check.single_ellipsis(text), single)


class Titles(unittest.TestCase):
    def test_only_the_table_of_pieces_gives_titles(self):
        doc = "\n".join([
            "## The twenty pieces",
            "| # | title | subject |",
            "| 0 | Sunny Hills | farmhouse |",
            "| 1 | The Dreaming Lady / 夢見る貴婦人 | bust |",
            "## What the stage shows at each reveal",
            "| 0 | turn 26 | piece 0 |",
        ])
        self.assertEqual(list(check.titles(doc)),
                         [(0, {"en": "Sunny Hills"}), (1, {"en": "The Dreaming Lady", "jp": "夢見る貴婦人"})])


if __name__ == "__main__":
    unittest.main()
