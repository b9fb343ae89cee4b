#!/usr/bin/env python3
"""Opens results pages in headless Chromium as a reader would.

    browser_check.py OUTDIR PAGE.html [PAGE.html ...]

For each page (with its JSON document PAGE.json beside it): loads it with
the network cut off and checks that the console stays silent; reads the DOM
after load and checks that every chart the results call for is there with
its series drawn; takes a screenshot OUTDIR/PAGE.png; prints it to
OUTDIR/PAGE.pdf and checks the pages are A4. A page of a run that failed
must say so and hold no chart.

Exit status 0 when every check passes, 1 on a failure, 77 when no Chromium
is installed (the test is then skipped).
"""
import html.parser
import json
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile

BROWSER = shutil.which("chromium") or shutil.which("chromium-browser")
FLAGS = ["--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
         "--disable-background-networking", "--disable-component-update", "--disable-sync",
         "--hide-scrollbars", "--host-resolver-rules=MAP * ~NOTFOUND"]
A4_POINTS = (595.28, 841.89)

failures = []


def fail(message):
    failures.append(message)
    print("FAIL:", message)


def chromium(page, *extra):
    with tempfile.TemporaryDirectory(prefix="tavro-chromium-") as profile:
        return subprocess.run([BROWSER, *FLAGS, f"--user-data-dir={profile}", *extra, page.resolve().as_uri()],
                              capture_output=True, text=True, timeout=120)


class Dom(html.parser.HTMLParser):
    """The charts of a page: data-chart -> {data-series -> points drawn}."""

    def __init__(self):
        super().__init__()
        self.charts = {}
        self.chart = None
        self.series = None
        self.status = None
        self.scripts = 0

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if tag == "script":
            self.scripts += 1
        if "data-status" in a:
            self.status = a["data-status"]
        if tag == "svg" and "data-chart" in a:
            self.chart = self.charts.setdefault(a["data-chart"], {})
        elif tag == "g" and self.chart is not None and "series" in a.get("class", "").split():
            self.series = self.chart.setdefault(a["data-series"], 0)
            self.series_name = a["data-series"]
        elif tag == "polyline" and self.chart is not None and self.series is not None:
            self.chart[self.series_name] += len(a.get("points", "").split())

    def handle_endtag(self, tag):
        if tag == "svg":
            self.chart = None
            self.series = None
        elif tag == "g":
            self.series = None


def expected_charts(doc):
    """data-chart -> the series it must draw."""
    if doc["status"] != "completed":
        return {}
    charts = {"soil-column": set()}
    if doc["methods"]:
        charts["capacity-totals"] = {f"{m['key']}-total" for m in doc["methods"]}
    for m in doc["methods"]:
        charts[f"capacity-{m['key']}"] = {f"{m['key']}-{part}" for part in ("side", "tip", "total")}
    if doc["input"]["cptMethodsEnabled"] == 1 and (doc["cpt"] or any(r["coneResistance"] > 0 for r in doc["soilRows"])):
        charts["cone-resistance"] = {"cone-resistance"}
    design = doc.get("design")
    for direction in design["directions"] if design and design["answered"] else []:
        if direction["separateAnalysis"]:
            charts[f"design-{direction['loading']}"] = {f"{m['key']}-total" for m in direction["methods"]}
    t = doc["loadTransfer"]
    if t["computed"]:
        if t["loadSettlement"]:
            charts["load-settlement"] = {"head", "tip"}
        listed = {f"curve-{c['number']}" for c in t["curves"] if c["inSoilRange"] and c["points"]}
        if listed:
            charts["tz-curves"] = listed
        if t["tipCurve"]:
            charts["tip-curve"] = {"tip-curve"}
    return charts


