"""Cases in Python: read and written by the command's own readers and
writers, changed by key path, and every refusal an exception with the
command's located message."""

import math
import subprocess

import pandas as pd
import pytest

import tavro
from conftest import CLI


def convert(source, target):
    done = subprocess.run([CLI, "convert", str(source), "-o", str(target)], capture_output=True, text=True)
    assert done.returncode == 0, done.stderr
    return target.read_text(encoding="utf-8")


def test_files_are_written_as_tavro_convert_writes_them(example, tmp_path):
    case = tavro.Case.from_dat(example("english_pipe.dat"))
    assert case.to_toml() == convert(example("english_pipe.dat"), tmp_path / "a.toml")
    assert case.to_dat() == convert(tmp_path / "a.toml", tmp_path / "b.dat")
    back = tavro.Case.from_toml(tmp_path / "a.toml")
    assert back.to_dict() == case.to_dict()
    case.to_toml(tmp_path / "saved.toml")
    assert tavro.Case.from_toml(tmp_path / "saved.toml").to_dat() == case.to_dat()


def test_values_are_read_and_changed_by_key_path(example):
    case = tavro.Case.from_toml(example("offshore_pipe_si.toml"))
    assert case["pile.outside_diameter"] == 900
    assert case["layer[2].soil"] == "sand"
    assert case["layer[1].undrained_shear_strength"] == [10, 30]
    before = case.run().tip_capacity["API RP 2A"]
    case["pile.outside_diameter"] = 1200
    case["pile.inside_diameter"] = 1150
    assert case.run().tip_capacity["API RP 2A"] > before
    wider = case.copy({"pile.outside_diameter": 1500, "pile.inside_diameter": 1450})
    assert case["pile.outside_diameter"] == 1200 and wider["pile.outside_diameter"] == 1500
    with pytest.raises(KeyError, match="not given in this case"):
        case["pile.batter_angle"]
    assert case.get("pile.batter_angle", 0) == 0
    # NumPy values are plain numbers to a case.
    case["layer[2].unit_weight"] = pd.Series([9.75]).iloc[0]
    assert case["layer[2].unit_weight"] == 9.75


def test_layers_are_a_table(example):
    case = tavro.Case.from_toml(example("offshore_pipe_si.toml"))
    layers = case.layers
    assert list(layers["soil"]) == ["clay", "sand", "clay", "sand"]
    assert list(layers["top"]) == [0, 8, 18, 30]
    text = case.to_toml()
    case.layers = layers
    assert case.to_toml() == text
    layers.loc[1, "friction_angle"] = 32
    case.layers = layers
    assert case["layer[2].friction_angle"] == 32


# Every value the analysis cannot use is refused with the command's message,
# naming its key and row, and leaves the case as it was.
REFUSED = [
    ("pile.outside_diameter", -900, "pile.outside_diameter", 0, "0 or more"),
    ("pile.outside_diamter", 900, "pile.outside_diamter", 0, "outside_diameter"),
    ("layer[3].unit_weight", -8.5, "layer[3].unit_weight", 3, ""),
    ("layer[2].soil", "gravel", "layer[2].soil", 2, "sand"),
    ("pile.total_length", "forty", "pile.total_length", 0, "got the text \"forty\""),
    ("pile.total_length", math.nan, "pile.total_length", 0, ""),
    ("pile.total_length", 2**70, "pile.total_length", 0, "beyond"),
    ("pile.total_length", {1, 2}, "pile.total_length", 0, "cannot hold"),
    ("analysis.units", "metric", "analysis.units", 0, "si"),
    ("design.factor_of_safety", 0.5, "design.factor_of_safety", 0, ""),
]


@pytest.mark.parametrize("path, value, key, row, words", REFUSED)
def test_a_value_that_cannot_be_used_is_refused_where_it_lies(example, path, value, key, row, words):
    case = tavro.Case.from_toml(example("offshore_pipe_si.toml"))
    before = case.to_dict()
    with pytest.raises(tavro.InputError) as refused:
        case[path] = value
    error = refused.value
    assert any(p["key"] == key for p in error.problems), error.problems
    problem = next(p for p in error.problems if p["key"] == key)
    assert problem["row"] == row
    assert words in problem["text"]
    assert problem["message"] == f"{problem['file']}: {key}: {problem['text']}"
    assert isinstance(error, ValueError)
    assert case.to_dict() == before


def test_a_file_refused_names_the_file_and_line(example, tmp_path):
    text = example("offshore_pipe_si.toml").read_text(encoding="utf-8")
    broken = tmp_path / "broken.toml"
    broken.write_text(text.replace("outside_diameter = 900", "outside_diameter = -900"), encoding="utf-8")
    with pytest.raises(tavro.InputError) as refused:
        tavro.Case.from_toml(broken)
    line = text.splitlines().index(next(l for l in text.splitlines() if l.startswith("outside_diameter"))) + 1
    assert (refused.value.file, refused.value.line, refused.value.key) == (str(broken), line, "pile.outside_diameter")
    assert refused.value.message.startswith(f"{broken}:{line}:")
    dat = tmp_path / "broken.dat"
    dat.write_text(example("english_pipe.dat").read_text(encoding="latin-1").replace("2.9E7", "2.9X7", 1))
    with pytest.raises(tavro.InputError, match="broken.dat"):
        tavro.Case.from_dat(dat)
