"""The results of one analysis with a pandas face: the tidy tables of the
CSV output as DataFrames (the same columns, the unit in each column's name,
every number the same double), plain numbers for what one looks up, the
JSON document and the HTML summary with its charts."""

import io
import itertools
import os

import pandas as pd

from . import _tavro

_page_ids = itertools.count(1)


class Result:
    """What ``Case.run()`` gives. docs/results.md describes every column."""

    def __init__(self, native):
        self._native = native
        self._csv = None
        self._frames = {}

    @property
    def status(self):
        """"completed", or why the analysis gave no results."""
        return self._native.status

    @property
    def unit_system(self):
        return self._native.unit_system

    @property
    def units(self):
        """The unit of each quantity: {"length": "m", "force": "kN", ...}."""
        return self._native.units

    def _table(self, name):
        if name not in self._frames:
            if self._csv is None:
                self._csv = self._native.csv_tables()
            text = self._csv.get(name + ".csv")
            if text is None:
                return None
            # round_trip: each number reads back to the very double written.
            self._frames[name] = pd.read_csv(io.StringIO(text), float_precision="round_trip")
        return self._frames[name].copy()

    @property
    def capacity(self):
        """Capacity against penetration, one row per method and node."""
        return self._table("capacity")

    @property
    def load_settlement(self):
        return self._table("load_settlement")

    @property
    def tz_curves(self):
        return self._table("tz_curves")

    @property
    def tip_curve(self):
        return self._table("tip_curve")

    @property
    def load_distribution(self):
        return self._table("load_distribution")

    @property
    def soil_rows(self):
        return self._table("soil_rows")

    @property
    def messages(self):
        return self._table("messages")

    @property
    def design(self):
        """The design check's answers, one row per loading direction and
        method; None when the case asks no design question ([design])."""
        return self._table("design")

    @property
    def tip_capacity(self):
        """The ultimate total capacity at the pile tip by method name:
        ``result.tip_capacity["API RP 2A"]``, in the force unit."""
        return self._native.tip_capacity

    def to_json(self, path=None):
        """The results document, the same as the command writes (every value
        at full precision); also saved to ``path`` when given."""
        text = self._native.json_text()
        if path is not None:
            with open(os.fspath(path), "w", encoding="utf-8", newline="\n") as f:
                f.write(text)
        return text

    def report(self):
        """The fixed-column report (.out), as the command writes it."""
        return self._native.report_text()

    def plot_file(self):
        """The plot data file (.plt), as the command writes it."""
        return self._native.plot_text()

    def _repr_html_(self):
        # Each result on a notebook page gets ids of its own, so one chart
        # never clips to another result's frame.
        prefix = f"tavro-{next(_page_ids)}-"
        style = _tavro.Results.scoped_style(".tavro-summary")
        return f"<style>{style}</style>\n" + self._native.html_summary(prefix)

    def __repr__(self):
        tips = ", ".join(f"{name} {value:.1f}" for name, value in self.tip_capacity.items())
        return f"<tavro.Result {self.status}: tip capacity ({self.units['force']}) {tips}>"
