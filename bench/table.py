#!/usr/bin/env python3
"""Turn the JSON output of corvel_bench into a markdown table.

Usage: table.py BENCH_JSON [-o OUT_MD]

Benchmarks are named "<operation>/<peer>", peer one of corvel, eigen_same,
eigen, glm. With repetitions the median is used (taken from the aggregates
when the run reported them, computed here otherwise). A benchmark with an
"items" counter ran a whole workload per iteration; its time is divided by
that count. Every row shows ns per operation, the ratios of corvel to each
peer, the ratio eigen_same / eigen (what the required arithmetic alone costs
over the plain operation), the heap allocations per operation, and whether
the row meets its targets: zero allocations; for the Vector3 one-line
operations corvel / eigen <= 4; for the composite operations
corvel / eigen_same <= 1.5 and corvel / eigen <= 2.5.
The bulk workloads and the call floor (the exported interface alone, no
arithmetic) have no target. A row without an eigen_same benchmark does the
same arithmetic as Eigen's plain operation.
"""

import argparse
import json
import statistics
import sys

PEERS = ("corvel", "eigen_same", "eigen", "glm")
UNIT_NS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}
SAME_LIMIT = 1.5
PLAIN_LIMIT_COMPOSITE = 2.5
PLAIN_LIMIT_ONE_LINE = 4.0


def load(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def collect(doc):
    """{(operation, peer): {"ns": median ns per op, "allocs": per op}}."""
    runs = {}
    medians = {}
    for b in doc.get("benchmarks", []):
        name = b.get("run_name", b["name"])
        if "/" not in name:
            continue
        operation, peer = name.rsplit("/", 1)
        aggregate = b.get("run_type") == "aggregate"
        if aggregate and b.get("aggregate_name") != "median":
            continue
        ns = b["real_time"] * UNIT_NS[b.get("time_unit", "ns")] / b.get("items", 1.0)
        entry = {"ns": ns, "allocs": b.get("allocs", 0.0)}
        if aggregate:
            medians[(operation, peer)] = entry
        else:
            runs.setdefault((operation, peer), []).append(entry)
    result = {}
    for key, entries in runs.items():
        result[key] = {
            "ns": statistics.median(e["ns"] for e in entries),
            "allocs": max(e["allocs"] for e in entries),
        }
    result.update(medians)
    return result


def order(doc, results):
    """The rows in the order the benchmark registered them."""
    seen = [row for row in doc.get("context", {}).get("rows", "").split(";") if row]
    for b in doc.get("benchmarks", []):
        name = b.get("run_name", b["name"])
        operation = name.rsplit("/", 1)[0]
        if "/" in name and operation not in seen:
            seen.append(operation)
    return [op for op in seen if any((op, p) in results for p in PEERS)]


def fmt_ns(value):
    if value is None:
        return "—"
    if value >= 100:
        return f"{value:.0f}"
    if value >= 10:
        return f"{value:.1f}"
    return f"{value:.2f}"


def fmt_ratio(value):
    return "—" if value is None else f"{value:.2f}×"


def verdict(operation, same_ratio, plain_ratio, floor_ratio, allocs):
    """'met', or the targets missed; a plain target that even the required
    arithmetic done inline misses (Eigen same / Eigen above the limit) is
    marked as set by the contract."""
    if operation.startswith(("bulk", "call floor")):
        return "allocations" if allocs else ""
    missed = []
    if allocs:
        missed.append("allocations")
    one_line = operation.startswith("Vector3::")
    if not one_line and same_ratio is not None and same_ratio > SAME_LIMIT:
        missed.append(f"≤{SAME_LIMIT:g}× Eigen same")
    plain_limit = PLAIN_LIMIT_ONE_LINE if one_line else PLAIN_LIMIT_COMPOSITE
    if plain_ratio is not None and plain_ratio > plain_limit:
        reason = f"≤{plain_limit:g}× Eigen"
        if floor_ratio is not None and floor_ratio > plain_limit:
            reason += " (contract floor)"
        missed.append(reason)
    return "met" if not missed else "**not met**: " + ", ".join(missed)


def table(doc):
    results = collect(doc)
    lines = [
        "| Operation | corvel ns | Eigen (same arithmetic) ns | Eigen ns | GLM ns "
        "| corvel / Eigen same | corvel / Eigen | corvel / GLM | Eigen same / Eigen | allocs/op | targets |",
        "|---|--:|--:|--:|--:|--:|--:|--:|--:|--:|---|",
    ]
    for operation in order(doc, results):
        ns = {p: results[(operation, p)]["ns"] if (operation, p) in results else None for p in PEERS}
        ns_same_source = ns["eigen"] if ns["eigen_same"] is None else ns["eigen_same"]
        allocs = max(r["allocs"] for (op, _), r in results.items() if op == operation)

        def ratio(a, b):
            if a is None or b is None or b == 0:
                return None
            return a / b

        same_ratio = ratio(ns["corvel"], ns_same_source)
        plain_ratio = ratio(ns["corvel"], ns["eigen"])
        glm_ratio = ratio(ns["corvel"], ns["glm"])
        floor_ratio = ratio(ns["eigen_same"], ns["eigen"])
        same_cell = fmt_ns(ns["eigen_same"]) if ns["eigen_same"] is not None else "= Eigen"
        lines.append(
            f"| {operation} | {fmt_ns(ns['corvel'])} | {same_cell} "
            f"| {fmt_ns(ns['eigen'])} | {fmt_ns(ns['glm'])} | {fmt_ratio(same_ratio)} "
            f"| {fmt_ratio(plain_ratio)} | {fmt_ratio(glm_ratio)} | {fmt_ratio(floor_ratio)} | {allocs:g} "
            f"| {verdict(operation, same_ratio, plain_ratio, floor_ratio, allocs)} |"
        )
    return "\n".join(lines)


def context(doc):
    ctx = doc.get("context", {})
    parts = []
    for key, label in (("date", "date"), ("host_name", "host"), ("num_cpus", "CPUs"),
                       ("mhz_per_cpu", "MHz"), ("library_build_type", "benchmark library build")):
        if key in ctx:
            parts.append(f"{label}: {ctx[key]}")
    if "eigen_same check" in ctx:
        parts.append(f"Eigen same-arithmetic rows: {ctx['eigen_same check']}")
    if "allocation counter" in ctx:
        parts.append(f"allocation counter: {ctx['allocation counter']}")
    return "\n".join(f"- {p}" for p in parts)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("json", help="output of corvel_bench --benchmark_out=FILE --benchmark_out_format=json")
    parser.add_argument("-o", "--output", help="write the table here instead of to standard output")
    args = parser.parse_args(argv)
    doc = load(args.json)
    text = table(doc) + "\n\n" + context(doc) + "\n"
    if args.output:
        with open(args.output, "w", encoding="utf-8") as f:
            f.write(text)
    else:
        sys.stdout.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
