"""Many cases on threads: the same numbers as one at a time, in the order
given, and a refused case is that case's error, not the end of the others."""

import json

import pytest

import tavro
from conftest import without_run


def test_many_threads_give_what_one_at_a_time_gives(example):
    base = tavro.Case.from_toml(example("offshore_pipe_si.toml"))
    cases = [base.copy({"pile.outside_diameter": 700 + 20 * k, "pile.inside_diameter": 650 + 20 * k})
             for k in range(24)]
    broken = base.copy()
    broken._keys["pile"]["outside_diameter"] = -1  # as a file could hold it
    cases.insert(5, broken)

    many = tavro.run_many(cases, workers=4)
    assert len(many) == len(cases)
    assert isinstance(many[5], tavro.InputError) and many[5].key == "pile.outside_diameter"
    for case, result in zip(cases, many):
        if case is broken:
            continue
        alone = case.run()
        assert without_run(json.loads(result.to_json())) == without_run(json.loads(alone.to_json()))
    tips = [r.tip_capacity["API RP 2A"] for k, r in enumerate(many) if k != 5]
    assert tips == sorted(tips)  # in the order given: a wider pile carries more


def test_an_analysis_that_stops_raises_and_keeps_its_messages(example):
    case = tavro.Case.from_toml(example("english_pipe.toml"))
    shallow = case.copy({"analysis.analysis_depth": 30})  # the pile needs 59 ft of soil column
    with pytest.raises(tavro.AnalysisStopped, match="DEEPEST SOIL PROFILE") as stopped:
        shallow.run()
    assert stopped.value.result.status == "stoppedByCheck"
    assert stopped.value.result.messages["severity"].tolist() == ["error"]
    assert stopped.value.result.capacity is None
    # Among many it is its case's error; the others run on.
    first, second, third = tavro.run_many([case, shallow, case], workers=2)
    assert isinstance(second, tavro.AnalysisStopped)
    assert first.tip_capacity == third.tip_capacity
    assert tavro.run_many([], workers=2) == []
