"""CPT profiles from a contractor's GEF-CPT-Report or AGS4 file, read by the
same importer as ``tavro cpt import``."""

import os

import pandas as pd

from . import _tavro

_UNITS = {"si": 2, "english": 1}


def read(path, location=None, test=None, units="si"):
    """The test of ``path`` (a .gef or .ags file) as a DataFrame of depth and
    cone resistance, in m and kPa (``units="si"``) or ft and psf
    (``units="english"``): columns ``depth_m`` and ``cone_resistance_kPa``.

    ``location`` and ``test`` choose the test of a file that holds several
    (AGS4 LOCA_ID and SCPG_TESN); the depth-order rule and the reduction to
    at most 1000 points are applied. ``df.attrs`` keeps the file's format,
    the test read and what the import did (``summary``, ``notes``). Raises
    tavro.InputError for a file it cannot take.
    """
    if units not in _UNITS:
        raise ValueError(f"units must be 'si' or 'english', not {units!r}")
    got = _tavro.import_cpt(os.fspath(path), location or "", test or "", _UNITS[units])
    frame = pd.DataFrame({
        f"depth_{got['depth_unit']}": got["depth"],
        f"cone_resistance_{got['cone_unit']}": got["cone_resistance"],
    })
    frame.attrs.update({key: got[key] for key in ("format", "location", "test", "summary", "notes")})
    frame.attrs["units"] = units
    return frame
