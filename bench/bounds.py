#!/usr/bin/env python3
"""Runs tesvindo on small definition files that expand without end, or nearly, and prints
the wall time, peak RSS and outcome of each: the program promises that a definition file
below 1 MB completes or fails with a "失敗" message within 10 s and 1 GB on a 2-core
machine.

    python3 bench/bounds.py [--program build-bench/tesvindo] [FUZZ-INPUT]...

Each site is written to a fresh temporary folder and run once with TESVINDO_UI=terminal.
With FUZZ-INPUT files (the pipeline fuzz target's inputs, e.g. its slow units in
build-fuzz/artifacts/pipeline/), those sites are run instead of the built-in ones.
"""

import argparse
import os
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
CRLF = "\r\n"
LIMIT_S, LIMIT_MB, INPUT_MAX = 10.0, 1024, 1 << 20


def export(path, body):
    return "{: begin-define-export(" + path + ") :}" + CRLF + body + CRLF + "{: end :}" + CRLF


def component(name, body):
    return "{: begin-define-component(" + name + ") :}" + CRLF + body + CRLF + "{: end :}" + CRLF


def table(name, header, rows):
    return ("{: begin-define-table(" + name + ") :}" + CRLF + header + CRLF +
            "".join(r + CRLF for r in rows) + "{: end :}" + CRLF)


def sites():
    """(name, {file: text}) with def.txt the definition file; texts are ASCII."""
    yield "a loop inside its own table's definition", {
        "def.txt": "{: begin-define-table(t) :}\r\nc\r\n{:begin-exec-loop(t as b):}\r\n"
                   "}{: loop(b.c) :}\r\n{: end :}\n{: end :}"}
    yield "a loop whose rows refill its table", {
        "def.txt": "{: begin-define-table(t) :}\r\nn\r\nx{: begin-exec-loop(t as i) :}\r\n"
                   "{: loop(i.n) :}\r\n{: end-exec-loop :}\r\n{: end :}\r\n"}
    a = "".join("x" * 78 + CRLF for _ in range(100))
    yield "a 16 MB loop body over 300 rows", {
        "def.txt": table("t", "n", [str(i) for i in range(300)]) +
                   export("o.txt", "{: begin-exec-loop(t as r) :}\r\n{: import(c.txt) :}\r\n{: end :}"),
        "a.txt": a, "b.txt": "{: import(a.txt) :}\r\n" * 40, "c.txt": "{: import(b.txt) :}\r\n" * 50}
    # Each reference search backtracks heavily but within its own limit: the run's shared
    # allowance stops the loop.
    yield "a backtracking column over many references", {
        "def.txt": table("t", "c|(a*)*b", [str(i) for i in range(20)]) +
                   export("o.txt", "{: begin-exec-loop(t as r) :}\r\n" +
                          ("a" * 21 + "Xab) :}" + CRLF) * 50 + "{: end :}")}
    doubling = component("c0", "x" * 10)
    for i in range(1, 24):
        doubling += component("c%d" % i, "{: include(c%d) :}{: include(c%d) :}" % (i - 1, i - 1))
    yield "components doubling 23 times", {"def.txt": doubling + export("o.txt", "{: include(c23) :}")}
    files = {"def.txt": export("o.txt", "{: import(f1.txt) :}")}
    for i in range(1, 31):
        files["f%d.txt" % i] = ("{: import(f%d.txt) :}\r\n" % (i + 1)) * 2 if i < 30 else "x" * 64 + CRLF
    yield "imports doubling 30 times", files
    yield "10,000 nested blocks", {
        "def.txt": "{: begin-exec-convert(ja2xhtml) :}\r\n" * 10000 + "x\r\n" + "{: end :}\r\n" * 10000}
    # Legitimate but large: about 1 MB of markup included 60 times into one converted page.
    markup = "".join("\uff5c" + "abcdefghij" * 6 + CRLF for _ in range(14000))
    yield "1 MB of markup converted 60 times over", {
        "def.txt": component("m", markup) +
                   export("o.txt", "{: begin-exec-convert(ja2xhtml) :}\r\n" +
                          "{: include(m) :}\r\n" * 60 + "{: end :}")}
    # A near-1 MB table looped into one page per row, each page converted.
    rows = ["p%06d\ttitle %d" % (i, i) for i in range(45000)]
    yield "45,000 rows into 45,000 pages", {
        "def.txt": table("t", "id\ttitle", rows) +
                   "{: begin-exec-loop(t as r) :}\r\n" +
                   export("out/{: loop(r.id) :}.html",
                          "{: begin-exec-convert(ja2xhtml) :}\r\n\u2605{: loop(r.title) :}\r\n{: end :}") +
                   "{: end :}\r\n"}


def fuzz_site(path):
    """The files of a pipeline fuzz input, as fuzz/harness/site_input.h describes them."""
    data = open(path, "rb").read()
    parts = data.split(b"\0")
    files = {"def.txt": parts[0]}
    for k, part in enumerate(parts[1:4], start=1):
        name, _, body = part.partition(b"\n")
        name = name.decode("latin-1")
        pieces = name.split("/")
        safe = (0 < len(name) <= 100 and not name.startswith("/") and
                not any(c in name for c in "\\\r") and all(p not in ("", ".", "..") for p in pieces))
        files[name if safe else "file%d.txt" % k] = body
    return files


def encode(text):
    return text if isinstance(text, bytes) else text.encode("cp932")


def run(program, files):
    with tempfile.TemporaryDirectory() as d:
        size = 0
        for name, text in files.items():
            data = encode(text)
            size += len(data)
            path = os.path.join(d, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as f:
                f.write(data)
        start = time.monotonic()
        with tempfile.TemporaryFile() as out:
            proc = subprocess.Popen([program, "def.txt"], cwd=d, stdout=out,
                                    stderr=subprocess.DEVNULL,
                                    env=dict(os.environ, TESVINDO_UI="terminal"))
            # wait4 gives this child's own peak RSS (in KiB).
            _, status, usage = os.wait4(proc.pid, 0)
            proc.returncode = os.waitstatus_to_exitcode(status)
            wall = time.monotonic() - start
            out.seek(0)
            stdout = out.read()
        memo = stdout.decode("utf-8", "replace")
        outcome = "completed" if proc.returncode == 0 else (
            "failed: " + next((l for l in memo.splitlines() if "失敗" in l), "?").strip())
        return size, wall, usage.ru_maxrss / 1024, proc.returncode, outcome


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--program", default=os.path.join(ROOT, "build-bench", "tesvindo"))
    ap.add_argument("inputs", nargs="*", help="pipeline fuzz inputs to run instead")
    args = ap.parse_args()
    if not os.access(args.program, os.X_OK):
        sys.exit("bounds: no program at %s (bash bench/run.sh builds it)" % args.program)
    print("| site | input | wall | peak RSS | status | outcome |")
    print("|---|---|---|---|---|---|")
    broken = 0
    runs = [(os.path.basename(p), fuzz_site(p)) for p in args.inputs] or sites()
    for name, files in runs:
        size, wall, rss, status, outcome = run(args.program, files)
        within = size < INPUT_MAX and wall <= LIMIT_S and rss <= LIMIT_MB and status in (0, 1)
        broken += not within
        print("| %s | %d B | %.2f s | %.0f MB | %d | %s%s |" % (
            name, size, wall, rss, status, outcome, "" if within else " **over the bound**"))
        sys.stdout.flush()
    sys.exit(1 if broken else 0)


if __name__ == "__main__":
    main()
