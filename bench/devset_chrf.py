#!/usr/bin/env python3
"""Translation quality on development sets: chrF per direction.

Builds parallel development sets from translations that Debian ships,
translates their sources with pvtranslate (and with Apertium where it has
the pair) and prints the chrF score of each direction.

Sets (built into the cache folder, default build/devsets/, on first use;
the Debian packages are fetched with `apt-get download` and unpacked with
`dpkg-deb -x`, nothing is installed):
- libreoffice: the interface messages of libreoffice-l10n-LL (LL = bg de fr
  es it tr ru). A .mo catalogue maps the English message to its
  translation. The mnemonic marks "~" and "_" are dropped; messages with
  placeholders (%1, %PRODUCTNAME, $(ARG1), {x}), markup or entities,
  plural messages, messages without letters or in capitals only (acronyms,
  function names), one-character and very long ones, and those whose
  translation equals the source are left out. A message with several
  translations keeps the most frequent one. French, Spanish and Italian
  messages with the same English message give the pivoted pairs fr-es,
  es-fr, es-it and it-es.
- gnome-help: the Mallard pages of gnome-user-docs, usr/share/help/C/
  against usr/share/help/LL/ (the languages above that the package has).
  The text blocks of a page (title, subtitle, p, the desc of its info)
  outside editorial comments, code and screens are paired by position
  when the English and the translated page have the same sequence of
  blocks (the same element paths); inline markup is reduced to its text,
  key sequences written as Ctrl+Alt+T and menu paths as A ▸ B. A block
  with an empty link (its text comes from the linked page) is left out, and
  so is a block left in English. A language with fewer than 100 pairs
  gives no set (Turkish: the package has a handful of translated blocks).
Each pair set gives en→LL and, reversed, LL→en (not for ru). Every set
is sampled deterministically: the pairs with the smallest SHA-1 of their
English text (--size, default 600 per direction).

Scores: chrF (character n-gram F-score), as published:
- the whitespace of hypothesis and reference is removed, so words are
  joined and spaces never count;
- for each n = 1..6 the character n-grams of a segment are counted and
  the matches are the clipped counts, sum over n-grams of
  min(count in hypothesis, count in reference);
- corpus level: hypothesis n-grams, reference n-grams and matches are
  summed over all segments of the set, per n;
- precision P_n = matches / hypothesis n-grams, recall R_n = matches /
  reference n-grams, taken over the orders n where both totals are
  non-zero, and averaged: P = mean P_n, R = mean R_n;
- chrF = (1 + β²) P R / (β² P + R) with β = 2 (recall weighs four times
  as much as precision), ×100, printed with one decimal; 0 when P + R = 0.

Outputs for inspection go to CACHE/out/SET/SRC-TGT.{src,ref,pv,apertium},
one segment per line. pvtranslate is called once per direction with every
segment on its own line, with --from SRC when its --help lists --from;
Apertium (`apertium -u MODE`) likewise for en-es, es-en, fr-es, es-fr,
es-it and it-es when the mode is installed, with an empty line between
segments (its rules reorder words across a single line break). --json
FILE writes the table (chrF and seconds per set and direction) so that
runs before and after a change can be compared.

  bench/devset_chrf.py [--pvtranslate PROGRAM] [--data DIR] [--cache DIR]
                       [--sets libreoffice,gnome-help] [--directions en-es,fr-en]
                       [--size N] [--no-apertium] [--json FILE]
  bench/devset_chrf.py --self-test
"""
import argparse
import collections
import glob
import hashlib
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import xml.etree.ElementTree as ET

LANGS = ["bg", "de", "fr", "es", "it", "tr", "ru"]
INTO_ONLY = {"ru"}  # pvtranslate translates into Russian only
PIVOTS = [("fr", "es"), ("es", "fr"), ("es", "it"), ("it", "es")]
SETS = ["libreoffice", "gnome-help"]
APERTIUM_MODES = {
    ("en", "es"): "eng-spa", ("es", "en"): "spa-eng",
    ("fr", "es"): "fr-es", ("es", "fr"): "es-fr",
    ("es", "it"): "spa-ita", ("it", "es"): "ita-spa",
}


# ---------------------------------------------------------------- chrF

CHAR_ORDER = 6
BETA = 2.0


def char_ngrams(text, n):
    chars = "".join(text.split())
    return collections.Counter(chars[i:i + n] for i in range(len(chars) - n + 1))


