"""tavro: axial capacity and settlement of driven piles, from Python.

    import tavro
    case = tavro.Case.from_toml("examples/offshore_pipe_si.toml")
    result = case.run()
    result.capacity          # a DataFrame: capacity against penetration per method

Cases are the keys of the case file (docs/case-file.md); results are the
tables of the CSV output as pandas DataFrames (docs/results.md);
docs/python.md walks through an example.
"""

import pandas as pd

from . import _tavro, cpt
from .case import Case, run_many
from .errors import AnalysisStopped, Error, InputError
from .results import Result

__version__ = _tavro.engine_version()
__all__ = ["Case", "Result", "run_many", "cpt", "keys", "Error", "InputError", "AnalysisStopped"]


def keys():
    """Every key a case may hold: its path, units, default and meaning."""
    return pd.DataFrame(_tavro.keys())
