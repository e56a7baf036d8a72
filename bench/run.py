#!/usr/bin/env python3
"""The benchmark: tesvindo side by side with its peers, and its growth on corpora a-h.

Builds tesvindo (Release) into build-bench/, then prints two Markdown tables:
  converter core  tesvindo's converter against md4c's md_html in one process, memory to
                memory, on the convert work's inputs (MB/s of the median round, ratio);
  side by side  medians of RUNS wall-clock runs (and CPU) of tesvindo and its peers on the
                same work: converting markup (cmark, md4c) and rendering a site (Jinja2, Hugo);
  growth        per corpus, the CPU time at N and 8N (median of RUNS runs), the exponent
                log(t8N/tN)/log 8, the same for user time alone, the peak RSS and the sizes
                of input, working text (the final log) and output.
Each program's input is written once into a fresh temporary folder; the program runs on
it --warmup times unmeasured, then RUNS times measured, each run stopped after --timeout
seconds.
Run through bench/run.sh; scripts/bench-setup.sh installs the peers.
"""
import argparse
import math
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, HERE)
import corpus  # noqa: E402

BUILD = os.path.join(ROOT, "build-bench")
TESVINDO = os.path.join(BUILD, "tesvindo")
MD4C = os.path.join(BUILD, "md4c_driver")
CONVERT_CORE = os.path.join(BUILD, "bench", "convert_core")
WRITE_FLOOR = os.path.join(BUILD, "write_floor")
DONE = "完了しました。"
JINJA_DURABLE = "Jinja2, written durably as tesvindo writes"

# Corpus c's run at 12,500 takes 0.02 s, too short for the kernel's accounting to tell
# its user time from its system time: it starts at 100,000.
FULL_N = {k: 12_500 for k in "abdeh"} | {"c": 100_000, "f": 12.5, "g": 12.5}
QUICK_N = {k: 200 for k in "abcdeh"} | {"f": 0.1, "g": 0.1}
SIDE_FULL = {"convert_mb": 10.0, "rows": 10_000}
SIDE_QUICK = {"convert_mb": 0.5, "rows": 300}
# Unmeasured runs before the measured ones of every program and size: the first runs
# after an input is written pay for memory and page cache the machine has not yet
# handed out (on a virtual machine, a fault on the host per fresh page).
WARMUP = 1
# A growth size is run until its measured runs add up to this much CPU time (at most
# MAX_RUNS runs): the kernel splits a run's time into user and system time by sampling
# at its clock ticks, so the user time of a run of 0.1 s is known to a few ticks only.
GROWTH_MIN_CPU = 10.0
# Every program and size is run until its measured runs add up to this much wall time
# (at most MAX_RUNS runs), so that the median of a run of 0.1 s is known to a few
# milliseconds on a machine whose other work comes and goes.
MIN_WALL = 2.0
MAX_RUNS = 25


def log(msg):
    print(msg, file=sys.stderr, flush=True)


# --- running and measuring ----------------------------------------------------------------
class Result:
    def __init__(self, wall, user, sys_, rss_kb, rc, timed_out):
        self.wall, self.user, self.sys, self.rss_kb = wall, user, sys_, rss_kb
        self.cpu = user + sys_
        self.rc, self.timed_out = rc, timed_out


def measure(cmd, cwd, timeout, stdout_path, env=None):
    """Runs cmd; returns its wall time, CPU time (user+sys) and peak RSS.

    The peak RSS comes from /usr/bin/time: a child forked from this process starts with
    this process's high-water mark, whereas one forked from time does not. The disk is
    synced first, so that a program that waits for the disk (tesvindo's exports) does not
    also wait for the input the benchmark has just written."""
    rss_path = stdout_path + ".rss"
    os.sync()
    with open(stdout_path, "wb") as out:
        start = time.monotonic()
        proc = subprocess.Popen(["/usr/bin/time", "-f", "%M", "-o", rss_path, *cmd], cwd=cwd,
                                stdout=out, stderr=subprocess.STDOUT,
                                env=env, start_new_session=True)
        timed_out = False
        while True:
            pid, status, usage = os.wait4(proc.pid, os.WNOHANG)
            if pid:
                break
            if time.monotonic() - start > timeout:
                timed_out = True
                os.killpg(proc.pid, signal.SIGKILL)
                pid, status, usage = os.wait4(proc.pid, 0)
                break
            time.sleep(0.01)
        wall = time.monotonic() - start
    proc.returncode = os.waitstatus_to_exitcode(status)
    rss_kb = 0
    if os.path.exists(rss_path):
        with open(rss_path) as f:
            digits = [line for line in f.read().split() if line.isdigit()]
            rss_kb = int(digits[-1]) if digits else 0
    return Result(wall, usage.ru_utime, usage.ru_stime, rss_kb, proc.returncode, timed_out)


