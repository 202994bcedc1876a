#!/usr/bin/env python3
"""Runs the translation regression set and fails when a sentence that passed
before no longer passes.

Each file SRC-TGT.txt in the set folder holds lines "source<TAB>expected",
translated from SRC, or with SRC "any" from the language the translator
guesses for each sentence (text that mixes languages),
where expected lists the acceptable translations separated by " | "; lines
starting with "#" and empty lines are skipped. passing.txt in the same folder
lists the sentences ("SRC-TGT<TAB>source") that passed at some point; it only
grows, through --update.

Exit status: 0 when every sentence of passing.txt still passes, 1 when one
fails (a regression), when passing.txt names a sentence that no set file has
or when a set file or the translator is broken, 2 on a usage error, 77 when
the data folder has no DATA (ctest reports the test as skipped).
"""

import argparse
import os
import re
import subprocess
import sys
import unicodedata

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, "..", "..", "..", ".."))
SET_NAME = re.compile(r"^([a-z]{2}|any)-([a-z]{2})\.txt$")
GUESSED_SOURCE = "any"
PASSING_NAME = "passing.txt"
PASSING_HEADER = (
    "# Sentences of the regression set that passed at some point, one\n"
    "# \"SRC-TGT<TAB>source\" a line, sorted. run_regression.py --update adds\n"
    "# to it and never removes a line; a line here that fails is a regression.\n"
)
SKIP_STATUS = 77


class SetError(Exception):
    """A set file or passing.txt that cannot be read as intended."""


def normalise(text):
    """NFC, blanks collapsed to one space, trimmed; case and punctuation stay."""
    return re.sub(r"\s+", " ", unicodedata.normalize("NFC", text)).strip()


def read_set(path):
    """Returns [(line number, source, [expected variants])] of one set file."""
    cases = []
    seen = {}
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n").rstrip("\r")
            if not line.strip() or line.startswith("#"):
                continue
            parts = line.split("\t")
            if len(parts) != 2:
                raise SetError(f"{path}:{number}: expected one tab between source and translation")
            source = normalise(parts[0])
            variants = [normalise(v) for v in parts[1].split(" | ")]
            if not source or not all(variants):
                raise SetError(f"{path}:{number}: empty source or translation")
            if source in seen:
                raise SetError(f"{path}:{number}: the source is already on line {seen[source]}")
            seen[source] = number
            cases.append((number, source, variants))
    return cases


def read_sets(folder):
    """Returns {"src-tgt": cases} of every set file in the folder."""
    sets = {}
    for name in sorted(os.listdir(folder)):
        match = SET_NAME.match(name)
        if match:
            sets[f"{match.group(1)}-{match.group(2)}"] = read_set(os.path.join(folder, name))
    return sets


def read_passing(path):
    """Returns the set of (direction, source) that passed at some point."""
    passing = set()
    if not os.path.exists(path):
        return passing
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            parts = line.split("\t")
            if len(parts) != 2 or not SET_NAME.match(parts[0] + ".txt"):
                raise SetError(f"{path}:{number}: expected \"SRC-TGT<TAB>source\"")
            passing.add((parts[0], normalise(parts[1])))
    return passing


def write_passing(path, passing):
    lines = sorted(f"{direction}\t{source}\n" for direction, source in passing)
    with open(path, "w", encoding="utf-8") as f:
        f.write(PASSING_HEADER)
        f.writelines(lines)


def supports_from(program):
    """Whether the program's --help lists the --from option."""
    try:
        result = subprocess.run([program, "--help"], capture_output=True, timeout=60)
    except OSError as error:
        raise SetError(f"cannot run {program}: {error}")
    text = (result.stdout + result.stderr).decode("utf-8", "replace")
    return re.search(r"(^|\s)--from\b", text) is not None


