#!/usr/bin/env python3
"""Turn the JSON output of corvel_bench into markdown tables.

Usage: table.py BENCH_JSON [-o OUT_MD]

Benchmarks are named "<operation>/<peer>". With repetitions the median is
used (taken from the aggregates when the run reported them, computed here
otherwise). A benchmark with an "items" counter ran a whole workload per
iteration; its time is divided by that count. Three tables:

- Operations (peers corvel, eigen_same, eigen, glm): ns per operation, the
  ratios of corvel to each peer, eigen_same / eigen (what the required
  arithmetic alone costs over the plain operation), allocations per
  operation, and the targets: zero allocations everywhere; the Vector3
  one-line operations and the call floor at most 2x Eigen; the composite
  operations at most 1.5x Eigen doing the same arithmetic and at most 2.5x
  Eigen's plain operation; alignPoints at most Eigen's umeyama without
  scaling, its allocations aside. The bulk workloads have no target. A row without
  an eigen_same benchmark does the same arithmetic as Eigen's plain
  operation.
- Batch mappings ("mapPoints N", "mapVectors N"; peers corvel, loop, eigen,
  glm, copy): ns per triple, and for mapPoints the targets at most Eigen's
  batched mapping at 1e3 and 1e5 triples, at least 5x faster than the
  per-point loop, and at 1e6 at most 1.5x the plain copy. The bulk
  rotation conversions ("quaternionsToMatrices N", "matricesToQuaternions
  N") share the table, per rotation; quaternionsToMatrices is held to at
  most 1.5x the copy of its output bytes and at least 3x faster than the
  loop of per-element calls.
- Degenerate inputs ("<operation>, <case>" beside "<operation>"): both
  times and their ratio, at most 2.
- The C interface ("<operation> from C" beside "<operation>"): both times
  and their ratio; no target.
- Euler angles to matrices in bulk ("euler <input>"; peers corvel,
  eulerToMatrices; loop, the loop of Matrix3(roll, pitch, yaw); libm, a
  loop of the C runtime's sin and cos of the same angles): ns per row of
  each peer's fastest repetition, and the targets on every input: at least
  3x faster than the loop and at least 2x faster than libm.
- Trigonometry ("trig <operation>"; peers runtime, the C runtime's
  functions, and portable, the library's own): ns per call of each peer's
  fastest repetition and their ratio portable / runtime, at most 1.5 for
  sin, cos and atan2 themselves, 1.2 for the rotations from angles and 1.3
  for rotate and the askAngles, none for sincos and for the variants of a
  row ("trig <function>, <variant>"); beside it the ratio of the medians. A
  repetition can only be slowed by what else the machine runs, never sped
  up, so on a shared machine the fastest one is the estimate of a row's own
  cost; run with --benchmark_repetitions=10 or so.
"""

import argparse
import json
import statistics
import sys

PEERS = ("corvel", "eigen_same", "eigen", "glm")
UNIT_NS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}
SAME_LIMIT = 1.5
PLAIN_LIMIT_COMPOSITE = 2.5
PLAIN_LIMIT_ONE_LINE = 2.0
BATCH_PEERS = ("corvel", "loop", "eigen", "glm", "copy")
BATCH_LOOP_SPEEDUP = 5.0
BATCH_COPY_LIMIT = 1.5
C_SUFFIX = " from C"
DEGENERATE_LIMIT = 2.0
TRIG_PEERS = ("runtime", "portable")
EULER_PEERS = ("corvel", "loop", "libm")
EULER_LOOP_SPEEDUP = 3.0
EULER_LIBM_SPEEDUP = 2.0
TRIG_LIMITS = (("trig Matrix3(", 1.2), ("trig Vector", 1.3), ("trig sincos", None), ("trig ", 1.5))


