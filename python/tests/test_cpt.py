"""CPT profiles: a contractor's file read by the command's importer, set on a
case, saved with it, and analysed as the command analyses the same file."""

import json
import shutil
import subprocess

import pandas as pd
import pytest

import tavro
from conftest import CLI, SOURCE, without_run

DATA = SOURCE / "tests" / "cptimport" / "data"


def test_a_gef_file_reads_as_the_importer_writes_it(tmp_path):
    profile = tavro.cpt.read(DATA / "preexcavated.gef")
    assert list(profile.columns) == ["depth_m", "cone_resistance_kPa"]
    done = subprocess.run([CLI, "cpt", "import", str(DATA / "preexcavated.gef"), "--units", "si", "-o",
                           str(tmp_path / "p.cpt")],
                          capture_output=True, text=True)
    assert done.returncode == 0, done.stderr
    lines = (tmp_path / "p.cpt").read_text().splitlines()[1:]
    written = [tuple(float(v) for v in line.split()) for line in lines]
    assert written == list(profile.itertuples(index=False, name=None))
    assert profile.attrs["format"] == "GEF-CPT-Report"
    english = tavro.cpt.read(DATA / "preexcavated.gef", units="english")
    assert list(english.columns) == ["depth_ft", "cone_resistance_psf"]


def test_a_file_of_several_tests_needs_one_chosen():
    with pytest.raises(tavro.InputError, match="two_locations.ags"):
        tavro.cpt.read(DATA / "two_locations.ags")
    assert len(tavro.cpt.read(DATA / "two_locations.ags", location="BH1", test="2")) > 0


def test_a_profile_set_on_a_case_is_saved_with_it_and_analysed_as_the_file(example, command, tmp_path):
    case = tavro.Case.from_toml(example("offshore_pipe_si.toml"))
    case["methods.cpt_methods"] = True
    profile = tavro.cpt.read(DATA / "preexcavated.gef")
    case.cpt = profile
    pd.testing.assert_frame_equal(case.cpt, profile, check_exact=True, check_like=True)
    saved = tavro.Case.from_toml(_write(tmp_path / "saved.toml", case.to_toml()))
    pd.testing.assert_frame_equal(saved.cpt, profile, check_exact=True, check_like=True)

    shutil.copy(DATA / "preexcavated.gef", tmp_path / "site.gef")
    by_file = tavro.Case.from_dict({**case.to_dict(), "cpt": {"file": "site.gef"}}, directory=tmp_path)
    document, _ = command(by_file.to_toml())
    assert without_run(json.loads(case.run().to_json())) == without_run(document)

    with pytest.raises(tavro.InputError, match="depth_m and cone_resistance_kPa"):
        case.cpt = tavro.cpt.read(DATA / "preexcavated.gef", units="english")
    case.cpt = None
    assert case.cpt.empty


def _write(path, text):
    path.write_text(text, encoding="utf-8")
    return path
