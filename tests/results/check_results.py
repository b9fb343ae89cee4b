#!/usr/bin/env python3
"""Checks results files as their readers would.

    check_results.py SCHEMA RESULTS.json [RESULTS.json ...]

Each JSON document is validated against the JSON Schema SCHEMA with the
jsonschema package. When a folder NAME-csv sits beside NAME.json, its CSV
tables are read back with Python's csv module: header names with units,
one width per table, LF line ends, and every number equal to the JSON
document's value (both hold full precision, so they must agree exactly).

Exit status 0 when every check passes, 1 on a failure, 77 when jsonschema
is missing (the test is then skipped).
"""
import csv
import json
import math
import pathlib
import sys

try:
    import jsonschema
except ImportError:
    print("jsonschema is not installed: skipped")
    sys.exit(77)

failures = []


def fail(message):
    failures.append(message)
    print("FAIL:", message)


def read_csv(path):
    raw = path.read_bytes()
    if b"\r" in raw:
        fail(f"{path}: carriage return in a CSV table (LF line ends expected)")
    if raw and not raw.endswith(b"\n"):
        fail(f"{path}: the last line has no line end")
    with path.open(newline="", encoding="utf-8") as f:
        rows = list(csv.reader(f))
    header, body = rows[0], rows[1:]
    if len(set(header)) != len(header):
        fail(f"{path}: repeated column names {header}")
    for i, row in enumerate(body, start=2):
        if len(row) != len(header):
            fail(f"{path}:{i}: {len(row)} fields under {len(header)} column names")
    return [dict(zip(header, row)) for row in body], header


def same_number(text, value):
    number = float(text)
    if math.isnan(number) and value is None:
        return True
    return number == value


def compare(path, rows, expected, columns):
    """columns: CSV column name -> key of the expected records."""
    if len(rows) != len(expected):
        fail(f"{path}: {len(rows)} rows, the JSON document has {len(expected)}")
        return
    for i, (row, record) in enumerate(zip(rows, expected), start=2):
        for column, key in columns.items():
            if column not in row:
                fail(f"{path}: no column {column}")
                return
            if not same_number(row[column], record[key]):
                fail(f"{path}:{i}: {column} is {row[column]}, the JSON document has {record[key]!r}")


def check_csv(folder, doc):
    units = doc.get("units")
    tables = {p.name for p in folder.glob("*.csv")}
    if doc["status"] != "completed":
        if tables != {"messages.csv"}:
            fail(f"{folder}: a failed run writes messages.csv alone, found {sorted(tables)}")
        rows, _ = read_csv(folder / "messages.csv")
        if [r["text"] for r in rows] != [m["text"] for m in doc["messages"]]:
            fail(f"{folder}/messages.csv: the texts differ from the JSON document's")
        return
    L, F, S, M = units["length"], units["force"], units["stress"], units["movement"]

    rows, _ = read_csv(folder / "capacity.csv")
    nodes = [dict(n, method=m["method"]) for m in doc["methods"] for n in m["nodes"]]
    compare(folder / "capacity.csv", rows, nodes, {
        "method": "method", f"penetration_{L}": "penetration", f"depth_{L}": "depth", f"side_{F}": "side",
        f"tip_{F}": "tip", f"total_{F}": "total", f"side_ultimate_{F}": "sideUltimate",
        f"tip_ultimate_{F}": "tipUltimate", f"total_ultimate_{F}": "totalUltimate",
        f"plug_length_{L}": "plugLength", f"unit_side_{S}": "unitSide", f"unit_end_bearing_{S}": "unitEndBearing"})
    for row, node in zip(rows, nodes):
        if row["tip_state"] != node["tipState"]:
            fail(f"capacity.csv: tip state {row['tip_state']} against {node['tipState']}")

    transfer = doc["loadTransfer"]
    rows, _ = read_csv(folder / "load_settlement.csv")
    compare(folder / "load_settlement.csv", rows, transfer["loadSettlement"], {
        f"head_load_{F}": "headLoad", f"head_movement_{M}": "headMovement", f"tip_load_{F}": "tipLoad",
        f"tip_movement_{M}": "tipMovement"})

    rows, _ = read_csv(folder / "tip_curve.csv")
    compare(folder / "tip_curve.csv", rows, transfer["tipCurve"], {f"tip_movement_{M}": "movement", f"tip_load_{F}": "load"})

    rows, _ = read_csv(folder / "tz_curves.csv")
    points = [dict(p, depth=c["depth"]) for key in ("curves", "verificationCurves") for c in transfer[key] for p in c["points"]]
    compare(folder / "tz_curves.csv", rows, points,
            {f"depth_{L}": "depth", f"movement_{M}": "movement", f"transfer_{units['transfer']}": "transfer"})

    rows, _ = read_csv(folder / "load_distribution.csv")
    elements = [e for d in transfer["distributions"] for e in d["elements"]]
    compare(folder / "load_distribution.csv", rows, elements,
            {f"distance_{L}": "distance", f"load_{F}": "load", f"movement_{M}": "movement"})

    rows, _ = read_csv(folder / "soil_rows.csv")
    compare(folder / "soil_rows.csv", rows, doc["soilRows"], {f"depth_{L}": "depth", "blow_count": "blowCount"})

    design = doc.get("design")
    if design and design["answered"]:
        rows, _ = read_csv(folder / "design.csv")
        answers = [dict(a, load=d["load"], requiredCapacity=d["requiredCapacity"])
                   for d in design["directions"] for a in d["methods"]]
        compare(folder / "design.csv", rows, answers, {
            f"load_{F}": "load", f"required_capacity_{F}": "requiredCapacity",
            f"capacity_at_tip_{F}": "capacityAtTip", f"shortfall_{F}": "shortfall"})
        for row, answer in zip(rows, answers):
            shown = row[f"required_penetration_{L}"]
            if (shown == "") != (answer["requiredPenetration"] is None) or (
                    shown and float(shown) != answer["requiredPenetration"]):
                fail(f"design.csv: required penetration {shown!r} against {answer['requiredPenetration']!r}")
    elif (folder / "design.csv").exists():
        fail(f"{folder}/design.csv written without an answered design check")

    rows, _ = read_csv(folder / "messages.csv")
    if [r["text"] for r in rows] != [m["text"] for m in doc["messages"]]:
        fail(f"{folder}/messages.csv: the texts differ from the JSON document's")


def main(argv):
    if len(argv) < 3:
        print(__doc__)
        return 2
    schema = json.loads(pathlib.Path(argv[1]).read_text(encoding="utf-8"))
    validator_class = jsonschema.validators.validator_for(schema)
    validator_class.check_schema(schema)
    validator = validator_class(schema)
    for name in argv[2:]:
        path = pathlib.Path(name)
        doc = json.loads(path.read_text(encoding="utf-8"))
        errors = sorted(validator.iter_errors(doc), key=lambda e: list(e.absolute_path))
        for error in errors[:20]:
            fail(f"{path}: at /{'/'.join(map(str, error.absolute_path))}: {error.message}")
        folder = path.with_name(path.stem + "-csv")
        if folder.is_dir():
            check_csv(folder, doc)
        print(f"checked {path}" + (f" and {folder}" if folder.is_dir() else ""))
    print(f"{len(failures)} problem(s) found" if failures else "every check passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