def load(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def collect(doc):
    """{(operation, peer): {"ns": median ns per op, "fastest": the fastest
    repetition's ns per op (the median where only aggregates were reported),
    "allocs": per op}}."""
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
            "fastest": min(e["ns"] for e in entries),
            "allocs": max(e["allocs"] for e in entries),
        }
    for key, entry in medians.items():
        result[key] = dict(entry, fastest=result.get(key, entry).get("fastest", entry["ns"]))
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


def outcome(missed):
    return "met" if not missed else "**not met**: " + ", ".join(missed)


def verdict(operation, same_ratio, plain_ratio, floor_ratio, allocs):
    """'met', or the targets missed; a plain target that even the required
    arithmetic done inline misses (Eigen same / Eigen above the limit) is
    marked as set by the contract."""
    if operation.startswith("bulk"):
        return "allocations" if allocs else ""
    if operation.startswith("alignPoints "):
        # Eigen's fit allocates; the target is the time, at most Eigen's.
        return outcome(["≤ Eigen"] if plain_ratio is not None and plain_ratio > 1.0 else [])
    missed = []
    if allocs:
        missed.append("allocations")
    one_line = operation.startswith(("Vector3::", "call floor"))
    if not one_line and same_ratio is not None and same_ratio > SAME_LIMIT:
        missed.append(f"≤{SAME_LIMIT:g}× Eigen same")
    plain_limit = PLAIN_LIMIT_ONE_LINE if one_line else PLAIN_LIMIT_COMPOSITE
    if plain_ratio is not None and plain_ratio > plain_limit:
        reason = f"≤{plain_limit:g}× Eigen"
        if floor_ratio is not None and floor_ratio > plain_limit:
            reason += " (contract floor)"
        missed.append(reason)
    return outcome(missed)


def ratio(a, b):
    if a is None or b is None or b == 0:
        return None
    return a / b


BULK_ROTATIONS = {"quaternionsToMatrices ": 3.0, "matricesToQuaternions ": None}


def is_batch(operation):
    return operation.startswith(("mapPoints ", "mapVectors ") + tuple(BULK_ROTATIONS))


def degenerate_of(operation, operations):
    """The regular row of a degenerate row "<operation>, <case>", or None."""
    head, _, case = operation.rpartition(", ")
    return head if case and head in operations else None


def measured(results, operation, peers):
    """The ns per operation of each peer of a row (None where it did not
    run) and the most allocations per operation any of its peers made."""
    ns = {p: results[(operation, p)]["ns"] if (operation, p) in results else None for p in peers}
    allocs = max(r["allocs"] for (op, _), r in results.items() if op == operation)
    return ns, allocs


def table(doc):
    results = collect(doc)
    rows = order(doc, results)
    lines = [
        "| Operation | corvel ns | Eigen (same arithmetic) ns | Eigen ns | GLM ns "
        "| corvel / Eigen same | corvel / Eigen | corvel / GLM | Eigen same / Eigen | allocs/op | targets |",
        "|---|--:|--:|--:|--:|--:|--:|--:|--:|--:|---|",
    ]
    for operation in rows:
        if is_batch(operation) or degenerate_of(operation, rows):
            continue
        if not any((operation, p) in results for p in PEERS if p != "corvel"):
            continue  # a regular case measured only beside its degenerate one
        ns, allocs = measured(results, operation, PEERS)
        ns_same_source = ns["eigen"] if ns["eigen_same"] is None else ns["eigen_same"]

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


