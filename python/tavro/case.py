"""A case: the keys of a case file held in memory, read and changed by their
key paths, checked by the library's own reader at every change."""

import copy
import os
import re

import pandas as pd

from . import _tavro
from .errors import AnalysisStopped, Error, InputError
from .results import Result

_STEP = re.compile(r"^([A-Za-z_][A-Za-z0-9_]*)(?:\[(\d+)\])?$")


def _steps(path):
    """("layer", 3), ("unit_weight", None) for "layer[3].unit_weight"."""
    steps = []
    for part in str(path).split("."):
        match = _STEP.match(part)
        if not match:
            raise KeyError(f"{path!r} is not a key path (table.key, or layer[3].key)")
        steps.append((match.group(1), int(match.group(2)) if match.group(2) else None))
    return steps


def _frame_records(frame):
    """The rows of a DataFrame as dicts, without the cells it leaves empty."""
    records = []
    for record in frame.to_dict("records"):
        records.append({k: v for k, v in record.items() if not (isinstance(v, float) and v != v)})
    return records


class Case:
    """One analysis: the tables and keys of a case file (docs/case-file.md).

    ``case["pile.outside_diameter"] = 1200`` changes a value, in the case's
    units; ``case["layer[2].unit_weight"]`` reads one of the second layer.
    Every change is checked at once by the same reader as ``tavro CASE.toml``:
    a value that cannot be used raises tavro.InputError and leaves the case
    as it was.
    """

    def __init__(self, keys=None, *, file_name="case", directory="."):
        self._keys = copy.deepcopy(dict(keys)) if keys is not None else {}
        self._file = str(file_name)
        self._directory = os.fspath(directory)
        if keys is not None:
            self._check(self._keys)

    # Reading and writing files.

    @classmethod
    def from_dict(cls, keys, directory="."):
        """A case from a dict of the case file's tables and keys."""
        return cls(keys, directory=directory)

    @classmethod
    def from_toml(cls, path):
        """The case file at ``path``; a [cpt] file is taken relative to it."""
        path = os.fspath(path)
        with open(path, encoding="utf-8") as f:
            text = f.read()
        directory = os.path.dirname(os.path.abspath(path))
        case = cls(file_name=path, directory=directory)
        case._keys = _tavro.read_toml(text, path, directory)
        return case

    @classmethod
    def from_dat(cls, path):
        """The input data file at ``path``, as ``tavro convert`` reads it."""
        path = os.fspath(path)
        with open(path, "rb") as f:
            text = f.read().decode("latin-1")
        case = cls(file_name=path, directory=os.path.dirname(os.path.abspath(path)))
        case._keys = _tavro.read_dat(text, path)
        return case

    def to_toml(self, path=None):
        """The case file's text, written as ``tavro convert`` writes it (the
        unit beside every value); also saved to ``path`` when given."""
        text = _tavro.to_toml(self._keys, self._file, self._directory)
        return self._save(text, path)

    def to_dat(self, path=None):
        """The input data file's text; also saved to ``path`` when given."""
        text = _tavro.to_dat(self._keys, self._file, self._directory)
        return self._save(text, path)

    def to_dict(self):
        """The case's tables and keys, a copy."""
        return copy.deepcopy(self._keys)

    @staticmethod
    def _save(text, path):
        if path is not None:
            with open(os.fspath(path), "w", encoding="utf-8", newline="\n") as f:
                f.write(text)
        return text

    # Values by key path.

    def __getitem__(self, path):
        node = self._keys
        for name, index in _steps(path):
            if not isinstance(node, dict) or name not in node:
                raise KeyError(f"{path} is not given in this case (tavro.keys() lists every key and its default)")
            node = node[name]
            if index is not None:
                if not isinstance(node, list) or not 1 <= index <= len(node):
                    raise KeyError(f"{path}: there is no {name}[{index}]")
                node = node[index - 1]
        return copy.deepcopy(node)

    def get(self, path, default=None):
        try:
            return self[path]
        except KeyError:
            return default

    def __contains__(self, path):
        try:
            self[path]
            return True
        except KeyError:
            return False

    def __setitem__(self, path, value):
        self.update({path: value})

    def __delitem__(self, path):
        self.update({path: None})

    def update(self, changes):
        """Sets several values at once (``None`` removes a key), checked
        together: a refusal leaves every one as it was."""
        keys = copy.deepcopy(self._keys)
        for path, value in dict(changes).items():
            _put(keys, path, value)
        self._check(keys)
        self._keys = keys

    def copy(self, changes=None):
        """A copy of the case, with ``changes`` made (a dict of key paths)."""
        other = Case(file_name=self._file, directory=self._directory)
        other._keys = copy.deepcopy(self._keys)
        if changes:
            other.update(changes)
        return other

    def _check(self, keys):
        _tavro.check(keys, self._file, self._directory)

    # Tables.

    @property
    def units(self):
        """"si" or "english": the units of every value of the case."""
        return self._keys.get("analysis", {}).get("units", "english")

    @property
    def layers(self):
        """The [[layer]] tables as a DataFrame, one row per layer; a value
        that varies through a layer is a [top, bottom] list. Set it from a
        DataFrame or a list of dicts (an empty cell leaves the key out)."""
        return pd.DataFrame(copy.deepcopy(self._keys.get("layer", [])))

    @layers.setter
    def layers(self, layers):
        records = _frame_records(layers) if isinstance(layers, pd.DataFrame) else [dict(r) for r in layers]
        self.update({"layer": records})

    @property
    def cpt(self):
        """The CPT profile as a DataFrame of ``depth_m`` and
        ``cone_resistance_kPa`` (``depth_ft``, ``cone_resistance_psf`` in
        English units), from [cpt], whether inline or a file; empty for none.
        Set it from such a DataFrame (tavro.cpt.read gives one) in the case's
        units, or None for no profile; the points are then held inline."""
        depth, cone, unit_system = _tavro.cpt_of(self._keys, self._file, self._directory)
        depth_unit, cone_unit = ("m", "kPa") if unit_system == 2 else ("ft", "psf")
        return pd.DataFrame({f"depth_{depth_unit}": depth, f"cone_resistance_{cone_unit}": cone})

    @cpt.setter
    def cpt(self, frame):
        if frame is None:
            self.update({"cpt": None})
            return
        depth_unit, cone_unit = ("m", "kPa") if self.units == "si" else ("ft", "psf")
        wanted = (f"depth_{depth_unit}", f"cone_resistance_{cone_unit}")
        missing = [c for c in wanted if c not in frame.columns]
        if missing:
            raise InputError([{
                "key": "cpt",
                "text": f"the case is in {self.units} units: a profile needs the columns {wanted[0]} and {wanted[1]}; "
                        f"this one has {', '.join(map(str, frame.columns))}",
                "message": f"cpt: the case is in {self.units} units: a profile needs the columns {wanted[0]} and "
                           f"{wanted[1]}; this one has {', '.join(map(str, frame.columns))}",
            }])
        self.update({"cpt": {"depth": frame[wanted[0]].tolist(), "cone_resistance": frame[wanted[1]].tolist()}})

    # Running.

    def run(self):
        """Analyses the case (the interpreter's other threads go on meanwhile)
        and returns its Result. Raises tavro.InputError for a case the
        analysis cannot use, tavro.AnalysisStopped when the analysis stops
        before its results."""
        return _checked(Result(_tavro.run(self._keys, self._file, self._directory)))

    def __repr__(self):
        title = self._keys.get("analysis", {}).get("title", "")
        layers = len(self._keys.get("layer", []))
        return f"<tavro.Case {title!r}, {self.units} units, {layers} layers>"


