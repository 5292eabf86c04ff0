#!/usr/bin/env python3
"""Runs every benchmark program and prints each budgeted ratio beside its budget.

Budgets live in bench/budgets.txt, one a line:
    <what is measured>  |  <benchmark>  |  <baseline benchmark>  |  <budget ratio>
Benchmark names are Google Benchmark names (program:benchmark). A ratio is the benchmark's
CPU time over the baseline's, or its wall-clock time for a benchmark measured in real time (a
name ending in "/real_time", as for transfers that run on other threads); allocation counters,
when a benchmark reports one named "allocs_per_iter", are printed too and must be zero where
the line says "no allocation".
"""
import json
import os
import subprocess
import sys
import tempfile
from pathlib import Path


def run_program(path):
    # Results go to a file: some programs print their own lines on standard output.
    with tempfile.NamedTemporaryFile(suffix=".json") as out_file:
        out = subprocess.run([str(path), "--benchmark_min_time=0.2", f"--benchmark_out={out_file.name}",
                              "--benchmark_out_format=json"], capture_output=True, text=True, check=False)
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
        name = b["name"]
        if b.get("run_type") == "aggregate":
            # A program that reports only aggregates gives its fastest run as "min".
            if b.get("aggregate_name") != "min":
                continue
            name = b["run_name"]
        key = f"{path.name}:{name}"
        # A benchmark run several times (repeats) counts by its fastest run.
        if key not in results or b["cpu_time"] < results[key]["cpu_time"]:
            results[key] = b
    return results


def main():
    build = Path(sys.argv[1] if len(sys.argv) > 1 else "build/release")
    root = Path(__file__).resolve().parent.parent
    results = {}
    for program in sorted((build / "bin").glob("bench_*")):
        if os.access(program, os.X_OK):
            results.update(run_program(program))
    missed = 0
    lines = [l for l in (root / "bench" / "budgets.txt").read_text().splitlines()
             if l.strip() and not l.startswith("#")]
    for line in lines:
        what, bench, base, budget = [p.strip() for p in line.split("|")]
        if bench not in results or base not in results:
            print(f"{what}: not measured ({bench if bench not in results else base} missing)")
            missed += 1
            continue
        clock = "real_time" if bench.endswith("/real_time") else "cpu_time"
        ratio = results[bench][clock] / results[base][clock]
        allocs = results[bench].get("allocs_per_iter")
        ok = ratio <= float(budget) and (allocs is None or "no allocation" not in what or allocs == 0)
        missed += 0 if ok else 1
        extra = f", {allocs:g} allocations an iteration" if allocs is not None else ""
        print(f"{what}: {ratio:.2f} (budget {budget}){extra} {'ok' if ok else 'MISSED'}")
    print(f"{len(lines) - missed} within budget, {missed} missed or not measured")
    return 0


if __name__ == "__main__":
    sys.exit(main())