def tree_size(path):
    total = 0
    for d, _, files in os.walk(path):
        total += sum(os.path.getsize(os.path.join(d, f)) for f in files)
    return total


def run_tesvindo(corpus_dir, timeout):
    """Runs tesvindo on corpus_dir/site.txt from a copy of the executable beside the corpus,
    so its log (the final working text) lands in the same fresh folder."""
    work = os.path.dirname(corpus_dir)
    exe = os.path.join(work, "tesvindo")
    shutil.copy2(TESVINDO, exe)
    env = dict(os.environ, TESVINDO_UI="terminal")
    env.pop("DISPLAY", None)
    out = os.path.join(work, "stdout.txt")
    r = measure([exe, "site.txt"], corpus_dir, timeout, out, env)
    with open(out, "rb") as f:
        text = f.read().decode("utf-8", "replace")
    r.ok = not r.timed_out and r.rc == 0 and DONE in text
    if not r.ok and not r.timed_out:
        log(f"  tesvindo failed (exit {r.rc}): {text.strip().splitlines()[-3:]}")
    logfile = os.path.join(work, "tesvindo.log")
    r.log_size = os.path.getsize(logfile) if os.path.exists(logfile) else None
    r.out_size = tree_size(os.path.join(corpus_dir, "out"))
    return r


def fresh(prefix):
    return tempfile.mkdtemp(prefix=f"tesvindo-bench-{prefix}-")


def repeated(run_once, clean, runs, warmup=None, min_cpu=0.0):
    """Runs run_once() `warmup` (default WARMUP) times unmeasured, then `runs` times, and
    more (up to MAX_RUNS) until the measured runs' CPU time adds up to `min_cpu` seconds
    and their wall time to MIN_WALL seconds, calling clean() before every run but the
    first; returns the run of median CPU time, the measured runs in .runs and the median
    user time in .user_median. A failed run, warm-up or not, ends the series and is
    returned alone."""
    warmup = WARMUP if warmup is None else warmup
    results = []
    i = 0
    short = lambda: (sum(x.cpu for x in results) < min_cpu or
                     sum(x.wall for x in results) < MIN_WALL)
    while i < warmup + runs or (short() and len(results) < MAX_RUNS):
        if i > 0:
            clean()
        r = run_once()
        if not r.ok:
            r.runs = [r]
            r.user_median = r.user
            return r
        if i >= warmup:
            results.append(r)
        i += 1
    r = sorted(results, key=lambda x: x.cpu)[len(results) // 2]
    r.runs = results
    r.user_median = sorted(x.user for x in results)[len(results) // 2]
    return r


def tesvindo_on(kind, n, timeout, keep_out=None, runs=1, rerun=False, min_cpu=0.0):
    """Generates corpus kind at size n in a fresh folder and runs tesvindo on it (see
    repeated; its pages and log removed between runs). With `rerun`, the pages stay:
    every measured run is a rerun over the pages of the run before."""
    work = fresh(kind)
    try:
        site_dir = os.path.join(work, "corpus")
        corpus.make(kind, n, site_dir)
        in_size = tree_size(site_dir)

        def clean():
            if not rerun:
                shutil.rmtree(os.path.join(site_dir, "out"), ignore_errors=True)
            for name in ("tesvindo.log", "stdout.txt"):
                if os.path.exists(os.path.join(work, name)):
                    os.remove(os.path.join(work, name))

        r = repeated(lambda: run_tesvindo(site_dir, timeout), clean, runs,
                     max(WARMUP, 1) if rerun else None, min_cpu)
        r.in_size = in_size
        if keep_out and r.ok:
            shutil.copytree(os.path.join(site_dir, "out"), keep_out)
        return r
    finally:
        shutil.rmtree(work, ignore_errors=True)


def peer_on(prepare, cmd_of, timeout, keep_out=None, runs=1, rerun=False):
    """prepare(work) writes the peer's input; cmd_of(work) gives its command and output.
    Runs it on that input (see repeated; its output removed between runs, or with
    `rerun` kept, so that every measured run is a rerun over it)."""
    work = fresh("peer")
    try:
        prepare(work)
        cmd, out = cmd_of(work)

        def run_once():
            r = measure(cmd, work, timeout, os.path.join(work, "stdout.txt"))
            r.ok = not r.timed_out and r.rc == 0
            if not r.ok and not r.timed_out:
                with open(os.path.join(work, "stdout.txt"), errors="replace") as f:
                    log(f"  {cmd[0]} failed (exit {r.rc}): {f.read()[-300:]}")
            return r

        def clean():
            if rerun:
                return
            if os.path.isdir(out):
                shutil.rmtree(out)
            elif os.path.exists(out):
                os.remove(out)

        r = repeated(run_once, clean, runs, max(WARMUP, 1) if rerun else None)
        if keep_out and r.ok:
            shutil.copytree(out, keep_out) if os.path.isdir(out) else shutil.copy2(out, keep_out)
        return r
    finally:
        shutil.rmtree(work, ignore_errors=True)


# --- building --------------------------------------------------------------------------------
def build():
    log("building tesvindo (Release) into build-bench/ ...")
    subprocess.run(["cmake", "-S", ROOT, "-B", BUILD, "-DCMAKE_BUILD_TYPE=Release",
                    "-DTESVINDO_BUILD_TESTS=OFF", "-DTESVINDO_WITH_WINDOW=OFF",
                    "-DTESVINDO_BUILD_BENCH=ON"],
                   check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", BUILD, "-j", str(os.cpu_count() or 2),
                    "--target", "tesvindo", "convert_core"], check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cc", "-O2", os.path.join(HERE, "md4c_driver.c"), "-o", MD4C,
                    "-lmd4c-html", "-lmd4c"], check=True)
    subprocess.run(["cc", "-O2", os.path.join(HERE, "write_floor.c"), "-o", WRITE_FLOOR],
                   check=True)


