#!/usr/bin/env python3
"""Checks run_regression.py against a fake translator: what counts as a pass,
the exit statuses, and that passing.txt only grows."""

import os
import subprocess
import sys
import tempfile
import textwrap
import unittest

RUNNER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "run_regression.py")

# Answers from FAKE_ANSWERS ("TGT<TAB>source<TAB>output" lines), the source
# itself otherwise; its arguments are appended to FAKE_LOG; --help lists
# --from when FAKE_FROM is set.
FAKE = textwrap.dedent("""\
    import os, sys
    args = sys.argv[1:]
    with open(os.environ["FAKE_LOG"], "a", encoding="utf-8") as log:
        log.write(" ".join(args) + "\\n")
    if args == ["--help"]:
        print("  --to LANG  target language")
        if os.environ.get("FAKE_FROM"):
            print("  --from LANG  source language")
        sys.exit(0)
    target = args[args.index("--to") + 1]
    answers = {}
    with open(os.environ["FAKE_ANSWERS"], encoding="utf-8") as f:
        for line in f:
            tgt, source, output = line.rstrip("\\n").split("\\t")
            answers[(tgt, source)] = output
    for line in sys.stdin.read().splitlines():
        sys.stdout.write(answers.get((target, line), line) + "\\n")
""")


class RunnerTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        root = self.tmp.name
        self.sets = os.path.join(root, "sets")
        self.data = os.path.join(root, "bin")
        os.makedirs(self.sets)
        os.makedirs(os.path.join(self.data, "DATA"))
        self.program = os.path.join(self.data, "pvtranslate")
        with open(self.program, "w", encoding="utf-8") as f:
            f.write(f"#!{sys.executable}\n" + FAKE)
        os.chmod(self.program, 0o755)
        self.answers = os.path.join(root, "answers.tsv")
        self.log = os.path.join(root, "log.txt")
        self.env = dict(os.environ, FAKE_ANSWERS=self.answers, FAKE_LOG=self.log)
        self.env.pop("FAKE_FROM", None)
        self.write("en-de.txt", "# heading\n"
                   "The house.\tDas Haus.\n"
                   "The dog.\tDer Hund. | Ein Hund.\n"
                   "The cat.\tDie Katze.\n")
        self.set_answers({"The house.": "Das Haus.", "The dog.": "Ein Hund.",
                          "The cat.": "Die Kater."})

    def tearDown(self):
        self.tmp.cleanup()

    def write(self, name, text):
        with open(os.path.join(self.sets, name), "w", encoding="utf-8") as f:
            f.write(text)

    def set_answers(self, answers, target="de"):
        with open(self.answers, "w", encoding="utf-8") as f:
            for source, output in answers.items():
                f.write(f"{target}\t{source}\t{output}\n")

    def run_runner(self, *args):
        result = subprocess.run(
            [sys.executable, RUNNER, "--pvtranslate", self.program, "--sets", self.sets, *args],
            capture_output=True, text=True, env=self.env, timeout=60)
        return result.returncode, result.stdout + result.stderr

    def passing(self):
        with open(os.path.join(self.sets, "passing.txt"), encoding="utf-8") as f:
            return [line for line in f.read().splitlines() if not line.startswith("#")]

    def test_update_records_passes_and_a_later_failure_is_a_regression(self):
        status, out = self.run_runner("--update")
        self.assertEqual(status, 0, out)
        self.assertIn("en-de  2/3", out)
        self.assertEqual(self.passing(), ["en-de\tThe dog.", "en-de\tThe house."])

        self.set_answers({"The house.": "Das Haus.", "The dog.": "Der Hunde.",
                          "The cat.": "Die Katze."})
        status, out = self.run_runner("--update")
        self.assertEqual(status, 1, out)
        self.assertIn("REGRESSIONS", out)
        self.assertIn("The dog.", out.split("REGRESSIONS")[1])
        self.assertIn("Der Hunde.", out.split("REGRESSIONS")[1])
        # The failing sentence stays listed; the newly passing one joins, sorted.
        self.assertEqual(self.passing(),
                         ["en-de\tThe cat.", "en-de\tThe dog.", "en-de\tThe house."])

    def test_a_listed_sentence_missing_from_the_sets_is_an_error(self):
        self.write("passing.txt", "en-de\tThe house.\nen-de\tThe horse.\n")
        status, out = self.run_runner()
        self.assertEqual(status, 1, out)
        self.assertIn("The horse.", out)

    def test_comparison_normalises_blanks_and_composition_but_not_case_or_punctuation(self):
        cases = [
            ("  Das   Haus. ", True),
            ("Das\u00a0Haus.", True),
            ("das Haus.", False),
            ("Das Haus", False),
            ("Das Haus !", False),
        ]
        for output, passes in cases:
            with self.subTest(output=output):
                self.set_answers({"The house.": output})
                status, out = self.run_runner("-v", "en-de")
                self.assertEqual(status, 0, out)
                self.assertIn("en-de  1/3" if passes else "en-de  0/3", out)
        # A decomposed "ö" in the output matches the composed one expected.
        self.write("en-de.txt", "Loud.\tLaut gehört.\n")
        self.set_answers({"Loud.": "Laut geho\u0308rt."})
        status, out = self.run_runner()
        self.assertIn("en-de  1/1", out)

    def test_source_language_is_passed_only_when_help_lists_the_option(self):
        for listed in (False, True):
            with self.subTest(listed=listed):
                if listed:
                    self.env["FAKE_FROM"] = "1"
                open(self.log, "w").close()
                self.run_runner()
                with open(self.log, encoding="utf-8") as f:
                    calls = [line for line in f.read().splitlines() if line != "--help"]
                self.assertEqual(len(calls), 1)
                self.assertEqual("--from en" in calls[0], listed, calls[0])
                self.assertIn("--to de", calls[0])

    def test_a_set_of_mixed_languages_leaves_the_source_language_to_the_translator(self):
        self.env["FAKE_FROM"] = "1"
        self.write("any-de.txt", "The house. La maison.\tDas Haus. Das Haus.\n")
        self.set_answers({"The house.": "Das Haus.", "The dog.": "Ein Hund.",
                          "The house. La maison.": "Das Haus. Das Haus."})
        open(self.log, "w").close()
        status, out = self.run_runner("--update")
        self.assertEqual(status, 0, out)
        self.assertIn("any-de  1/1", out)
        self.assertIn("any-de\tThe house. La maison.", self.passing())
        with open(self.log, encoding="utf-8") as f:
            calls = [line for line in f.read().splitlines() if line != "--help"]
        self.assertEqual(sorted("--from" in call for call in calls), [False, True], calls)

    def test_missing_data_folder_skips(self):
        os.rmdir(os.path.join(self.data, "DATA"))
        status, out = self.run_runner()
        self.assertEqual(status, 77, out)
        self.assertIn("no DATA", out)

    def test_a_line_without_a_tab_is_reported_with_its_place(self):
        self.write("en-fr.txt", "The house. La maison.\n")
        status, out = self.run_runner()
        self.assertEqual(status, 1, out)
        self.assertIn("en-fr.txt:1", out)


if __name__ == "__main__":
    unittest.main()
