#!/usr/bin/python3
"""The pipeline's source checks catch the faults the game would trip over."""

import os
import sys
import unittest

import numpy as np

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools", "assetgen"))
from gen import audio, clipcheck, common, intelligibility, speakers, strings  # noqa: E402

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


RATE = 22050


def tone(seconds, level_db, hz=440.0):
    t = np.arange(int(seconds * RATE)) / RATE
    return audio.db(level_db) * np.sin(2 * np.pi * hz * t)


class SpeechClipChecks(unittest.TestCase):
    def test_loudness_reads_the_reference_tone(self):
        # A full-scale 997 Hz sine reads -3.01 LUFS at any rate; 20 dB down reads 20 LU less.
        for rate in (16000, 22050, 48000):
            t = np.arange(2 * rate) / rate
            self.assertAlmostEqual(audio.loudness(np.sin(2 * np.pi * 997 * t), rate), -3.01, delta=0.05)
            self.assertAlmostEqual(audio.loudness(0.1 * np.sin(2 * np.pi * 997 * t), rate), -23.01, delta=0.05)
        self.assertEqual(audio.loudness(np.zeros(RATE), RATE), float("-inf"))

    def test_normalising_reaches_the_target_below_the_ceiling(self):
        # A quiet clip, a short one and one whose peaks would clip at the target loudness.
        spiky = tone(1.0, -30)
        spiky[::2000] = 0.9
        for signal in (tone(1.0, -40), tone(0.2, -10), spiky):
            out = audio.normalise_loudness(signal, RATE)
            self.assertAlmostEqual(audio.loudness(out, RATE), audio.TARGET_LUFS, delta=0.5)
            self.assertLessEqual(audio.true_peak(out), audio.TRUE_PEAK_DB + 0.01)

    def test_each_fault_is_found(self):
        normal = {f"line{i}": clipcheck.measure(tone(1.0 + i * 0.1, -23), RATE) for i in range(5)}
        self.assertEqual(clipcheck.faults("xx", normal), [])
        clipped = np.clip(tone(1.0, 0) * 2, -1.0, 1.0)
        cases = [
            (np.zeros(RATE), "silent"),
            (tone(1.0, -80), "silent"),
            (clipped, "clipped"),
            (tone(6.5, -23), "longer than 6 s"),
            (tone(1.0, -27), "more than 2 LU"),
            (tone(1.0, -19.5), "more than 2 LU"),
        ]
        for signal, expected in cases:
            found = clipcheck.faults("xx", {**normal, "bad": clipcheck.measure(signal, RATE)})
            self.assertTrue(found and all("bad" in f for f in found), (expected, found))
            self.assertTrue(any(expected in f for f in found), (expected, found))

    def test_a_quiet_language_is_found(self):
        self.assertEqual(clipcheck.across({"a": -20.0, "b": -21.5, "c": -19.0}), [])
        found = clipcheck.across({"a": -20.0, "b": -20.5, "c": -23.0})
        self.assertEqual(len(found), 1)
        self.assertIn("c:", found[0])

    def test_an_mp3_round_trip_keeps_the_measures(self):
        signal = audio.normalise_loudness(tone(1.0, -30), RATE)
        path = os.path.join(os.environ.get("TMPDIR", "/tmp"), f"moxalo-clipcheck-{os.getpid()}.mp3")
        try:
            audio.encode_mp3(path, signal, RATE, bitrate=48)
            with open(path, "rb") as f:
                measured = clipcheck.measure(*clipcheck.decode_mp3(f.read()))
        finally:
            os.unlink(path)
        self.assertAlmostEqual(measured["lufs"], audio.TARGET_LUFS, delta=0.5)
        self.assertLess(measured["sample_peak"], clipcheck.CLIPPED_DB)


class VoiceTable(unittest.TestCase):
    def test_every_language_has_a_voice_of_a_known_engine(self):
        from gen import common

        self.assertEqual(sorted(speakers.VOICES), sorted(common.LANGUAGES))
        for engine, name, _ in list(speakers.VOICES.values()) + list(speakers.ENGLISH_CANDIDATES.values()):
            self.assertIn(engine, ("espeak-ng", "festival", "flite"), name)
        self.assertIn(speakers.VOICES["en"], speakers.ENGLISH_CANDIDATES.values())

    def test_festival_texts_stay_data(self):
        # Read back as the Scheme reader does: quotes and backslashes cannot end the string early.
        def read_back(literal):
            self.assertTrue(literal.startswith('"') and literal.endswith('"'), literal)
            out, i, body = [], 0, literal[1:-1]
            while i < len(body):
                if body[i] == "\\":
                    i += 1
                else:
                    self.assertNotEqual(body[i], '"', literal)
                out.append(body[i])
                i += 1
            return "".join(out)

        for text in ('Tap "me")) (system "rm")', "a\\b\\", 'end \\"', "two\nlines"):
            self.assertEqual(read_back(speakers._scheme_string(text)), " ".join(text.split()))
        self.assertEqual(speakers._precompose_nukta("\u092b\u093c \u091c\u093c"), "\u095e \u095b")


class EnglishVoiceChoice(unittest.TestCase):
    def test_transcripts_are_scored_by_their_words(self):
        self.assertEqual(intelligibility.words("Uh-oh! Let's see, Polar Bear."), ["uh", "oh", "let's", "see", "polar", "bear"])
        self.assertEqual(intelligibility.word_errors(["tap", "on", "me"], ["tap", "me"]), 1)
        self.assertEqual(intelligibility.word_errors(["tap"], ["cap", "the", "map"]), 3)

    def test_the_table_voice_must_be_understood_best_and_often(self):
        repo = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..")
        ctx = common.Context(repo, "/nonexistent", "/nonexistent")
        labels = list(speakers.ENGLISH_CANDIDATES)
        chosen = next(k for k, v in speakers.ENGLISH_CANDIDATES.items() if v == speakers.VOICES["en"])
        other = next(k for k in labels if k != chosen)
        real = intelligibility.score
        cases = [({chosen: 0.6, other: 0.5}, []),
                 ({chosen: 0.5, other: 0.6}, ["understood better"]),
                 ({chosen: 0.3, other: 0.2}, ["fewer than"])]
        try:
            for shares, expected in cases:
                by_voice = [(speakers.ENGLISH_CANDIDATES[k], shares.get(k, 0.0)) for k in labels]
                intelligibility.score = lambda voice, texts, by_voice=by_voice: {
                    "share": next(share for v, share in by_voice if v == voice), "wer": 0.5, "clips": []}
                _, faults = intelligibility.run(ctx)
                self.assertEqual(len(faults), len(expected), (shares, faults))
                for fault, text in zip(faults, expected):
                    self.assertIn(text, fault)
        finally:
            intelligibility.score = real


if __name__ == "__main__":
    unittest.main()