def batch_table(doc):
    results = collect(doc)
    lines = [
        "| Operation | corvel ns/triple | per-point loop ns | Eigen batched ns | GLM loop ns | copy ns "
        "| corvel / Eigen | loop / corvel | corvel / copy | allocs/op | targets |",
        "|---|--:|--:|--:|--:|--:|--:|--:|--:|--:|---|",
    ]
    rows = order(doc, results)
    for operation in rows:
        if not is_batch(operation) or degenerate_of(operation, rows):
            continue
        ns, allocs = measured(results, operation, BATCH_PEERS)
        eigen_ratio = ratio(ns["corvel"], ns["eigen"])
        speedup = ratio(ns["loop"], ns["corvel"])
        copy_ratio = ratio(ns["corvel"], ns["copy"])
        targets = ""
        if operation.startswith("mapPoints "):
            missed = []
            if allocs:
                missed.append("allocations")
            if operation.endswith("1e6"):
                if copy_ratio is not None and copy_ratio > BATCH_COPY_LIMIT:
                    missed.append(f"≤{BATCH_COPY_LIMIT:g}× copy")
            elif eigen_ratio is not None and eigen_ratio > 1.0:
                missed.append("≤ Eigen")
            if speedup is not None and speedup < BATCH_LOOP_SPEEDUP:
                missed.append(f"≥{BATCH_LOOP_SPEEDUP:g}× the loop")
            targets = outcome(missed)
        elif operation.startswith("quaternionsToMatrices "):
            missed = ["allocations"] if allocs else []
            if copy_ratio is not None and copy_ratio > BATCH_COPY_LIMIT:
                missed.append(f"≤{BATCH_COPY_LIMIT:g}× copy")
            if speedup is not None and speedup < BULK_ROTATIONS["quaternionsToMatrices "]:
                missed.append("≥3× the loop")
            targets = outcome(missed)
        elif allocs:
            targets = "allocations"
        lines.append(
            f"| {operation} | {fmt_ns(ns['corvel'])} | {fmt_ns(ns['loop'])} | {fmt_ns(ns['eigen'])} "
            f"| {fmt_ns(ns['glm'])} | {fmt_ns(ns['copy'])} | {fmt_ratio(eigen_ratio)} | {fmt_ratio(speedup)} "
            f"| {fmt_ratio(copy_ratio)} | {allocs:g} | {targets} |"
        )
    return "\n".join(lines)


def degenerate_table(doc):
    results = collect(doc)
    rows = order(doc, results)
    lines = [
        "| Degenerate input | regular ns | degenerate ns | degenerate / regular | allocs/op | target |",
        "|---|--:|--:|--:|--:|---|",
    ]
    for operation in rows:
        regular = degenerate_of(operation, rows)
        if regular is None or (operation, "corvel") not in results or (regular, "corvel") not in results:
            continue
        slow = results[(operation, "corvel")]["ns"]
        fast = results[(regular, "corvel")]["ns"]
        allocs = max(results[(operation, "corvel")]["allocs"], results[(regular, "corvel")]["allocs"])
        r = ratio(slow, fast)
        if is_batch(operation):
            target = "allocations" if allocs else ""  # no target: NaN triples take the per-point path
        elif r is not None and r <= DEGENERATE_LIMIT and not allocs:
            target = "met"
        else:
            target = f"**not met**: ≤{DEGENERATE_LIMIT:g}×" + (", allocations" if allocs else "")
        lines.append(f"| {operation} | {fmt_ns(fast)} | {fmt_ns(slow)} | {fmt_ratio(r)} | {allocs:g} | {target} |")
    return "\n".join(lines)


def c_table(doc):
    results = collect(doc)
    rows = order(doc, results)
    lines = [
        "| From C | C++ member ns | C function ns | C / C++ | allocs/op |",
        "|---|--:|--:|--:|--:|",
    ]
    for operation in rows:
        member = operation[: -len(C_SUFFIX)] if operation.endswith(C_SUFFIX) else None
        if member is None or (operation, "corvel") not in results or (member, "corvel") not in results:
            continue
        c_ns = results[(operation, "corvel")]["ns"]
        cpp_ns = results[(member, "corvel")]["ns"]
        allocs = max(results[(operation, "corvel")]["allocs"], results[(member, "corvel")]["allocs"])
        lines.append(f"| {operation} | {fmt_ns(cpp_ns)} | {fmt_ns(c_ns)} | {fmt_ratio(ratio(c_ns, cpp_ns))} | {allocs:g} |")
    return "\n".join(lines)