# --- converter core --------------------------------------------------------------------------
def converter_core(sizes, rounds):
    """tesvindo's converter and md4c's md_html in one process on the convert work's inputs:
    corpus f's block body and the Markdown of the same size."""
    mb = sizes["convert_mb"]
    work = fresh("core")
    try:
        markup, md = os.path.join(work, "f.txt"), os.path.join(work, "in.md")
        corpus.markup_body(mb, markup)
        corpus.markdown_input(mb, md)
        log(f"converter core: {mb:g} MB, {rounds} rounds")
        done = subprocess.run([CONVERT_CORE, markup, md, str(rounds)], check=True,
                              capture_output=True, text=True)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    lines = done.stdout.splitlines()
    tesvindo, md4c, ratio = lines[-1].split()[1:]
    table = ["| work | tesvindo MB/s | md4c MB/s | tesvindo/md4c |", "|---|---:|---:|---:|",
             f"| converter core: {mb:g} MB, memory to memory, one thread each "
             f"| {tesvindo} | {md4c} | {ratio} |"]
    return table, ["    " + line for line in lines[:-1]]


# --- side by side ----------------------------------------------------------------------------
def medians(results):
    ok = [r for r in results if r.ok]
    if len(ok) < len(results):
        return None
    return statistics.median(r.wall for r in ok), statistics.median(r.cpu for r in ok)


def same_tree(a, b):
    """True when both folders hold the same file names with the same bytes."""
    names_a, names_b = sorted(os.listdir(a)), sorted(os.listdir(b))
    if names_a != names_b:
        return False
    for name in names_a:
        with open(os.path.join(a, name), "rb") as fa, open(os.path.join(b, name), "rb") as fb:
            if fa.read() != fb.read():
                return False
    return True