def _put(keys, path, value):
    steps = _steps(path)
    node = keys
    for depth, (name, index) in enumerate(steps):
        last = depth == len(steps) - 1
        if last and index is None:
            if value is None:
                node.pop(name, None)
            else:
                node[name] = value
            return
        if index is None:
            node = node.setdefault(name, {})
            if not isinstance(node, dict):
                raise KeyError(f"{path}: {name} is not a table")
            continue
        entries = node.get(name)
        if not isinstance(entries, list) or not 1 <= index <= len(entries):
            raise KeyError(f"{path}: there is no {name}[{index}]")
        if last:
            if value is None:
                del entries[index - 1]
            else:
                entries[index - 1] = value
            return
        node = entries[index - 1]


def _checked(result):
    if result.status == "fatalInput":
        texts = [text for _, text in result._native.messages()] or ["the input cannot be used"]
        raise InputError([{"message": text, "text": text} for text in texts])
    if result.status != "completed":
        raise AnalysisStopped(result)
    return result


def run_many(cases, workers=None):
    """Runs every case on ``workers`` threads (the machine's cores when
    None) and returns a list in the order of the cases: each entry the
    case's Result, or the tavro.Error that refused or stopped it (the other
    cases run on)."""
    cases = list(cases)
    native = _tavro.run_many([(c._keys, c._file, c._directory) for c in cases], workers or 0)
    outcomes = []
    for item in native:
        if isinstance(item, BaseException):
            outcomes.append(item)
            continue
        try:
            outcomes.append(_checked(Result(item)))
        except Error as error:
            outcomes.append(error)
    return outcomes