def euler_table(doc):
    results = collect(doc)
    lines = [
        "| Euler angles to matrices | corvel ns/row | Matrix3 loop ns | libm sin, cos ns "
        "| loop / corvel | libm / corvel | targets |",
        "|---|--:|--:|--:|--:|--:|---|",
    ]
    seen = []
    for b in doc.get("benchmarks", []):
        operation = b.get("run_name", b["name"]).rsplit("/", 1)[0]
        if operation.startswith("euler ") and operation not in seen:
            seen.append(operation)
    # The random rows first, then the inputs a predictor learns.
    seen.sort(key=lambda op: ("random" not in op, op))
    for operation in seen:
        fastest = {peer: results.get((operation, peer), {}).get("fastest") for peer in EULER_PEERS}
        loop_speedup = ratio(fastest["loop"], fastest["corvel"])
        libm_speedup = ratio(fastest["libm"], fastest["corvel"])
        missed = []
        if loop_speedup is None or loop_speedup < EULER_LOOP_SPEEDUP:
            missed.append(f"≥{EULER_LOOP_SPEEDUP:g}× the loop")
        if libm_speedup is None or libm_speedup < EULER_LIBM_SPEEDUP:
            missed.append(f"≥{EULER_LIBM_SPEEDUP:g}× libm")
        lines.append(f"| {operation[len('euler '):]} | {fmt_ns(fastest['corvel'])} | {fmt_ns(fastest['loop'])} "
                     f"| {fmt_ns(fastest['libm'])} | {fmt_ratio(loop_speedup)} | {fmt_ratio(libm_speedup)} "
                     f"| {outcome(missed)} |")
    return "\n".join(lines)


def trig_limit(operation):
    """The largest ratio a trig row may have, or None for a row without a
    target: sincos and the variants of a row ("trig <function>, <variant>")."""
    if ", " in operation:
        return None
    return next(value for prefix, value in TRIG_LIMITS if operation.startswith(prefix))


def trig_table(doc):
    results = collect(doc)
    lines = [
        "| Operation | runtime ns | portable ns | portable / runtime | medians' ratio | target |",
        "|---|--:|--:|--:|--:|---|",
    ]
    seen = []
    for b in doc.get("benchmarks", []):
        operation = b.get("run_name", b["name"]).rsplit("/", 1)[0]
        if operation.startswith("trig ") and operation not in seen:
            seen.append(operation)
    # The functions first, then the operations that take them, then the
    # variants.
    seen.sort(key=lambda op: (", " in op, op.startswith("trig Vector"), op.startswith("trig Matrix3("), op))
    for operation in seen:
        ns, _ = measured(results, operation, TRIG_PEERS)
        fastest = {peer: results.get((operation, peer), {}).get("fastest") for peer in TRIG_PEERS}
        r = ratio(fastest["portable"], fastest["runtime"])
        median_ratio = ratio(ns["portable"], ns["runtime"])
        limit = trig_limit(operation)
        if limit is None:
            target = "no target"
        else:
            target = outcome([] if r is not None and r <= limit else [f"≤{limit:g}×"])
        name = operation[len("trig "):]
        lines.append(f"| {name} | {fmt_ns(fastest['runtime'])} | {fmt_ns(fastest['portable'])} | {fmt_ratio(r)} "
                     f"| {fmt_ratio(median_ratio)} | {target} |")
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
    if "batch check" in ctx:
        parts.append(f"batch rows: {ctx['batch check']}")
    if "allocation counter" in ctx:
        parts.append(f"allocation counter: {ctx['allocation counter']}")
    return "\n".join(f"- {p}" for p in parts)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("json", help="output of corvel_bench --benchmark_out=FILE --benchmark_out_format=json")
    parser.add_argument("-o", "--output", help="write the table here instead of to standard output")
    args = parser.parse_args(argv)
    doc = load(args.json)
    text = "\n\n".join([table(doc), batch_table(doc), degenerate_table(doc), c_table(doc), euler_table(doc),
                         trig_table(doc), context(doc)]) + "\n"
    if args.output:
        with open(args.output, "w", encoding="utf-8") as f:
            f.write(text)
    else:
        sys.stdout.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
