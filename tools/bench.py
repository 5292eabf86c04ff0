#!/usr/bin/env python3
"""Runs every benchmark program and prints each budgeted ratio beside its budget.

Budgets live in bench/budgets.txt, one a line:
    <what is measured>  |  <benchmark>  |  <baseline benchmark>  |  <budget ratio>
Benchmark names are Google Benchmark names (program:benchmark). A ratio is the benchmark's
CPU time over the baseline's, or its wall-clock time for a benchmark measured in real time (a
name ending in "/real_time", as for transfers that run on other threads); allocation counters,
when a benchmark reports one named "allocs_per_iter", are printed too and must be zero where
the line says "no allocation".

Load from elsewhere on the machine only ever slows a run down, and comes in spells. So every
benchmark runs several times, its runs shuffled among those of the other benchmarks of its
program, and each side of a ratio counts by its fastest run: a spell that slows one run of a
side leaves its other runs, and a side and its baseline are measured over the same stretch of
time. Each line says how many runs a side had and how far its median run lay above its fastest.

    tools/bench.py [BUILD_DIR] [--runs N] [--only PROGRAM,...]
"""
import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile
from pathlib import Path

RUNS = 12          # runs of each benchmark, unless the benchmark sets its own count
MIN_TIME = 0.05    # seconds of iterations in each run


class Timings:
    """The runs of one benchmark: their times by clock, and the largest allocation count."""

    def __init__(self):
        self.times = {"cpu_time": [], "real_time": []}
        self.aggregates = {}  # (aggregate name, clock) -> time, for programs that report only those
        self.allocs = None

    def add_run(self, b):
        for clock in self.times:
            self.times[clock].append(b[clock])
        if "allocs_per_iter" in b:
            self.allocs = max(self.allocs or 0, b["allocs_per_iter"])

    def add_aggregate(self, b):
        for clock in self.times:
            self.aggregates[(b.get("aggregate_name"), clock)] = b[clock]
        if "allocs_per_iter" in b and b.get("aggregate_name") == "min":
            self.allocs = b["allocs_per_iter"]

    def fastest(self, clock):
        runs = self.times[clock]
        return min(runs) if runs else self.aggregates[("min", clock)]

    def median(self, clock):
        runs = self.times[clock]
        return statistics.median(runs) if runs else self.aggregates.get(("median", clock), self.fastest(clock))

    def count(self):
        return len(self.times["cpu_time"]) or None

    def measured(self):
        return bool(self.times["cpu_time"]) or ("min", "cpu_time") in self.aggregates


def run_program(path, runs):
    # Results go to a file: some programs print their own lines on standard output.
    with tempfile.NamedTemporaryFile(suffix=".json") as out_file:
        out = subprocess.run([str(path), f"--benchmark_min_time={MIN_TIME}",
                              f"--benchmark_repetitions={runs}", "--benchmark_enable_random_interleaving=true",
                              f"--benchmark_out={out_file.name}", "--benchmark_out_format=json"],
                             capture_output=True, text=True, check=False)
        if out.returncode != 0:
            print(f"{path.name}: failed ({out.returncode})\n{out.stderr[-2000:]}")
            return {}
        try:
            data = json.load(open(out_file.name))
        except json.JSONDecodeError as error:
            print(f"{path.name}: no results ({error})")
            return {}
    results = {}
    for b in data.get("benchmarks", []):
        aggregate = b.get("run_type") == "aggregate"
        key = f"{path.name}:{b['run_name'] if aggregate else b['name']}"
        timings = results.setdefault(key, Timings())
        if aggregate:
            timings.add_aggregate(b)
        else:
            timings.add_run(b)
    return results


def spread(timings, clock):
    return f"{timings.median(clock) / timings.fastest(clock) - 1:+.0%}"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build", nargs="?", default="build/release")
    parser.add_argument("--runs", type=int, default=int(os.environ.get("MAVO_BENCH_RUNS", RUNS)))
    parser.add_argument("--only", default="", help="comma-separated program names (bench_mvc,...)")
    args = parser.parse_args()
    build = Path(args.build)
    only = {p for p in args.only.split(",") if p}
    root = Path(__file__).resolve().parent.parent

    results = {}
    for program in sorted((build / "bin").glob("bench_*")):
        if os.access(program, os.X_OK) and (not only or program.name in only):
            results.update(run_program(program, args.runs))
    lines = [l for l in (root / "bench" / "budgets.txt").read_text().splitlines()
             if l.strip() and not l.startswith("#")]
    if only:
        lines = [l for l in lines if l.split("|")[1].strip().split(":")[0] in only]
    print(f"Each side of a ratio is its fastest of {args.runs} runs (or of the count its benchmark sets), "
          "shuffled among the program's others; the spread is how far each side's median run lay above its "
          "fastest.")
    missed = 0
    for line in lines:
        what, bench, base, budget = [p.strip() for p in line.split("|")]
        absent = [n for n in (bench, base) if n not in results or not results[n].measured()]
        if absent:
            print(f"{what}: not measured ({absent[0]} missing)")
            missed += 1
            continue
        clock = "real_time" if bench.endswith("/real_time") else "cpu_time"
        side, baseline = results[bench], results[base]
        ratio = side.fastest(clock) / baseline.fastest(clock)
        allocs = side.allocs
        ok = ratio <= float(budget) and (allocs is None or "no allocation" not in what or allocs == 0)
        missed += 0 if ok else 1
        extra = f", {allocs:g} allocations an iteration" if allocs is not None else ""
        counts = {side.count(), baseline.count()}
        runs = f"{counts.pop()} runs a side" if len(counts) == 1 and None not in counts else "runs as set"
        print(f"{what}: {ratio:.2f} (budget {budget}){extra} {'ok' if ok else 'MISSED'}"
              f"  [{runs}, spread {spread(side, clock)} / {spread(baseline, clock)}]")
    print(f"{len(lines) - missed} within budget, {missed} missed or not measured")
    return 0


if __name__ == "__main__":
    sys.exit(main())
