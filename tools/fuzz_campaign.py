#!/usr/bin/env python3
"""A fuzzing campaign: every fuzz target, in both builds' rules, for a given
time on N cores; then the corpora merged and, if asked, stored.

  tools/fuzz_campaign.py --minutes 30 --jobs 6 [--store] [--no-build]

Builds build/fuzz (Linux rules) and build/fuzz-win (Windows rules over the
Linux services) with clang, unless --no-build. Each (rules, target) pair is
one libFuzzer process seeded with tests/fuzz/corpus/<target>/ and its own
dictionary; with fewer cores than pairs the pairs share the time, so the
campaign takes about the time asked. The working corpora, the findings
and copies of the programs (a rebuild during the campaign does not touch
it) live in a working directory: a new one in TMPDIR when that is set,
else on tmpfs (/dev/shm), else in the system's temporary directory; the
fuzzers' own temporary files go there too. At the end it prints per pair
the inputs tried, inputs a second, coverage (edges and features), corpus
size and findings (crash, leak, timeout, out-of-memory files), then the
totals. With --store the merged, minimized corpus of each target replaces
tests/fuzz/corpus/<target>/.

The findings are copied to build/fuzz-findings/<rules>-<target>/, and the
working directory is then removed, also when the campaign fails or is
interrupted. With --work DIR the campaign works in DIR and leaves it as
it is (corpora, merged corpora, logs), as does --keep.

Not part of the test command: tests/run.sh runs each target for a few
seconds only.
"""
import argparse
import concurrent.futures
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

from cmake_build import configure_and_build

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TARGETS = ["fen", "edit", "console", "xboard", "uci"]
# Longest input of each target: FEN text fits one protocol line, the
# sessions are a few dozen lines.
MAX_LEN = {"fen": 256, "edit": 1024, "console": 2048, "xboard": 2048, "uci": 2048}
RULES = {"linux": "build/fuzz", "windows": "build/fuzz-win"}


def build_fuzz_targets(rules, build_dir, jobs):
    configure_and_build(ROOT, build_dir, ["verdalo-fuzz-all"], jobs, win32=rules == "windows",
                        options=["-DCMAKE_CXX_COMPILER=clang++",
                                 "-DCMAKE_BUILD_TYPE=RelWithDebInfo", "-DVERDALO_SANITIZE=ON",
                                 "-DVERDALO_FUZZ=ON"])


def available_targets(build_dir):
    found = []
    for t in TARGETS:
        if os.path.exists(os.path.join(build_dir, "tests", "fuzz-" + t)) and t not in found:
            found.append(t)
    return found


def findings_in(directory):
    if not os.path.isdir(directory):
        return []
    return sorted(f for f in os.listdir(directory)
                  if f.split("-")[0] in ("crash", "leak", "timeout", "oom", "slow"))


# The fuzzers running now, so that a campaign that is stopped stops them
# too, and the stretches not yet started do not start.
RUNNING = set()
RUNNING_LOCK = threading.Lock()
STOPPING = threading.Event()


def stop_fuzzers():
    with RUNNING_LOCK:
        STOPPING.set()
        for proc in RUNNING:
            proc.terminate()


def stop_on_signal(signum, _frame):
    """SIGTERM and SIGHUP end the campaign as Ctrl-C does: through the
    clean-up."""
    raise KeyboardInterrupt("signal %d" % signum)


def run_one(task):
    """Runs one stretch of one fuzzer; returns its figures parsed from the log."""
    job, seconds, log_path = task
    os.makedirs(job["corpus"], exist_ok=True)
    os.makedirs(job["findings"], exist_ok=True)
    args = [job["binary"], "-max_total_time=%d" % seconds, "-max_len=%d" % job["max_len"],
            "-timeout=10", "-rss_limit_mb=2048", "-print_final_stats=1",
            "-artifact_prefix=" + job["findings"] + "/", job["corpus"], job["seeds"]]
    if os.path.exists(job["dict"]):
        args.insert(1, "-dict=" + job["dict"])
    start = time.time()
    with open(log_path, "w") as log:
        try:
            with RUNNING_LOCK:
                if STOPPING.is_set():
                    raise OSError("the campaign is stopping")
                proc = subprocess.Popen(args, stdin=subprocess.DEVNULL, stdout=log,
                                        stderr=subprocess.STDOUT)
                RUNNING.add(proc)
            try:
                proc.wait()
            finally:
                with RUNNING_LOCK:
                    RUNNING.discard(proc)
        except OSError as e:
            # A stretch that cannot start costs its own figures only.
            log.write("cannot run %s: %s\n" % (job["binary"], e))
    elapsed = time.time() - start
    text = open(log_path, errors="replace").read()
    figures = {"inputs": 0, "rate": 0, "cov": 0, "ft": 0, "seconds": elapsed}
    m = re.search(r"stat::number_of_executed_units:\s*(\d+)", text)
    if m:
        figures["inputs"] = int(m.group(1))
    else:
        runs = re.findall(r"^#(\d+)\s", text, re.M)
        figures["inputs"] = int(runs[-1]) if runs else 0
    figures["rate"] = figures["inputs"] / elapsed if elapsed > 0 else 0
    covs = re.findall(r"cov: (\d+) ft: (\d+)", text)
    if covs:
        figures["cov"], figures["ft"] = int(covs[-1][0]), int(covs[-1][1])
    return job, figures