def side_by_side(sizes, runs, timeout):
    mb, rows = sizes["convert_mb"], sizes["rows"]
    py = sys.executable
    tasks = {}
    # Convert: tesvindo's ja2xhtml on corpus f against the Markdown peers on a file of
    # about the same size and structure.
    md = lambda w: corpus.markdown_input(mb, os.path.join(w, "in.md"))
    convert_title = f"convert {mb:g} MB of markup"
    # What tesvindo writes there (the log of the imported text, the log of the final text,
    # the page), for the floor below.
    written = {"log1": 1, "log2": 1, "page": 1}

    def tesvindo_f(keep, n):
        r = tesvindo_on("f", mb, timeout, keep, n)
        if r.ok:
            written.update(log1=r.in_size, log2=r.log_size or 1, page=r.out_size)
        return r

    tasks[convert_title] = [
        ("tesvindo (corpus f, ja2xhtml)", tesvindo_f),
        # cmark writes to stdout, which the harness sends to a file.
        ("cmark", lambda keep, n: peer_on(md, lambda w: (["cmark", "--unsafe", "in.md"],
                                                          os.path.join(w, "stdout.txt")),
                                             timeout, runs=n)),
        ("md4c (md_html)", lambda keep, n: peer_on(
            md, lambda w: ([MD4C, "in.md", "out.html"], os.path.join(w, "out.html")), timeout,
            runs=n)),
        # The file system alone writing the same bytes as tesvindo writes them: the log
        # twice (a temporary file renamed into place each, not waited for), then the page
        # (a temporary file, one syncfs, a rename).
        ("floor: the log twice + the page, as tesvindo writes them", lambda keep, n: peer_on(
            lambda w: None,
            lambda w: ([WRITE_FLOOR, "run", str(written["log1"]), str(written["log2"]),
                        str(written["page"]), "run"], os.path.join(w, "run")), timeout, runs=n)),
    ]
    site_title = f"{rows:,} rows into {rows:,} pages + index"
    tasks[site_title] = [
        ("tesvindo (corpus e)", lambda keep, n: tesvindo_on("e", rows, timeout, keep, n)),
        ("Jinja2", lambda keep, n: peer_on(
            lambda w: corpus.jinja_inputs(rows, os.path.join(w, "peer")),
            lambda w: ([py, os.path.join(HERE, "jinja_peer.py"), "peer", "out"],
                       os.path.join(w, "out")), timeout, keep, n)),
        # The same pages written as tesvindo writes exports, so that neither can be seen
        # half-written after a crash: the work at the same promise.
        (JINJA_DURABLE, lambda keep, n: peer_on(
            lambda w: corpus.jinja_inputs(rows, os.path.join(w, "peer")),
            lambda w: ([py, os.path.join(HERE, "jinja_peer.py"), "--durable", "peer", "out"],
                       os.path.join(w, "out")), timeout, keep, n)),
        ("Hugo", lambda keep, n: peer_on(
            lambda w: corpus.hugo_site(rows, os.path.join(w, "site")),
            lambda w: (["hugo", "--quiet", "-s", "site", "-d", "public"],
                       os.path.join(w, "site", "public")), timeout, runs=n)),
    ]
    # The same site run again over its own pages, unchanged: tesvindo leaves every page
    # as it is; the peers write theirs again. Beside them tesvindo's first run.
    rerun_title = f"rerun of the unchanged {rows:,}-page site"
    jinja_cmd = lambda durable: lambda w: (
        [py, os.path.join(HERE, "jinja_peer.py")] + (["--durable"] if durable else []) +
        ["peer", "out"], os.path.join(w, "out"))
    jinja_in = lambda w: corpus.jinja_inputs(rows, os.path.join(w, "peer"))
    tasks[rerun_title] = [
        ("tesvindo rerun (corpus e)",
         lambda keep, n: tesvindo_on("e", rows, timeout, runs=n, rerun=True)),
        ("tesvindo first run (corpus e)", lambda keep, n: tesvindo_on("e", rows, timeout, runs=n)),
        ("Jinja2 rerun", lambda keep, n: peer_on(jinja_in, jinja_cmd(False), timeout, runs=n,
                                                 rerun=True)),
        (JINJA_DURABLE + " rerun", lambda keep, n: peer_on(jinja_in, jinja_cmd(True), timeout,
                                                           runs=n, rerun=True)),
    ]
    # What the file system alone takes to write as many files as tesvindo's pages, of
    # their mean size: plainly, as Jinja2 does, and as tesvindo does (temporary files,
    # one syncfs, renames). The count and size come from tesvindo's pages.
    pages = {"files": rows + 1, "bytes": 1}
    for mode, name in (("plain", "floor: plain writes"),
                       ("atomic", "floor: temp files + syncfs + renames")):
        tasks[site_title].append((name, lambda keep, n, mode=mode: peer_on(
            lambda w: None,
            lambda w: ([WRITE_FLOOR, mode, str(pages["files"]), str(pages["bytes"]), "out"],
                       os.path.join(w, "out")), timeout, runs=n)))
    keep_dir = fresh("compare")
    lines = ["| work | program | wall s (median) | CPU s (median) | tesvindo/peer wall | tesvindo/peer CPU |",
             "|---|---|---:|---:|---:|---:|"]
    notes = []
    try:
        for t, (title, programs) in enumerate(tasks.items()):
            base = None
            kept = {}
            for p, (name, run) in enumerate(programs):
                # The input is made once and the program run `runs` times on it, so that
                # every program's median run finds its input and the machine as warm.
                keep = os.path.join(keep_dir, f"{t}-{p}")
                log(f"side by side: {title}: {name} ({runs} runs)")
                results = run(keep, runs).runs
                if os.path.exists(keep):  # the pages, for the byte comparison
                    kept[name] = keep
                    if name == "tesvindo (corpus e)":
                        sizes_kept = [os.path.getsize(os.path.join(keep, f))
                                      for f in os.listdir(keep)]
                        pages["files"] = len(sizes_kept)
                        pages["bytes"] = max(1, sum(sizes_kept) // max(1, len(sizes_kept)))
                m = medians(results)
                if m is None:
                    cell = "timeout" if any(r.timed_out for r in results) else "failed"
                    lines.append(f"| {title} | {name} | {cell} | {cell} | | |")
                    continue
                if base is None:
                    base = m
                    lines.append(f"| {title} | {name} | {m[0]:.3f} | {m[1]:.3f} | | |")
                else:
                    lines.append(f"| {title} | {name} | {m[0]:.3f} | {m[1]:.3f} | "
                                 f"{base[0] / m[0]:.2f} | {base[1] / m[1]:.2f} |")
            for peer in ("Jinja2", JINJA_DURABLE):
                if peer in kept and "tesvindo (corpus e)" in kept:
                    same = same_tree(kept["tesvindo (corpus e)"], kept[peer])
                    count = len(os.listdir(kept[peer]))
                    notes.append(f"- {peer} vs tesvindo on corpus e: {count:,} files compared "
                                 f"byte for byte: {'identical' if same else 'DIFFERENT'}.")
        notes.append("- cmark, md4c and Hugo are compared by work, not bytes: Markdown and the "
                     "ja2xhtml markup are different languages (cmark has no tables), and Hugo "
                     "writes UTF-8 with LF line ends where tesvindo writes Shift-JIS with CR LF.")
    finally:
        shutil.rmtree(keep_dir, ignore_errors=True)
    return lines, notes


# --- growth -----------------------------------------------------------------------------------
def human(n):
    if n is None:
        return "-"
    for unit in ("B", "KB", "MB", "GB"):
        if n < 1000 or unit == "GB":
            return f"{n:.0f} {unit}" if unit == "B" else f"{n:.1f} {unit}"
        n /= 1000


def exponent_of(t1, t8):
    return f"{math.log(max(t8, 1e-3) / t1) / math.log(8):.2f}" if t1 > 0 else "-"


def growth(kinds, sizes, timeout, runs):
    lines = ["| corpus | what | N | CPU s at N | CPU s at 8N | exponent | user s at N / 8N "
             "| user exponent | peak RSS at N / 8N | input at 8N | working text at 8N (log) "
             "| output at 8N |",
             "|---|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|"]
    for kind in kinds:
        n = sizes[kind]
        n8 = n * 8
        label = lambda v: f"{v:g} MB" if kind in "fg" else f"{v:,}"
        log(f"growth: corpus {kind} at N={label(n)}")
        r1 = tesvindo_on(kind, n, timeout, runs=runs, min_cpu=GROWTH_MIN_CPU)
        r8 = None
        if r1.ok:
            log(f"growth: corpus {kind} at 8N={label(n8)} (N took {r1.cpu:.2f} s CPU)")
            r8 = tesvindo_on(kind, n8, timeout, runs=runs, min_cpu=GROWTH_MIN_CPU)
        cell = lambda r: (f"{r.cpu:.2f}" if r.ok else "timeout" if r.timed_out else "failed") \
            if r else "not run"
        both = r1.ok and r8 and r8.ok
        exponent = exponent_of(r1.cpu, r8.cpu) if both else "-"
        users = f"{r1.user_median:.2f} / {r8.user_median:.2f}" if both else "-"
        user_exponent = exponent_of(r1.user_median, r8.user_median) if both else "-"
        rss = f"{r1.rss_kb / 1024:.0f} MB / " + (f"{r8.rss_kb / 1024:.0f} MB" if r8 and r8.ok else "-")
        big = r8 if r8 and r8.ok else None
        lines.append(f"| {kind} | {corpus.DESCRIPTIONS[kind]} | {label(n)} | {cell(r1)} | {cell(r8)} "
                     f"| {exponent} | {users} | {user_exponent} | {rss} | {human(big.in_size) if big else '-'} "
                     f"| {human(big.log_size) if big else '-'} | {human(big.out_size) if big else '-'} |")
    return lines


def parse_n(text, kinds, sizes):
    """--n 500 sets N of every chosen corpus; --n a=500,f=2 sets them one by one."""
    out = dict(sizes)
    for part in text.split(","):
        if "=" in part:
            k, v = part.split("=", 1)
            out[k.strip()] = float(v) if k.strip() in "fg" else int(v)
        else:
            for k in kinds:
                out[k] = float(part) if k in "fg" else int(part)
    return out


def main():
    global WARMUP, GROWTH_MIN_CPU, MIN_WALL
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--quick", action="store_true", help="small sizes: a smoke run of seconds")
    ap.add_argument("--only", default=corpus.KINDS,
                    help="corpora of the growth table, e.g. a,b (default: all)")
    ap.add_argument("--n", help="N of the growth table: one number for all, or a=500,f=2")
    ap.add_argument("--runs", type=int, default=3,
                    help="runs per side-by-side program and per growth size (median)")
    ap.add_argument("--timeout", type=float, default=600, help="seconds per run before 'timeout'")
    ap.add_argument("--no-core", action="store_true", help="skip the converter core's row")
    ap.add_argument("--no-side", action="store_true", help="skip the side-by-side table")
    ap.add_argument("--no-growth", action="store_true", help="skip the growth table")
    ap.add_argument("--no-build", action="store_true", help="use the tesvindo already in build-bench/")
    ap.add_argument("--warmup", type=int, default=WARMUP,
                    help="unmeasured runs before the measured ones (default %(default)s)")
    args = ap.parse_args()
    WARMUP = max(0, args.warmup)
    if args.quick:
        GROWTH_MIN_CPU = MIN_WALL = 0.0
    kinds = [k for k in args.only.replace(",", "") if k in corpus.KINDS]
    sizes = parse_n(args.n, kinds, QUICK_N if args.quick else FULL_N) if args.n else \
        (QUICK_N if args.quick else FULL_N)
    if not args.no_build or not all(map(os.path.exists, (MD4C, WRITE_FLOOR, CONVERT_CORE))):
        build()
    print(f"tesvindo benchmark ({'quick' if args.quick else 'full'}; {os.cpu_count()} cores, "
          f"{args.runs} runs per program and size after {WARMUP} unmeasured, and more "
          f"until they add up to {MIN_WALL:g} s of wall time (growth sizes: "
          f"{GROWTH_MIN_CPU:g} s of CPU time), "
          f"timeout {args.timeout:g} s per run)\n")
    if not args.no_core:
        lines, details = converter_core(SIDE_QUICK if args.quick else SIDE_FULL,
                                        3 if args.quick else 2 * args.runs + 1)
        print("### Converter core\n\n" + "\n".join(lines) + "\n\n" + "\n".join(details) + "\n",
              flush=True)
    if not args.no_side:
        lines, notes = side_by_side(SIDE_QUICK if args.quick else SIDE_FULL, args.runs, args.timeout)
        print("### Side by side\n\n" + "\n".join(lines) + "\n\n" + "\n".join(notes) + "\n", flush=True)
    if not args.no_growth:
        lines = growth(kinds, sizes, args.timeout, args.runs)
        print("### Growth (CPU time of tesvindo at N and 8N, median of the runs; exponent 1 "
              "is linear, 2 quadratic; user time alone beside it)\n\n"
              + "\n".join(lines) + "\n", flush=True)


if __name__ == "__main__":
    main()
