#!/usr/bin/python3
"""The pipeline's source checks catch the faults the game would trip over."""

import os
import sys
import unittest

import numpy as np

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools", "assetgen"))
from gen import audio, clipcheck, common, intelligibility, recordings, speakers, strings  # noqa: E402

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


class CallChecks(unittest.TestCase):
    def test_each_call_fault_is_found(self):
        normal = {f"call{i}": clipcheck.measure(tone(1.0 + i * 0.3, -20), RATE) for i in range(5)}
        speech = clipcheck.median_loudness(normal)
        self.assertEqual(clipcheck.call_faults(normal, {"call0", "call4"}, speech), [])
        cases = [
            ("bad", tone(1.0, -22), set(), "more than 1.5 LU"),
            ("bad", np.zeros(RATE), set(), "silent"),
            ("bad", np.where(np.arange(RATE) % 5000 == 0, 1.0, tone(1.0, -20)), set(), "clipped"),
            ("bad", tone(0.6, -20), {"bad"}, "not 0.8-3 s"),
            ("bad", tone(3.2, -20), {"bad"}, "not 0.8-3 s"),
        ]
        for stem, signal, recorded, expected in cases:
            found = clipcheck.call_faults({**normal, stem: clipcheck.measure(signal, RATE)}, recorded, speech)
            self.assertEqual(len(found), 1, (expected, found))
            self.assertIn(expected, found[0])
        # A synthesised call may be short; calls as a whole must be as loud as speech.
        self.assertEqual(clipcheck.call_faults({**normal, "short": clipcheck.measure(tone(0.5, -20), RATE)},
                                               set(), speech), [])
        self.assertIn("spoken lines", clipcheck.call_faults(normal, set(), speech - 1.5)[0])


REPO = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..")


class RecordedCalls(unittest.TestCase):
    def test_the_committed_table_matches_its_cuts_and_licences(self):
        ctx = common.Context(REPO, "/nonexistent", "/nonexistent")
        rows = recordings.load(ctx)
        self.assertTrue(rows)
        self.assertEqual(recordings.check(ctx, rows), [])
        with open(os.path.join(REPO, "assets", "CREDITS.md"), encoding="utf-8") as f:
            credits = {line.split("**")[1]: line for line in f if line.startswith("- **")}
        for row in rows:
            self.assertNotIn(row["licence"], ("GPL-3.0-only", "GPL-3.0-or-later"), row["animal"])
            line = credits.get(row["animal"], "")
            for field in ("package", "version", "path", "licence", "author", "changes"):
                self.assertIn(str(row[field]), line, (row["animal"], field))

    def test_bad_rows_and_mismatched_files_are_refused(self):
        import copy
        import shutil
        import tempfile

        ctx = common.Context(REPO, "/nonexistent", "/nonexistent")
        good = recordings.load(ctx)[0]
        cases = [
            ({"licence": None}, "lacks licence"),
            ({"file": "../x.flac"}, "plain lower-case"),
            ({"path": "/usr/share/../../etc/passwd"}, "without .."),
            ({"sha256": "abc"}, "hex digits"),
            ({"length": 0.5}, "not 0.8-2.95 s"),
            ({"length": 3.0}, "not 0.8-2.95 s"),
            ({"licence": "Not-A-Licence"}, "no licence text"),
            ({"cut_sha256": "0" * 64}, "does not match its SHA-256"),
        ]
        with tempfile.TemporaryDirectory() as scratch:
            os.makedirs(os.path.join(scratch, "assets", "sounds", "recorded"))
            shutil.copytree(os.path.join(REPO, "LICENSES"), os.path.join(scratch, "LICENSES"))
            shutil.copy(os.path.join(REPO, "assets", "sounds", "recorded", good["file"]),
                        os.path.join(scratch, "assets", "sounds", "recorded"))
            temp = common.Context(scratch, "/nonexistent", "/nonexistent")
            for change, expected in cases:
                row = copy.deepcopy(good)
                for field, value in change.items():
                    if value is None:
                        del row[field]
                    else:
                        row[field] = value
                common.write_json(recordings.table_path(temp), {"recordings": [row]})
                try:
                    faults = recordings.check(temp)
                except common.ContentError as error:
                    faults = [str(error)]
                self.assertTrue(any(expected in f for f in faults), (change, faults))
            common.write_json(recordings.table_path(temp), {"recordings": [good, good]})
            with self.assertRaisesRegex(common.ContentError, "a second row"):
                recordings.load(temp)
        with self.assertRaisesRegex(common.ContentError, "path inside the archive"):
            recordings.cat_member("/nonexistent.cat", "../../etc/passwd")

    def test_the_cut_is_the_loudest_call_that_fits(self):
        rate = recordings.RATE

        def at(seconds, signal):
            out = np.zeros(int(7 * rate))
            out[int(seconds * rate):int(seconds * rate) + signal.size] = signal
            return out

        def sine(seconds, level_db):
            return audio.db(level_db) * np.sin(2 * np.pi * 300 * np.arange(int(seconds * rate)) / rate)

        two_calls = at(1.0, sine(0.8, -20)) + at(2.2, sine(0.5, -10))
        start, length = recordings.propose_cut(two_calls)
        self.assertAlmostEqual(start, 0.97, delta=0.03)
        self.assertAlmostEqual(start + length, 2.73, delta=0.03)
        # Far apart, only the louder one; within one long sound, its loudest part.
        start, length = recordings.propose_cut(at(0.5, sine(0.6, -20)) + at(4.0, sine(0.9, -10)))
        self.assertAlmostEqual(start, 3.97, delta=0.03)
        long_sound = at(0.0, sine(7.0, -30)) + at(4.0, sine(1.0, -12))
        start, length = recordings.propose_cut(long_sound)
        self.assertLessEqual(length, recordings.LONGEST - recordings.CODER_ROOM)
        self.assertTrue(start <= 4.0 and start + length >= 5.0, (start, length))
        self.assertIsNone(recordings.propose_cut(np.zeros(rate)))

        piece = recordings.cut(two_calls, {"voice_file_name": "x", "start": 1.0, "length": 0.8, "repeat": 2})
        self.assertEqual(piece.size, int(1.6 * rate))
        self.assertAlmostEqual(audio.loudness(piece, rate), audio.TARGET_LUFS, delta=0.3)
        self.assertEqual(piece[0], 0.0)
        with self.assertRaisesRegex(common.ContentError, "past the recording"):
            recordings.cut(two_calls, {"voice_file_name": "x", "start": 6.5, "length": 1.0})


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