def merge_corpus(binary, dirs, out_dir, max_len, edges_only=False, keep=None):
    """Minimizes the union of dirs into out_dir with libFuzzer's merge: by
    every feature, or with edges_only by the edges alone (a far smaller set,
    for the stored seeds). The inputs of keep stay whatever they add."""
    if os.path.exists(out_dir):
        shutil.rmtree(out_dir)
    if keep and os.path.isdir(keep):
        shutil.copytree(keep, out_dir)
    else:
        os.makedirs(out_dir)
    existing = [d for d in dirs if os.path.isdir(d) and os.listdir(d)]
    extra = ["-use_counters=0"] if edges_only else []
    subprocess.run([binary, "-merge=1", "-max_len=%d" % max_len, "-timeout=10"] + extra + [out_dir] + existing,
                   stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return out_dir


def dir_size(d):
    return sum(os.path.getsize(os.path.join(d, f)) for f in os.listdir(d)), len(os.listdir(d))


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--minutes", type=float, default=10, help="wall time of the campaign")
    p.add_argument("--jobs", type=int, default=os.cpu_count() or 1, help="cores to use")
    p.add_argument("--rules", default="linux,windows", help="rule sets: linux,windows")
    p.add_argument("--targets", default="", help="targets (default: every target built)")
    p.add_argument("--work", default="",
                   help="working directory, kept (default: a new one in TMPDIR or /dev/shm, "
                        "removed at the end)")
    p.add_argument("--keep", action="store_true", help="keep the new working directory")
    p.add_argument("--no-build", action="store_true", help="use the fuzz builds as they are")
    p.add_argument("--store", action="store_true",
                   help="store the merged corpora in tests/fuzz/corpus/<target>/")
    a = p.parse_args()

    rules = [r for r in a.rules.split(",") if r]
    if a.work:
        work = os.path.abspath(a.work)
        os.makedirs(work, exist_ok=True)
    else:
        work = tempfile.mkdtemp(prefix="verdalo-fuzz-", dir=work_parent())
    print("campaign: %.1f min on %d cores, work in %s" % (a.minutes, a.jobs, work), flush=True)
    jobs = []
    for signum in (signal.SIGTERM, signal.SIGHUP):
        signal.signal(signum, stop_on_signal)
    try:
        return campaign(a, rules, work, jobs)
    finally:
        save_findings(jobs)
        if not a.work and not a.keep:
            shutil.rmtree(work, ignore_errors=True)


def work_parent():
    """Where a new working directory goes: the user's TMPDIR, else tmpfs."""
    if os.environ.get("TMPDIR"):
        return None  # tempfile takes TMPDIR
    return "/dev/shm" if os.path.isdir("/dev/shm") and os.access("/dev/shm", os.W_OK) else None


FINDINGS = os.path.join(ROOT, "build", "fuzz-findings")


def save_findings(jobs):
    """Copies every finding out of the working directory, which goes."""
    for j in jobs:
        names = findings_in(j["findings"])
        if not names:
            continue
        keep = os.path.join(FINDINGS, j["rules"] + "-" + j["target"])
        os.makedirs(keep, exist_ok=True)
        for name in names:
            shutil.copy2(os.path.join(j["findings"], name), keep)
        print("findings of %s %s kept in %s" % (j["rules"], j["target"], keep), flush=True)


def campaign(a, rules, work, jobs):
    # libFuzzer's own temporary files (a merge's control file, say) go
    # into the working directory as well, and with it.
    os.environ["TMPDIR"] = work

    for r in rules:
        build_dir = os.path.join(ROOT, RULES[r])
        if not a.no_build:
            build_fuzz_targets(r, build_dir, a.jobs)
        targets = a.targets.split(",") if a.targets else available_targets(build_dir)
        # The campaign runs copies of the programs, so that a rebuild while
        # it runs changes none of its stretches.
        programs = os.path.join(work, "programs-" + r)
        os.makedirs(programs, exist_ok=True)
        for t in targets:
            shutil.copy2(os.path.join(build_dir, "tests", "fuzz-" + t), programs)
            jobs.append({"rules": r, "target": t, "binary": os.path.join(programs, "fuzz-" + t),
                         "corpus": os.path.join(work, r + "-" + t, "corpus"),
                         "findings": os.path.join(work, r + "-" + t, "findings"),
                         "log": os.path.join(work, r + "-" + t, "log.txt"),
                         "seeds": os.path.join(ROOT, "tests", "fuzz", "corpus", t),
                         "dict": os.path.join(ROOT, "tests", "fuzz", t + ".dict"),
                         "max_len": MAX_LEN.get(t, 2048)})
    if not jobs:
        sys.exit("no fuzz targets built")
    # Every pair gets the same share of the cores. With more pairs than
    # cores the shares are run in stretches of about a minute, taken in
    # turn, so that every core stays busy until the end; each stretch
    # starts from the pair's corpus so far.
    workers = min(a.jobs, len(jobs))
    share = max(1, int(a.minutes * 60 * workers / len(jobs)))
    stretches = 1 if len(jobs) <= workers else max(1, round(share / 60))
    tasks = []
    for k in range(stretches):
        for j in jobs:
            os.makedirs(os.path.dirname(j["log"]), exist_ok=True)
            seconds = share // stretches + (1 if k < share % stretches else 0)
            tasks.append((j, seconds, "%s.%d" % (j["log"], k)))
    print("%d fuzzers, %d s each in %d stretches, %d at a time" % (len(jobs), share, stretches, workers),
          flush=True)

    totals = {id(j): {"inputs": 0, "seconds": 0.0, "cov": 0, "ft": 0} for j in jobs}
    pool = concurrent.futures.ThreadPoolExecutor(max_workers=workers)
    try:
        for job, figures in pool.map(run_one, tasks):
            t = totals[id(job)]
            t["inputs"] += figures["inputs"]
            t["seconds"] += figures["seconds"]
            t["cov"] = max(t["cov"], figures["cov"])
            t["ft"] = max(t["ft"], figures["ft"])
            print("  %-8s %-8s %10d inputs %7.0f/s  cov %d" % (job["rules"], job["target"], figures["inputs"],
                                                              figures["rate"], figures["cov"]), flush=True)
    except BaseException:
        stop_fuzzers()
        raise
    finally:
        pool.shutdown(wait=True, cancel_futures=True)
    results = []
    for j in jobs:
        f = totals[id(j)]
        f["rate"] = f["inputs"] / f["seconds"] if f["seconds"] > 0 else 0
        f["findings"] = findings_in(j["findings"])
        results.append((j, f))

    print()
    print("%-8s %-8s %11s %8s %6s %7s %7s  %s" % ("rules", "target", "inputs", "per s", "cov", "ft",
                                                 "corpus", "findings"))
    total_inputs = 0
    total_findings = 0
    for job, f in results:
        size = len(os.listdir(job["corpus"])) if os.path.isdir(job["corpus"]) else 0
        total_inputs += f["inputs"]
        total_findings += len(f["findings"])
        print("%-8s %-8s %11d %8.0f %6d %7d %7d  %s" % (job["rules"], job["target"], f["inputs"], f["rate"],
                                                       f["cov"], f["ft"], size, len(f["findings"])))
        for name in f["findings"]:
            print("    " + os.path.join(job["findings"], name))
    print("total: %d inputs, %d findings" % (total_inputs, total_findings))

    # One merged corpus per target, from both rule sets and the seeds.
    print()
    by_target = {}
    for job, _ in results:
        by_target.setdefault(job["target"], []).append(job)
    for t, tjobs in by_target.items():
        merged = os.path.join(work, "merged-" + t)
        dirs = [os.path.join(ROOT, "tests", "fuzz", "corpus", t)] + [j["corpus"] for j in tjobs]
        merge_corpus(tjobs[0]["binary"], dirs, merged, tjobs[0]["max_len"])
        size, count = dir_size(merged)
        print("merged %-8s %5d inputs %8d bytes  %s" % (t, count, size, merged if a.work or a.keep else ""))
        if a.store:
            # The stored seeds keep what they hold and gain the inputs
            # that reach new edges (few, so the store stays small); the
            # full corpus stays in the working directory.
            stored = os.path.join(ROOT, "tests", "fuzz", "corpus", t)
            seeds = os.path.join(work, "seeds-" + t)
            merge_corpus(tjobs[0]["binary"], [merged], seeds, tjobs[0]["max_len"], edges_only=True,
                         keep=stored)
            shutil.rmtree(stored, ignore_errors=True)
            shutil.copytree(seeds, stored)
            size, count = dir_size(stored)
            print("  stored %5d inputs %8d bytes in %s" % (count, size, stored))
    return 1 if total_findings else 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except KeyboardInterrupt as stop:
        sys.exit("campaign stopped (%s)" % (stop or "interrupted"))
