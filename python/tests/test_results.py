"""The package's results are the command's, to the last bit: the same JSON
document, the same tables read as DataFrames, the same numbers."""

import json
import math

import pandas as pd
import pytest

import tavro
from conftest import without_run

TABLES = ["capacity", "load_settlement", "tip_curve", "tz_curves", "load_distribution", "soil_rows", "messages"]


@pytest.mark.parametrize("name", ["english_pipe.toml", "offshore_pipe_si.toml", "hpile_fhwa_english.toml"])
def test_a_case_gives_what_the_command_writes(example, command, name):
    case = tavro.Case.from_toml(example(name))
    result = case.run()
    document, csv = command(example(name).read_text(encoding="utf-8"))

    assert without_run(json.loads(result.to_json())) == without_run(document)
    for table in TABLES + (["design"] if (csv / "design.csv").exists() else []):
        expected = pd.read_csv(csv / f"{table}.csv", float_precision="round_trip")
        pd.testing.assert_frame_equal(getattr(result, table), expected, check_exact=True)
    # Plain numbers: the ultimate total at the pile tip, bit for bit.
    for method in document["methods"]:
        assert result.tip_capacity[method["name"]] == method["nodes"][-1]["totalUltimate"]
    assert f"penetration_{result.units['length']}" in result.capacity.columns


def test_the_design_answers_are_a_table_where_the_case_asks_the_question(example):
    case = tavro.Case.from_toml(example("offshore_pipe_si.toml"))
    design = case.run().design
    assert set(design["loading"]) == {"compression"}
    assert design["required_capacity_kN"].iloc[0] == pytest.approx(7500)
    del case["design"]
    assert case.run().design is None


def test_the_notebook_shows_the_summary_and_charts_each_with_ids_of_its_own(example):
    result = tavro.Case.from_toml(example("offshore_pipe_si.toml")).run()
    first, second = result._repr_html_(), result._repr_html_()
    assert first.startswith("<style>\n.tavro-summary {")
    assert '<div class="tavro-summary">' in first
    assert 'data-chart="capacity-totals"' in first and 'id="design"' not in first
    prefix = first.split('<clipPath id="')[1].split("clip-")[0]
    assert prefix and prefix not in second
    assert first.replace(prefix, "") == second.replace(second.split('<clipPath id="')[1].split("clip-")[0], "")


def test_the_report_and_plot_file_are_the_commands(example, command, tmp_path):
    case = tavro.Case.from_toml(example("english_pipe.toml"))
    result = case.run()
    command(example("english_pipe.toml").read_text(encoding="utf-8"))
    report = (tmp_path / "case.out").read_text(encoding="latin-1")
    # The date line and the file names in the heading differ.
    same = lambda text: [line for line in text.splitlines() if "/" not in line and ":" not in line]
    assert same(result.report()) == same(report)
    assert result.plot_file() == (tmp_path / "case.plt").read_text(encoding="latin-1")
