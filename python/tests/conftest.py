"""What the package's tests share: the repository, the tavro command, and a
run of the command on a case, to hold the package's results against."""

import json
import os
import pathlib
import subprocess

import pytest

SOURCE = pathlib.Path(os.environ.get("TAVRO_SOURCE_DIR", pathlib.Path(__file__).resolve().parents[2]))
CLI = os.environ.get("TAVRO_CLI", str(SOURCE / "build" / "tavro"))


@pytest.fixture
def example():
    return lambda name: SOURCE / "examples" / name


@pytest.fixture
def command(tmp_path):
    """Runs `tavro CASE --csv DIR` on a copy of the case file in a scratch
    folder; returns the JSON document (a dict) and the CSV folder."""

    def run(case_text, name="case.toml"):
        case_file = tmp_path / name
        case_file.write_text(case_text, encoding="utf-8")
        done = subprocess.run([CLI, str(case_file), "--csv", str(tmp_path / "csv"), "--no-html"],
                              capture_output=True, text=True, cwd=tmp_path)
        assert done.returncode == 0, done.stdout + done.stderr
        document = json.loads((tmp_path / name).with_suffix(".json").read_text(encoding="utf-8"))
        return document, tmp_path / "csv"

    return run


def without_run(document):
    """The document less the run's identification (file names, the time)."""
    document = dict(document)
    document.pop("run")
    return document