def chrf_statistics(hypotheses, references, order=CHAR_ORDER):
    """Per n = 1..order: [hypothesis n-grams, reference n-grams, matches],
    summed over the segment pairs."""
    totals = [[0, 0, 0] for _ in range(order)]
    for hyp, ref in zip(hypotheses, references, strict=True):
        for n in range(1, order + 1):
            h, r = char_ngrams(hyp, n), char_ngrams(ref, n)
            t = totals[n - 1]
            t[0] += sum(h.values())
            t[1] += sum(r.values())
            t[2] += sum(min(c, r[g]) for g, c in h.items())
    return totals


def chrf_from_statistics(totals, beta=BETA):
    precisions, recalls = [], []
    for n_hyp, n_ref, n_match in totals:
        if n_hyp > 0 and n_ref > 0:
            precisions.append(n_match / n_hyp)
            recalls.append(n_match / n_ref)
    if not precisions:
        return 0.0
    p = sum(precisions) / len(precisions)
    r = sum(recalls) / len(recalls)
    if p + r == 0:
        return 0.0
    b2 = beta * beta
    return 100.0 * (1 + b2) * p * r / (b2 * p + r)


def corpus_chrf(hypotheses, references):
    return chrf_from_statistics(chrf_statistics(hypotheses, references))


def self_test():
    cases = [
        # (hypotheses, references, expected chrF, what)
        (["the same text"], ["the same text"], 100.0, "identical"),
        (["a b"], ["ab"], 100.0, "spaces do not count"),
        (["xyz"], ["abc"], 0.0, "disjoint"),
        ([""], ["abc"], 0.0, "empty hypothesis"),
        # n=1: P 2/2, R 2/3; n=2: P 1/1, R 1/2; n>=3: no hypothesis n-grams.
        # P = 1, R = 7/12, F2 = 5 * 7/12 / (4 + 7/12) = 7/11.
        (["ab"], ["abc"], 700 / 11, "hand-computed"),
        # Corpus level sums the counts before dividing: n=1 gives 3/3 and
        # 3/5 (not the mean of per-segment ratios), n=2 gives 1/1 and 1/3;
        # P = 1, R = (3/5 + 1/3)/2 = 7/15, F2 = 5 * 7/15 / (4 + 7/15) = 35/67.
        (["ab", "c"], ["abc", "cd"], 3500 / 67, "corpus sums"),
        # Clipped counts: "aaa" against "a" matches one unigram, not three.
        # n=1: P 1/3, R 1; n=2, 3: no reference n-grams.
        # F2 = 5 * 1/3 / (4/3 + 1) = 5/7.
        (["aaa"], ["a"], 500 / 7, "clipped counts"),
    ]
    failed = 0
    for hyps, refs, expected, what in cases:
        got = corpus_chrf(hyps, refs)
        if abs(got - expected) > 1e-9:
            print("FAIL %s: chrF %r, expected %r" % (what, got, expected))
            failed += 1
    if clean_message("Au_tomatic ~Save") != "Automatic Save":
        print("FAIL mnemonics are not dropped")
        failed += 1
    for message in ["Page %1 of %2", "%PRODUCTNAME Writer", "$(ARG1) is missing",
                    "<b>Bold</b>", "A", "...", "{0} items", "CHISQ.INV.RT"]:
        if clean_message(message) is not None:
            print("FAIL message kept: %r" % message)
            failed += 1
    # A .mo file with the header, a message with a context and a plural one.
    entries = [("", "Project-Id-Version: x\n"), ("dialog|ok\x04_OK", "_Добре"),
               ("file\0files", "файл\0файла")]
    ids = b"".join(k.encode() + b"\0" for k, _ in entries)
    strs = b"".join(v.encode() + b"\0" for _, v in entries)
    start = 28 + 16 * len(entries)
    table_ids, table_strs, at = b"", b"", start
    for key, _ in entries:
        table_ids += struct.pack("<2I", len(key.encode()), at)
        at += len(key.encode()) + 1
    for _, value in entries:
        table_strs += struct.pack("<2I", len(value.encode()), at)
        at += len(value.encode()) + 1
    mo = struct.pack("<7I", 0x950412DE, 0, len(entries), 28, 28 + 8 * len(entries), 0, 0)
    mo += table_ids + table_strs + ids + strs
    handle, path = tempfile.mkstemp(suffix=".mo")
    with os.fdopen(handle, "wb") as f:
        f.write(mo)
    try:
        got = read_mo(path)
    finally:
        os.remove(path)
    if got != [("dialog|ok", "_OK", "_Добре")]:
        print("FAIL .mo messages %r" % got)
        failed += 1
    page = ('<page xmlns="http://projectmallard.org/1.0/"><info><title>x</title>'
            '<desc>Set the <gui>clock</gui>.</desc></info><title>Keys</title>'
            '<p>Press <keyseq><key>Ctrl</key><key>T</key></keyseq> or choose '
            '<guiseq><gui>File</gui><gui>Open</gui></guiseq>.</p>'
            '<comment><p>draft</p></comment><p>See <link xref="x"/>.</p></page>')
    blocks = mallard_blocks(ET.fromstring(page))
    got = [text for _, text in blocks]
    want = ["Set the clock.", "Keys", "Press Ctrl+T or choose File ▸ Open.", None]
    if got != want:
        print("FAIL Mallard blocks %r, expected %r" % (got, want))
        failed += 1
    print("self-test: %s" % ("failed" if failed else "passed"))
    return 1 if failed else 0


