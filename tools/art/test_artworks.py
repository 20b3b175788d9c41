#!/usr/bin/env python3
"""A copy of a picture seen through a spot keeps every pixel of the spot: its
filters are cut to the spot in the user space they run in, or left whole."""
import pathlib
import re
import sys
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import artworks  # noqa: E402

BLUR = '<filter id="s" x="-20%" y="-20%" width="140%" height="140%"><feGaussianBlur stdDeviation="4"/></filter>'
VIEW = (100, 200, 50, 40)  # picture pixels; the blur reaches 3 x 4 + 2 = 14 further


def regions(svg):
    return re.findall(r'<feGaussianBlur[^>]*?(?: x="([^"]*)" y="([^"]*)" width="([^"]*)" height="([^"]*)")?/>', svg)


class SeenThrough(unittest.TestCase):
    def test_filters_are_cut_in_their_own_user_space(self):
        cases = [
            # (where the filtered shape is, the blur's region in its user space; None: left whole)
            ('<rect width="9" height="9" filter="url(#s)"/>', ("86", "186", "79", "69")),
            ('<g transform="translate(60 150)"><rect width="9" height="9" filter="url(#s)"/></g>',
             ("26", "36", "79", "69")),
            ('<g transform="scale(2)"><rect width="9" height="9" filter="url(#s)"/></g>', ("36", "86", "54", "49")),
            ('<rect width="9" height="9" filter="url(#s)"/>'
             '<g transform="translate(0 100)"><rect width="9" height="9" filter="url(#s)"/></g>',
             ("86", "86", "79", "169")),
            ('<g transform="rotate(30)"><rect width="9" height="9" filter="url(#s)"/></g>', None),
            ('<defs><g id="g"><rect width="9" height="9" filter="url(#s)"/></g></defs><use href="#g"/>', None),
            ('<clipPath id="c"><rect width="9" height="9" filter="url(#s)"/></clipPath>', None),
        ]
        for shape, region in cases:
            with self.subTest(shape=shape):
                out = artworks.seen_through("<defs>%s</defs>%s" % (BLUR, shape), VIEW, "t")
                self.assertEqual(regions(out), [region or ("", "", "", "")])

    def test_the_copy_refers_only_to_its_own_ids(self):
        body = '<defs>%s<g id="g"><circle r="5"/></g></defs><use href="#g" filter="url(#s)"/>' % BLUR
        out = artworks.seen_through(body, VIEW, "t")
        self.assertEqual(re.findall(r'id="([^"]+)"', out), ["s-t", "g-t"])
        self.assertIn('href="#g-t"', out)
        self.assertIn('filter="url(#s-t)"', out)


if __name__ == "__main__":
    unittest.main()
