#!/usr/bin/env python3
"""Saves, and compares, what the `tavro` command writes for every input the
repository holds, so that a rework of the engine can be checked to move no
printed digit.

    scripts/output-snapshot.py save    --tavro build/tavro --out /tmp/snap-before
    scripts/output-snapshot.py compare --tavro build/tavro --out /tmp/snap-after --against /tmp/snap-before

Each input is run in a scratch folder of its own; the report (less its date
line), plot file, exit status, console, JSON document, HTML page and CSV
tables are kept with the scratch folder's path and the time of the run
replaced by markers. The inputs:

- every input data file (.dat) of the repository, alone and with each CPT
  profile file (.cpt) of the repository;
- variants of those data files whose records sit one to a line (the method
  chosen for load transfer with the CPT methods on, all tables selected,
  tension, the plug conditions, drained clay, the long-pile option, the
  critical-depth rules, an output interval, a batter, reduced friction);
- every case file (.toml) of examples/ (manifests aside);
- the data files once more through names.dat, as the desktop host calls;
- with --extra DIR, every file of DIR as a further input data file (for
  instance a fuzzer's merged corpus).
"""

import argparse
import concurrent.futures
import os
import re
import shutil
import subprocess
import sys
from pathlib import Path

SKIP_DIRS = {".git", "node_modules", "__pycache__"}

DATE_LINE = re.compile(r"^\s*Date:\s+\w+ \d\d, \d{4}\s+Time:\s+\d\d:\d\d:\d\d\s*$", re.M)
ISO_TIME = re.compile(r"\d{4}-\d\d-\d\d[T ]\d\d:\d\d(:\d\d)?")


def repository_files(repo, suffix):
    found = []
    for root, dirs, files in os.walk(repo):
        dirs[:] = sorted(d for d in dirs if d not in SKIP_DIRS and not d.startswith("build"))
        for name in sorted(files):
            if name.endswith(suffix):
                found.append(Path(root) / name)
    return found


def record_lines(text):
    """The lines of a data file when every record up to record 9 sits on a
    line of its own (three title lines, then records 4 to 9), else None."""
    lines = text.splitlines()
    if len(lines) < 9:
        return None
    counts = [len(lines[i].replace(",", " ").split()) for i in range(3, 9)]
    if counts != [4, 7, 3, 7, 9, 2]:
        return None
    return lines


def replace_values(line, changes):
    values = line.replace(",", " ").split()
    for index, value in changes.items():
        values[index] = value
    return " ".join(values)


def variants(text):
    """(name, text) pairs of variants of a data file whose records 4 to 9 sit
    one to a line; the records after the soil rows are left as they are."""
    lines = record_lines(text)
    if lines is None:
        return []
    out = []

    def make(name, index, changes):
        copy = list(lines)
        copy[index] = replace_values(copy[index], changes)
        return name, "\n".join(copy) + "\n"

    rec4, rec6, rec7, rec8 = 3, 5, 6, 7
    for method in range(1, 10):
        out.append(make(f"transfer{method}", rec7, {4: str(method), 5: "1"}))
    out.append(make("reduced_friction", rec7, {6: "1"}))
    out.append(make("all_tables", rec8, {k: "1" for k in range(9)}))
    out.append(make("interval3", rec4, {1: "3"}))
    out.append(make("batter10", rec6, {2: "10"}))
    out.append(make("pile_type_h", rec7, {2: "6"}))
    out.append(make("pile_type_timber", rec7, {2: "2"}))
    out.append(make("taper", rec7, {2: "5", 3: "0.5"}))
    # Records after the soil rows: 11 (one line when its switch is 0), 12, 13, 14, 15.
    try:
        rows = int(lines[rec4].replace(",", " ").split()[2])
    except ValueError:
        return out
    rec11 = 9 + 2 * rows
    if rec11 + 4 < len(lines) and lines[rec11].split() == ["0"]:
        rec12, rec13, rec15 = rec11 + 1, rec11 + 2, rec11 + 4
        if len(lines[rec12].split()) == 2:
            out.append(make("tension", rec12, {0: "1", 1: "0.8"}))
        if len(lines[rec13].split()) == 3:
            out.append(make("drained", rec13, {0: "1"}))
            out.append(make("plugged", rec13, {1: "1"}))
            out.append(make("unplugged", rec13, {1: "2"}))
            out.append(make("long_pile", rec13, {2: "1"}))
        if len(lines[rec15].split()) == 2:
            out.append(make("critical_by_stress", rec15, {0: "1"}))
            out.append(make("critical_given", rec15, {0: "2", 1: "12"}))
    return out