# ---------------------------------------------------------------- packages

def fetch_package(cache, package):
    """Unpacks a Debian package into CACHE/root/PACKAGE/ (once) and returns
    that folder."""
    root = os.path.join(cache, "root", package)
    if os.path.exists(os.path.join(root, ".unpacked")):
        return root
    debs = os.path.join(cache, "debs")
    os.makedirs(debs, exist_ok=True)
    found = glob.glob(os.path.join(debs, package + "_*.deb"))
    if not found:
        print("downloading %s" % package, file=sys.stderr)
        done = subprocess.run(["apt-get", "download", "-q", package], cwd=debs,
                              stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        if done.returncode != 0:
            sys.exit("apt-get download %s failed: %s" % (
                package, done.stderr.decode("utf-8", "replace")))
        found = glob.glob(os.path.join(debs, package + "_*.deb"))
    if not found:
        sys.exit("apt-get download gave no package file for " + package)
    shutil.rmtree(root, ignore_errors=True)
    os.makedirs(root)
    subprocess.run(["dpkg-deb", "-x", sorted(found)[-1], root], check=True)
    open(os.path.join(root, ".unpacked"), "w").close()
    return root


# ---------------------------------------------------------------- cleaning

PLACEHOLDER = re.compile(
    r"%[A-Za-z0-9%]"          # %1, %s, %PRODUCTNAME, %%
    r"|\$\(|\$[A-Za-z0-9{]"   # $(ARG1), $1, ${x}
    r"|\{[^}]*\}"             # {0}, {name}
    r"|#\d|#[A-Z]{2,}"        # #1, #PAGE
    r"|<[A-Za-z/!?][^>]*>"    # markup
    r"|&[A-Za-z#][A-Za-z0-9]*;"  # entities
    r"|\\[ntr\\]"             # escapes left in the text
)
MNEMONIC = re.compile(r"[~_](?=\w)")
MIN_PAIRS = 100  # a language with fewer translated segments gives no set
MAX_CHARS = {"libreoffice": 200, "gnome-help": 400}


def clean_message(text, max_chars=MAX_CHARS["libreoffice"]):
    """The message without mnemonic marks and with its whitespace
    collapsed, or None when it is no fit segment."""
    if PLACEHOLDER.search(text):
        return None
    text = MNEMONIC.sub("", text)
    if "_" in text or "~" in text:
        return None  # identifiers or marks that are no mnemonic
    return fit_segment(text, max_chars)


def fit_segment(text, max_chars):
    text = " ".join(text.split())
    if len(text) < 2 or len(text) > max_chars:
        return None
    letters = [c for c in text if c.isalpha()]
    if not letters:
        return None
    if len(letters) > 1 and all(c.isupper() for c in letters):
        return None  # acronyms and function names (CHISQ.INV.RT)
    return text


def stable_key(text):
    return hashlib.sha1(text.encode("utf-8")).hexdigest()


def most_frequent(translations):
    """The most frequent translation of a source (ties: the smallest)."""
    counts = collections.Counter(translations)
    return min(counts, key=lambda t: (-counts[t], t))


def sample(pairs, size, key=lambda pair: pair[0]):
    return sorted(pairs, key=lambda pair: stable_key(key(pair)))[:size]


# ---------------------------------------------------------------- LibreOffice

def read_mo(path):
    """(context, msgid, msgstr) of a gettext .mo file; plural messages and
    the header are left out."""
    with open(path, "rb") as f:
        data = f.read()
    magic = struct.unpack("<I", data[:4])[0]
    if magic == 0x950412DE:
        endian = "<"
    elif magic == 0xDE120495:
        endian = ">"
    else:
        raise ValueError("not a .mo file: " + path)
    count, ids_at, strs_at = struct.unpack(endian + "3I", data[8:20])
    out = []
    for i in range(count):
        id_len, id_off = struct.unpack(endian + "2I", data[ids_at + 8 * i: ids_at + 8 * i + 8])
        str_len, str_off = struct.unpack(endian + "2I", data[strs_at + 8 * i: strs_at + 8 * i + 8])
        msgid = data[id_off: id_off + id_len].decode("utf-8", "replace")
        msgstr = data[str_off: str_off + str_len].decode("utf-8", "replace")
        if not msgid or "\0" in msgid:
            continue
        context, _, msgid = msgid.rpartition("\x04")
        out.append((context, msgid, msgstr))
    return out


def libreoffice_catalogue(cache, lang):
    """English message → translation, cleaned, over all .mo files of the
    language."""
    root = fetch_package(cache, "libreoffice-l10n-" + lang)
    files = sorted(glob.glob(os.path.join(root, "usr", "lib", "libreoffice", "**",
                                          "LC_MESSAGES", "*.mo"), recursive=True))
    if not files:
        sys.exit("no .mo files in " + root)
    found = collections.defaultdict(list)
    for path in files:
        for _, msgid, msgstr in read_mo(path):
            source, target = clean_message(msgid), clean_message(msgstr)
            if source and target and source != target:
                found[source].append(target)
    return {source: most_frequent(targets) for source, targets in found.items()}


def libreoffice_set(cache, size, directions):
    catalogues = {}
    pairs = {}
    needed = {l for d in directions for l in d if l != "en"}
    for lang in LANGS:
        if lang in needed:
            catalogues[lang] = libreoffice_catalogue(cache, lang)
    for lang, catalogue in catalogues.items():
        chosen = sample(catalogue.items(), size)
        pairs[("en", lang)] = chosen
        if lang not in INTO_ONLY:
            pairs[(lang, "en")] = [(t, s) for s, t in chosen]
    for src, tgt in PIVOTS:
        if src in catalogues and tgt in catalogues:
            shared = [(catalogues[src][en], catalogues[tgt][en], en)
                      for en in catalogues[src] if en in catalogues[tgt]]
            shared = [p for p in shared if p[0] != p[1]]
            chosen = sample(shared, size, key=lambda p: p[2])
            pairs[(src, tgt)] = [(s, t) for s, t, _ in chosen]
    return pairs


# ---------------------------------------------------------------- GNOME help

MAL = "{http://projectmallard.org/1.0/}"
TEXT_BLOCKS = {"title", "subtitle", "desc", "p"}
SKIPPED = {"comment", "code", "screen", "media", "credit", "revision", "license"}


def local(tag):
    return tag.rsplit("}", 1)[-1] if isinstance(tag, str) else ""


def inline_text(element):
    """Plain text of an inline element tree, or None when a part of it is
    filled in when the page is shown (an empty link)."""
    name = local(element.tag)
    if name in ("keyseq", "guiseq"):
        parts = [inline_text(child) for child in element
                 if local(child.tag) not in ("", "comment")]
        if any(p is None for p in parts):
            return None
        return ("+" if name == "keyseq" else " ▸ ").join(p.strip() for p in parts)
    if name == "link" and not (element.text or "").strip() and len(element) == 0:
        return None
    if name == "media":
        return ""
    out = [element.text or ""]
    for child in element:
        if local(child.tag) != "comment":
            text = inline_text(child)
            if text is None:
                return None
            out.append(text)
        out.append(child.tail or "")
    return "".join(out)


def mallard_blocks(page):
    """(element path, text) of the text blocks of a page in document order;
    the text is None for a block that cannot stand as a segment. Inside
    <info> only the page's description counts."""
    blocks = []

    def walk(element, path, in_info):
        name = local(element.tag)
        if name in SKIPPED or not name:
            return
        path = path + "/" + name
        if name in TEXT_BLOCKS and (not in_info or name == "desc"):
            text = inline_text(element)
            blocks.append((path, " ".join(text.split()) if text is not None else None))
            return
        for child in element:
            walk(child, path, in_info or name == "info")

    walk(page, "", False)
    return blocks


def gnome_help_set(cache, size, directions):
    root = fetch_package(cache, "gnome-user-docs")
    help_dir = os.path.join(root, "usr", "share", "help")
    english = os.path.join(help_dir, "C", "gnome-help")
    pages = sorted(f for f in os.listdir(english) if f.endswith(".page"))
    english_blocks = {}
    for name in pages:
        english_blocks[name] = mallard_blocks(ET.parse(os.path.join(english, name)).getroot())
    needed = {l for d in directions for l in d if l != "en"}
    pairs = {}
    report = []
    for lang in LANGS:
        folder = os.path.join(help_dir, lang, "gnome-help")
        if lang not in needed or not os.path.isdir(folder):
            continue
        found = collections.defaultdict(list)
        aligned = 0
        for name in pages:
            path = os.path.join(folder, name)
            if not os.path.exists(path):
                continue
            translated = mallard_blocks(ET.parse(path).getroot())
            source = english_blocks[name]
            if [p for p, _ in translated] != [p for p, _ in source]:
                continue
            aligned += 1
            for (_, s), (_, t) in zip(source, translated):
                if s is None or t is None:
                    continue
                s = fit_segment(s, MAX_CHARS["gnome-help"])
                t = fit_segment(t, MAX_CHARS["gnome-help"])
                if s and t and s != t:
                    found[s].append(t)
        catalogue = {s: most_frequent(ts) for s, ts in found.items()}
        report.append("%s %d/%d pages, %d pairs" % (lang, aligned, len(pages), len(catalogue)))
        if len(catalogue) < MIN_PAIRS:
            report[-1] += " (too few, left out)"
            continue
        chosen = sample(catalogue.items(), size)
        pairs[("en", lang)] = chosen
        if lang not in INTO_ONLY:
            pairs[(lang, "en")] = [(t, s) for s, t in chosen]
    print("gnome-help pages aligned: " + "; ".join(report))
    return pairs


# ---------------------------------------------------------------- translation

def run_lines(command, segments, separator="\n"):
    """The translations that COMMAND writes for the segments, given one a
    line with SEPARATOR between them, and the seconds it took."""
    text = separator.join(" ".join(s.split()) for s in segments) + "\n"
    start = time.monotonic()
    done = subprocess.run(command, input=text.encode("utf-8"),
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    seconds = time.monotonic() - start
    if done.returncode != 0:
        sys.exit("%s failed (%d): %s" % (" ".join(command), done.returncode,
                                         done.stderr.decode("utf-8", "replace")[-2000:]))
    output = done.stdout.decode("utf-8", "replace")
    if output.endswith("\n"):
        output = output[:-1]
    lines = output.split(separator) if output else []
    if len(lines) != len(segments):
        sys.exit("%s gave %d lines for %d segments" % (" ".join(command), len(lines),
                                                        len(segments)))
    return lines, seconds


def pvtranslate_has_from(program):
    done = subprocess.run([program, "--help"], stdout=subprocess.PIPE,
                          stderr=subprocess.STDOUT)
    return re.search(rb"--from\b", done.stdout) is not None


def apertium_modes():
    if not shutil.which("apertium"):
        return set()
    done = subprocess.run(["apertium", "-l"], stdout=subprocess.PIPE,
                          stderr=subprocess.DEVNULL)
    return set(done.stdout.decode().split())


def write_lines(path, lines):
    with open(path, "w", encoding="utf-8") as f:
        f.writelines(line + "\n" for line in lines)


def all_directions():
    out = [("en", l) for l in LANGS] + [(l, "en") for l in LANGS if l not in INTO_ONLY]
    return out + PIVOTS


def parse_directions(text):
    if not text:
        return all_directions()
    out = []
    for item in text.split(","):
        src, _, tgt = item.strip().partition("-")
        if (src, tgt) not in all_directions():
            sys.exit("unknown direction %r (known: %s)" % (
                item, ", ".join("%s-%s" % d for d in all_directions())))
        out.append((src, tgt))
    return out


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    top = os.path.dirname(here)
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--pvtranslate", default=os.path.join(top, "build", "bin", "pvtranslate"))
    parser.add_argument("--data", help="folder holding DATA/ (pvtranslate's --data)")
    parser.add_argument("--cache", default=os.path.join(top, "build", "devsets"),
                        help="folder of the downloaded packages, sets and outputs")
    parser.add_argument("--sets", default=",".join(SETS),
                        help="comma-separated: " + ", ".join(SETS))
    parser.add_argument("--directions", help="comma-separated, e.g. en-es,fr-en (default: all)")
    parser.add_argument("--size", type=int, default=600, help="segments per direction")
    parser.add_argument("--no-apertium", action="store_true")
    parser.add_argument("--json", help="write the table to this file as JSON")
    parser.add_argument("--self-test", action="store_true",
                        help="check the scoring and extraction on small cases and exit")
    args = parser.parse_args()
    if args.self_test:
        return self_test()

    sets = [s.strip() for s in args.sets.split(",") if s.strip()]
    for name in sets:
        if name not in SETS:
            sys.exit("unknown set %r (known: %s)" % (name, ", ".join(SETS)))
    directions = parse_directions(args.directions)
    if not os.access(args.pvtranslate, os.X_OK):
        sys.exit("no program " + args.pvtranslate)
    cache = os.path.abspath(args.cache)
    with_from = pvtranslate_has_from(args.pvtranslate)
    modes = set() if args.no_apertium else apertium_modes()

    results = {"pvtranslate": os.path.abspath(args.pvtranslate), "data": args.data,
               "from_option": with_from, "sets": {}}
    print("pvtranslate: %s%s, %s--from" % (
        results["pvtranslate"], " --data " + args.data if args.data else "",
        "with " if with_from else "without "))
    started = time.monotonic()
    for name in sets:
        print(name, flush=True)
        build = libreoffice_set if name == "libreoffice" else gnome_help_set
        pairs = build(cache, args.size, directions)
        out_dir = os.path.join(cache, "out", name)
        os.makedirs(out_dir, exist_ok=True)
        rows = {}
        header = "%-7s %5s %10s %7s %10s %7s" % ("dir", "segs", "Polyverba", "time",
                                                 "Apertium", "time")
        print(header, flush=True)
        for src, tgt in directions:
            chosen = pairs.get((src, tgt))
            if not chosen:
                if args.directions:  # asked for by name: say it has no set
                    print("%-7s %5d  (no pairs)" % ("%s-%s" % (src, tgt), 0))
                continue
            sources = [s for s, _ in chosen]
            references = [t for _, t in chosen]
            base = os.path.join(out_dir, "%s-%s." % (src, tgt))
            write_lines(base + "src", sources)
            write_lines(base + "ref", references)
            command = [args.pvtranslate, "--to", tgt]
            if with_from:
                command += ["--from", src]
            if args.data:
                command += ["--data", args.data]
            pv, pv_seconds = run_lines(command, sources)
            write_lines(base + "pv", pv)
            row = {"segments": len(chosen),
                   "polyverba": {"chrf": round(corpus_chrf(pv, references), 1),
                                 "seconds": round(pv_seconds, 2)},
                   "apertium": None}
            mode = APERTIUM_MODES.get((src, tgt))
            if mode in modes:
                # An empty line between segments: Apertium reads a text,
                # not lines, and its transfer rules reorder words across
                # a single line break ("Go to previous slide" / "Tasks").
                ap, ap_seconds = run_lines(["apertium", "-u", mode], sources, "\n\n")
                write_lines(base + "apertium", ap)
                row["apertium"] = {"chrf": round(corpus_chrf(ap, references), 1),
                                   "seconds": round(ap_seconds, 2)}
            rows["%s-%s" % (src, tgt)] = row
            ap = row["apertium"]
            line = "%-7s %5d %10.1f %6.1fs %10s %7s" % (
                "%s-%s" % (src, tgt), row["segments"], row["polyverba"]["chrf"],
                row["polyverba"]["seconds"],
                "%.1f" % ap["chrf"] if ap else "-",
                "%.1fs" % ap["seconds"] if ap else "-")
            print(line, flush=True)
        results["sets"][name] = rows
        print()
    results["seconds"] = round(time.monotonic() - started, 1)
    print("total %.0fs" % results["seconds"])
    if args.json:
        with open(args.json, "w", encoding="utf-8") as f:
            json.dump(results, f, indent=1, ensure_ascii=False)
            f.write("\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
