#!/usr/bin/python3
"""The pipeline's source checks catch the faults the game would trip over."""

import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools", "assetgen"))
from gen import strings  # noqa: E402

ENGLISH = b'"OK" = "OK";\n"EMAIL SHARING MESSAGE" = "Look: %s";\n'


class StringFileChecks(unittest.TestCase):
    def test_faults_are_reported(self):
        cases = [
            (b'"OK" = "OK";\n"EMAIL SHARING MESSAGE" = "Hier: %s";', "line break"),
            (b'"OK" = "see http://x";\n"EMAIL SHARING MESSAGE" = "%s";\n', "//"),
            (b'"OK" = "Gut";\n', "missing keys"),
            (b'"OK" = "100%";\n"EMAIL SHARING MESSAGE" = "%s";\n', "exactly 0 %s"),
            (b'"OK" = "Gut";\n"EMAIL SHARING MESSAGE" = "%s %s";\n', "exactly 1 %s"),
            (b'"OK" = "";\n"EMAIL SHARING MESSAGE" = "%s";\n', "empty text"),
            (b'"OK" = "Gut"\n"EMAIL SHARING MESSAGE" = "%s";\n', "not a line"),
            (b'"OK" = "\xff";\n"EMAIL SHARING MESSAGE" = "%s";\n', "not UTF-8"),
        ]
        reference, faults = strings.check_file("en", ENGLISH)
        self.assertEqual(faults, [])
        for data, expected in cases:
            _, faults = strings.check_file("xx", data, reference)
            self.assertTrue(any(expected in f for f in faults), (data, faults))

    def test_parser_follows_the_game(self):
        table = strings.parse(b'"a" = "one\\ntwo";\n  "b"="x";;\r\n"a" = "again";\n"c" = "x // y";\nnoequals\n')
        self.assertEqual(table, {"a": "again", "b": "x"})
        self.assertEqual(strings.parse(b'"a" = "one\\ntwo";\n'), {"a": "one\ntwo"})
        # The game never reads a file's last byte: a file without a final line break loses a character.
        self.assertEqual(strings.parse(b'"a" = "xyz'), {"a": "xy"})


if __name__ == "__main__":
    unittest.main()