def normalise(text, scratch):
    text = text.replace(str(scratch), "@RUN@")
    text = DATE_LINE.sub("@DATE LINE@", text)
    return ISO_TIME.sub("@WHEN@", text)


def read_text(path):
    return path.read_bytes().decode("utf-8", errors="replace")


class Case:
    def __init__(self, name, input_name, input_text, cpt_text=None, host=False):
        self.name = name
        self.input_name = input_name
        self.input_text = input_text
        self.cpt_text = cpt_text
        self.host = host

    def run(self, tavro, scratch_root, out_root):
        scratch = scratch_root / self.name
        shutil.rmtree(scratch, ignore_errors=True)
        scratch.mkdir(parents=True)
        (scratch / self.input_name).write_text(self.input_text)
        stem = Path(self.input_name).stem
        if self.cpt_text is not None:
            (scratch / "profile.cpt").write_text(self.cpt_text)
        if self.host:
            cpt = "profile.cpt" if self.cpt_text is not None else ""
            (scratch / "names.dat").write_text(
                f"1.0\nSNAPSHOT\nSNAPSHOT\n0\n{self.input_name}\n{stem}.out\n{stem}.plt\n{cpt}\n")
            command = [str(tavro)]
        else:
            command = [str(tavro), self.input_name, "--csv", "csv"]
            if self.cpt_text is not None:
                command += ["--cpt", "profile.cpt"]
        try:
            done = subprocess.run(command, cwd=scratch, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                  stdin=subprocess.DEVNULL, timeout=120)
            status, console = done.returncode, done.stdout.decode("utf-8", errors="replace")
        except subprocess.TimeoutExpired:
            status, console = "timeout", ""
        kept = out_root / "cases" / self.name
        kept.mkdir(parents=True, exist_ok=True)
        (kept / "status").write_text(f"{status}\n")
        (kept / "console").write_text(normalise(console, scratch))
        for suffix in (".out", ".plt", ".json", ".html"):
            produced = scratch / (stem + suffix)
            if produced.exists():
                (kept / suffix[1:]).write_text(normalise(read_text(produced), scratch))
        if (scratch / "csv").is_dir():
            for table in sorted((scratch / "csv").iterdir()):
                (kept / ("csv-" + table.name)).write_text(normalise(read_text(table), scratch))
        shutil.rmtree(scratch, ignore_errors=True)
        return status


def cpt_label(repo, cpt):
    return str(cpt.relative_to(repo).with_suffix("")).replace("/", "_")


def collect_cases(repo, extra):
    cases = []
    dats = repository_files(repo, ".dat")
    dats = [d for d in dats if d.name != "names.dat"]
    cpts = repository_files(repo, ".cpt")
    for dat in dats:
        rel = dat.relative_to(repo)
        base = str(rel).replace("/", "__")[:-4]
        text = dat.read_text(errors="replace")
        cases.append(Case(base, "input.dat", text))
        cases.append(Case(base + "__host", "input.dat", text, host=True))
        for cpt in cpts:
            cases.append(Case(f"{base}__cpt_{cpt_label(repo, cpt)}", "input.dat", text, cpt.read_text(errors="replace")))
        for name, variant in variants(text):
            cases.append(Case(f"{base}__{name}", "input.dat", variant))
            for cpt in cpts:
                cases.append(Case(f"{base}__{name}__cpt_{cpt_label(repo, cpt)}", "input.dat", variant,
                                  cpt.read_text(errors="replace")))
    for toml in repository_files(repo / "examples", ".toml"):
        if "batch" in toml.parts:
            continue
        text = toml.read_text()
        rel = str(toml.relative_to(repo)).replace("/", "__")[:-5] + "__toml"
        # A case file names its CPT profile relative to itself: run it in place.
        cases.append(TomlCase(rel, toml))
    if extra:
        for path in sorted(Path(extra).iterdir()):
            if path.is_file():
                cases.append(Case("extra__" + path.name, "input.dat",
                                  path.read_bytes().decode("latin-1")))
    return cases