def translate(program, data, direction, sources, use_from, timeout):
    """Translates the sources with one call of the program; one line each."""
    src, tgt = direction.split("-")
    command = [program, "--to", tgt, "--data", data]
    if use_from and src != GUESSED_SOURCE:
        command += ["--from", src]
    try:
        result = subprocess.run(command, input="".join(s + "\n" for s in sources).encode("utf-8"),
                                capture_output=True, timeout=timeout)
    except subprocess.TimeoutExpired:
        raise SetError(f"{direction}: {' '.join(command)} took longer than {timeout} s")
    except OSError as error:
        raise SetError(f"cannot run {program}: {error}")
    if result.returncode != 0:
        raise SetError(f"{direction}: {' '.join(command)} exited with status {result.returncode}:\n"
                       + result.stderr.decode("utf-8", "replace"))
    lines = result.stdout.decode("utf-8", "replace").split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    if len(lines) != len(sources):
        raise SetError(f"{direction}: {len(sources)} lines in, {len(lines)} lines out")
    return [normalise(line) for line in lines]


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--pvtranslate", default=os.path.join(REPO, "build", "bin", "pvtranslate"),
                        help="the translator to run (default: build/bin/pvtranslate)")
    parser.add_argument("--data", help="the folder that holds DATA/ (default: the translator's folder)")
    parser.add_argument("--sets", default=HERE, help="the folder of the set files and passing.txt")
    parser.add_argument("--update", action="store_true",
                        help="add the sentences that pass now to passing.txt")
    parser.add_argument("--timeout", type=float, default=600, help="seconds allowed per direction")
    parser.add_argument("-v", "--verbose", action="store_true", help="print every failing sentence")
    parser.add_argument("directions", nargs="*", metavar="SRC-TGT",
                        help="run only these directions (default: all)")
    args = parser.parse_args(argv)

    data = args.data or os.path.dirname(os.path.abspath(args.pvtranslate))
    if not os.path.isdir(os.path.join(data, "DATA")):
        print(f"skipped: {data} has no DATA folder (run pvdata build)", file=sys.stderr)
        return SKIP_STATUS

    passing_path = os.path.join(args.sets, PASSING_NAME)
    try:
        sets = read_sets(args.sets)
        passing = read_passing(passing_path)
        for direction in args.directions:
            if direction not in sets:
                parser.error(f"no set file {direction}.txt in {args.sets}")
        use_from = supports_from(args.pvtranslate)
    except SetError as error:
        print(f"error: {error}", file=sys.stderr)
        return 1

    failed = False
    known = {(direction, case[1]) for direction, cases in sets.items() for case in cases}
    for direction, source in sorted(passing - known):
        print(f"error: {PASSING_NAME} lists \"{direction}\t{source}\", which no set file has "
              f"(remove the line if the sentence was dropped or reworded)")
        failed = True

    regressions = []
    now_passing = set()
    total_passed = total = 0
    for direction in args.directions or sorted(sets):
        cases = sets[direction]
        try:
            outputs = translate(args.pvtranslate, data, direction, [c[1] for c in cases],
                                use_from, args.timeout)
        except SetError as error:
            print(f"error: {error}", file=sys.stderr)
            failed = True
            continue
        failures = []
        for (number, source, variants), output in zip(cases, outputs):
            if output in variants:
                now_passing.add((direction, source))
            else:
                failures.append((number, source, variants, output))
                if (direction, source) in passing:
                    regressions.append((direction, number, source, variants, output))
        passed = len(cases) - len(failures)
        total_passed += passed
        total += len(cases)
        print(f"{direction}  {passed}/{len(cases)}")
        if args.verbose:
            for number, source, variants, output in failures:
                print(f"  {direction}.txt:{number}: {source}\n"
                      f"      got: {output}\n"
                      f"      expected: {' | '.join(variants)}")
    print(f"total  {total_passed}/{total}")

    new = now_passing - passing
    if args.update:
        if new:
            write_passing(passing_path, passing | new)
        print(f"{len(new)} sentences added to {PASSING_NAME}")
    elif new:
        print(f"{len(new)} sentences pass that {PASSING_NAME} does not list yet; "
              f"--update adds them")

    if regressions:
        print(f"\nREGRESSIONS: {len(regressions)} sentences that passed before fail now:")
        for direction, number, source, variants, output in regressions:
            print(f"  {direction}.txt:{number}: {source}\n"
                  f"      got: {output}\n"
                  f"      expected: {' | '.join(variants)}")
        failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
