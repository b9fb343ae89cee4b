#!/usr/bin/env python3
"""Runs the tavro command on the examples and checks their results files.

    run_examples.py CLI SOURCE_DIR WORK_DIR files|browser [PYTHON]

Copies both examples, a broken input (a malformed number in record 5), a
design check on each loading direction with a water table (english_pipe.toml
with [design]), an H-pile by its section with a resistance factor, and a run
of the CPT-based methods with its profile into WORK_DIR, runs `tavro INPUT
--csv INPUT-csv --svg INPUT-svg` on each,
checks the exit statuses and that every file was written, then hands the
files to check_results.py (files: JSON Schema, CSV read back) or to
browser_check.py (browser: headless Chromium; screenshots and PDFs are left
in WORK_DIR/screenshots to look at).
"""
import pathlib
import re
import shutil
import subprocess
import sys


def main(argv):
    if len(argv) < 5:
        print(__doc__)
        return 2
    cli, source, work, mode = pathlib.Path(argv[1]), pathlib.Path(argv[2]), pathlib.Path(argv[3]), argv[4]
    python = argv[5] if len(argv) > 5 else sys.executable
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir(parents=True)
    for name in ("english_pipe.dat", "si_pipe.dat"):
        shutil.copy(source / "examples" / name, work / name)
    lines = (source / "examples" / "english_pipe.dat").read_text().splitlines()
    lines[4] = lines[4].replace("24 23", "2x4 23")
    (work / "broken.dat").write_text("\n".join(lines) + "\n")
    english = (source / "examples" / "english_pipe.toml").read_text()
    (work / "design.toml").write_text(english + "\n[design]\ncompression_load = 200\ntension_load = 60\n"
                                      "factor_of_safety = 2.5\n")
    hpile = (source / "examples" / "hpile_fhwa_english.toml").read_text()
    hpile = re.sub(r"^perimeter = .*$", 'section = "HP14X89"', hpile, flags=re.M)
    hpile = re.sub(r"^tip_area = .*$", 'section_tip_area = "box"', hpile, flags=re.M)
    (work / "hpile.toml").write_text(hpile + "\n[design]\ncompression_load = 200\nresistance_factor = 0.65\n")
    for suffix in (".dat", ".cpt"):
        shutil.copy(source / "tests" / "golden" / "cpt" / ("offshore_pipe_sand_clay" + suffix), work / ("cpt" + suffix))

    problems = 0
    runs = (("english_pipe.dat", 0, []), ("si_pipe.dat", 0, []), ("broken.dat", 3, []), ("design.toml", 0, []),
            ("hpile.toml", 0, []), ("cpt.dat", 0, ["--cpt", "cpt.cpt"]))
    for name, status, extra in runs:
        stem = pathlib.Path(name).stem
        run = subprocess.run([str(cli), name, "--csv", f"{stem}-csv", "--svg", f"{stem}-svg", *extra], cwd=work,
                             capture_output=True, text=True, timeout=300)
        print(f"tavro {name}: exit {run.returncode}\n{run.stdout}{run.stderr}", end="")
        if run.returncode != status:
            print(f"FAIL: tavro {name} exited with {run.returncode}, expected {status}")
            problems += 1
        for suffix in (".out", ".plt", ".json", ".html"):
            if not (work / (stem + suffix)).is_file():
                print(f"FAIL: {stem}{suffix} was not written")
                problems += 1
    if problems:
        return 1

    here = pathlib.Path(__file__).resolve().parent
    stems = [pathlib.Path(name).stem for name, _, _ in runs]
    if mode == "files":
        command = [python, str(here / "check_results.py"), str(source / "docs" / "results.schema.json")]
        command += [str(work / f"{s}.json") for s in stems]
    else:
        command = [python, str(here / "browser_check.py"), str(work / "screenshots")]
        command += [str(work / f"{s}.html") for s in stems]
    return subprocess.run(command).returncode


if __name__ == "__main__":
    sys.exit(main(sys.argv))