class TomlCase(Case):
    def __init__(self, name, path):
        super().__init__(name, path.name, "")
        self.path = path

    def run(self, tavro, scratch_root, out_root):
        scratch = scratch_root / self.name
        shutil.rmtree(scratch, ignore_errors=True)
        shutil.copytree(self.path.parent, scratch, ignore=shutil.ignore_patterns("batch"))
        self.input_text = (scratch / self.path.name).read_text()
        stem = self.path.stem
        for suffix in (".out", ".plt", ".json", ".html"):
            (scratch / (stem + suffix)).unlink(missing_ok=True)
        done = subprocess.run([str(tavro), self.path.name, "--csv", "csv"], cwd=scratch, stdout=subprocess.PIPE,
                              stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL, timeout=120)
        kept = out_root / "cases" / self.name
        kept.mkdir(parents=True, exist_ok=True)
        (kept / "status").write_text(f"{done.returncode}\n")
        (kept / "console").write_text(normalise(done.stdout.decode("utf-8", errors="replace"), scratch))
        for suffix in (".out", ".plt", ".json", ".html"):
            produced = scratch / (stem + suffix)
            if produced.exists():
                (kept / suffix[1:]).write_text(normalise(read_text(produced), scratch))
        if (scratch / "csv").is_dir():
            for table in sorted((scratch / "csv").iterdir()):
                (kept / ("csv-" + table.name)).write_text(normalise(read_text(table), scratch))
        shutil.rmtree(scratch, ignore_errors=True)
        return done.returncode


def save(args):
    repo = Path(args.repo).resolve()
    out = Path(args.out).resolve()
    shutil.rmtree(out, ignore_errors=True)
    out.mkdir(parents=True)
    scratch = Path(args.scratch or (str(out) + "-scratch")).resolve()
    shutil.rmtree(scratch, ignore_errors=True)
    tavro = Path(args.tavro).resolve()
    cases = collect_cases(repo, args.extra)
    statuses = {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        for case, status in zip(cases, pool.map(lambda c: c.run(tavro, scratch, out), cases)):
            statuses[status] = statuses.get(status, 0) + 1
    shutil.rmtree(scratch, ignore_errors=True)
    summary = ", ".join(f"status {k}: {v}" for k, v in sorted(statuses.items(), key=str))
    print(f"{len(cases)} inputs saved in {out} ({summary})")


def compare(args):
    save(args)
    ours = Path(args.out).resolve() / "cases"
    theirs = Path(args.against).resolve() / "cases"
    kinds = {}
    differing = []
    names = sorted(set(os.listdir(ours)) | set(os.listdir(theirs)))
    for name in names:
        a, b = ours / name, theirs / name
        files = sorted(set(os.listdir(a) if a.exists() else []) | set(os.listdir(b) if b.exists() else []))
        for f in files:
            pa, pb = a / f, b / f
            if not pa.exists() or not pb.exists() or pa.read_bytes() != pb.read_bytes():
                kind = "csv" if f.startswith("csv-") else f
                if args.only and kind not in args.only.split(","):
                    continue
                kinds[kind] = kinds.get(kind, 0) + 1
                differing.append(f"{name}/{f}")
    if not differing:
        print(f"0 differences over {len(names)} inputs")
        return 0
    print(f"{len(differing)} differing files over {len(names)} inputs: "
          + ", ".join(f"{k} {v}" for k, v in sorted(kinds.items())))
    for d in differing[:40]:
        print("  " + d)
    print(f"see: diff -r {theirs} {ours}")
    return 1


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("action", choices=["save", "compare"])
    parser.add_argument("--tavro", required=True, help="the tavro command to run")
    parser.add_argument("--out", required=True, help="folder for this snapshot")
    parser.add_argument("--against", help="the snapshot to compare with (compare)")
    parser.add_argument("--repo", default=str(Path(__file__).resolve().parent.parent))
    parser.add_argument("--extra", help="a folder of further input data files")
    parser.add_argument("--only", help="compare only these kinds (out,plt,status,console,json,html,csv)")
    parser.add_argument("--scratch", help="scratch folder (default: OUT-scratch)")
    parser.add_argument("-j", "--jobs", type=int, default=2)
    args = parser.parse_args()
    if args.action == "save":
        save(args)
        return 0
    if not args.against:
        parser.error("compare needs --against")
    return compare(args)


if __name__ == "__main__":
    sys.exit(main())
