"""The errors of tavro: every refusal is one of these, never a crash."""


class Error(Exception):
    """A case that gave no results."""


class InputError(Error, ValueError):
    """A case, or a value in it, that the analysis cannot use.

    ``problems`` holds every problem found, each a dict with ``message`` (the
    line the command prints: ``file:line:column: key: text``), ``file``,
    ``line`` and ``column`` (0 when the problem lies in no one place of a
    file), ``key`` (the key path, ``"layer[3].unit_weight"``, or the input
    model's field for a data file), ``row`` (the layer, soil row or list
    entry, 1-based; 0 for none) and ``text``. The attributes of the same
    names are those of the first problem.
    """

    def __init__(self, problems):
        if isinstance(problems, str):
            problems = [{"message": problems, "text": problems}]
        self.problems = [
            {"file": "", "line": 0, "column": 0, "key": "", "row": 0, "text": "", "message": "", **dict(p)}
            for p in problems
        ]
        first = self.problems[0] if self.problems else {"file": "", "line": 0, "column": 0, "key": "", "row": 0,
                                                         "text": "", "message": "the case is refused"}
        self.message = first["message"]
        self.file = first["file"]
        self.line = first["line"]
        self.column = first["column"]
        self.key = first["key"]
        self.row = first["row"]
        self.text = first["text"]
        super().__init__("\n".join(p["message"] for p in self.problems) or self.message)


class AnalysisStopped(Error):
    """The analysis stopped before its results (the soil column too shallow
    for the pile, or a pile that needs too many segments); ``result`` holds
    its report and messages."""

    def __init__(self, result):
        self.result = result
        texts = [text for _, text in result._native.messages()]
        super().__init__("; ".join(texts) or f"the analysis stopped ({result.status})")