def check_page(page, outdir):
    doc = json.loads(page.with_suffix(".json").read_text(encoding="utf-8"))

    loaded = chromium(page, "--enable-logging=stderr", "--v=0", "--virtual-time-budget=3000", "--dump-dom")
    if loaded.returncode != 0:
        fail(f"{page}: chromium exited with {loaded.returncode}: {loaded.stderr[-400:]}")
        return
    console = [line for line in loaded.stderr.splitlines() if "CONSOLE" in line or "Failed to load" in line]
    for line in console:
        fail(f"{page}: console: {line}")

    dom = Dom()
    dom.feed(loaded.stdout)
    if dom.scripts:
        fail(f"{page}: the page holds {dom.scripts} script(s); its charts must not depend on one")
    if dom.status != doc["status"]:
        fail(f"{page}: the page shows status {dom.status!r}, the run's is {doc['status']!r}")
    expected = expected_charts(doc)
    if not set(expected) <= set(dom.charts) or (not expected and dom.charts):
        fail(f"{page}: charts {sorted(dom.charts)}, expected {sorted(expected)}")
    for chart, series in expected.items():
        # Long lists of curves are split over charts chart, chart-2, chart-3, ...
        drawn = {}
        for name, lines in dom.charts.items():
            if name == chart or (chart.endswith("curves") and name.startswith(chart + "-")):
                drawn.update(lines)
        for name in series:
            if drawn.get(name, 0) < 2:
                fail(f"{page}: chart {chart} draws no line for the series {name} ({drawn.get(name, 0)} points)")
    design = doc.get("design") if doc["status"] == "completed" else None
    if design and design["answered"]:
        # The design box at the top: each method's required penetration, or
        # that it is not reached, as the JSON document has it.
        box = loaded.stdout[loaded.stdout.find('id="design"'):loaded.stdout.find('id="summary"')]
        for direction in design["directions"]:
            for m in direction["methods"]:
                p = m["requiredPenetration"]
                shown = f"{m['name']} {p:.2f}" if p is not None else f"{m['name']} not reached"
                if shown not in box:
                    fail(f"{page}: the design box does not show {shown!r} in {direction['loading']}")
    if doc["status"] != "completed":
        text = re.sub(r"\s+", " ", loaded.stdout)
        if "The analysis failed" not in text and "stopped" not in text:
            fail(f"{page}: the page of a failed run does not say that it failed")
        for message in doc["messages"]:
            if html.escape(message["text"], quote=True) not in text and message["text"] not in text:
                fail(f"{page}: the page does not show the message {message['text']!r}")

    screenshot = outdir / (page.stem + ".png")
    shot = chromium(page, "--window-size=1200,2600", f"--screenshot={screenshot}")
    if shot.returncode != 0 or not screenshot.exists() or screenshot.stat().st_size < 20000:
        fail(f"{page}: no screenshot ({shot.stderr[-300:]})")

    pdf = outdir / (page.stem + ".pdf")
    printed = chromium(page, "--no-pdf-header-footer", f"--print-to-pdf={pdf}")
    if printed.returncode != 0 or not pdf.exists():
        fail(f"{page}: no PDF ({printed.stderr[-300:]})")
        return
    boxes = re.findall(rb"/MediaBox\s*\[\s*0\s+0\s+([0-9.]+)\s+([0-9.]+)\s*\]", pdf.read_bytes())
    if not boxes:
        fail(f"{pdf}: no page size found")
    for width, height in boxes:
        if abs(float(width) - A4_POINTS[0]) > 2 or abs(float(height) - A4_POINTS[1]) > 2:
            fail(f"{pdf}: a page of {float(width):.0f} x {float(height):.0f} pt, not A4")
    print(f"checked {page}: {len(dom.charts)} charts, screenshot {screenshot}, {len(boxes)} A4 page(s) in {pdf}")


def main(argv):
    if len(argv) < 3:
        print(__doc__)
        return 2
    if BROWSER is None:
        print("chromium is not installed: skipped")
        return 77
    outdir = pathlib.Path(argv[1])
    outdir.mkdir(parents=True, exist_ok=True)
    for name in argv[2:]:
        check_page(pathlib.Path(name), outdir)
    print(f"{len(failures)} problem(s) found" if failures else "every check passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
