#!/usr/bin/env python3
"""Edit to redrawn charts in the studio, in a real browser, for the largest
valid case.

    studio_redraw.py TAVRO [EDITS]

Writes the largest case (bench/largest_case.py: 500 segments, 80 soil rows,
every method, a 1000-point CPT profile, 20 tip movements) as a case file,
starts `tavro studio` on it, opens the page in headless Chromium (Selenium)
and types EDITS new outside diameters (default 100) into the field, waiting
for each answer. The page measures every wait itself: from the oldest edit
not yet drawn to the frame after the results are replaced
("edit-to-redraw", performance marks). Prints the median, the 95th
percentile and the worst, and beside them the server's own time for one
analysis of the case (POST /api/run, without the page).
"""
import json
import pathlib
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
import urllib.request

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

tavro = str(pathlib.Path(sys.argv[1]).resolve())
edits = int(sys.argv[2]) if len(sys.argv) > 2 else 100
here = pathlib.Path(__file__).resolve().parent
work = pathlib.Path(tempfile.mkdtemp(prefix="tavro-studio-bench-"))
subprocess.run([sys.executable, str(here / "largest_case.py"), str(work)], check=True, stdout=subprocess.DEVNULL)
subprocess.run([tavro, "convert", "largest.dat", "-o", "largest.toml", "--cpt", "largest.cpt"], cwd=work, check=True,
               stdout=subprocess.DEVNULL)

studio = subprocess.Popen([tavro, "studio", str(work / "largest.toml")], stdout=subprocess.PIPE, text=True)
url = next(m.group(1) for line in studio.stdout if (m := re.search(r"(http://\S+)", line)))
token = url.split("token=")[1]
base = url.split("/?")[0]


def post_run(case):
    request = urllib.request.Request(base + "/api/run", data=json.dumps({"name": "largest.toml", "case": case}).encode(),
                                     headers={"X-Tavro-Token": token, "Content-Type": "application/json"})
    return json.load(urllib.request.urlopen(request))


opened = json.load(urllib.request.urlopen(urllib.request.Request(base + "/api/open?name=largest.toml",
                                                                 headers={"X-Tavro-Token": token})))
server = []
for _ in range(30):
    start = time.perf_counter()
    answer = post_run(opened["case"])
    server.append((time.perf_counter() - start) * 1000)
assert answer["ok"], answer.get("problems")

profile = tempfile.mkdtemp(prefix="tavro-studio-bench-chromium-")
options = webdriver.ChromeOptions()
for argument in ("--headless", "--no-sandbox", "--disable-gpu", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync", "--no-first-run", "--window-size=1500,1000",
                 f"--user-data-dir={profile}"):
    options.add_argument(argument)
driver = webdriver.Chrome(service=Service(shutil.which("chromedriver")), options=options)
wait = WebDriverWait(driver, 60)
settled = "return studio.shown === studio.sequence && !studio.inFlight && !studio.pending && studio.firstUnshown === null"
try:
    driver.get(url)
    wait.until(lambda d: d.find_elements(By.CSS_SELECTOR, "#summary-table"))
    wait.until(lambda d: d.execute_script(settled))
    field = driver.find_element(By.CSS_SELECTOR, '[data-path="pile.outside_diameter"]')
    driver.execute_script("studio.timings = []")
    for k in range(edits):
        field.send_keys(Keys.CONTROL, "a")
        field.send_keys(str(318 + k % 12))
        wait.until(lambda d: d.execute_script(settled))
        time.sleep(0.02)  # the frame after the answer
    timings = driver.execute_script("return studio.timings")
    charts = len(driver.find_elements(By.CSS_SELECTOR, "#charts figure"))
finally:
    driver.quit()
    studio.terminate()
    studio.wait()
    shutil.rmtree(profile, ignore_errors=True)
    shutil.rmtree(work, ignore_errors=True)


def percentile(values, p):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(round(p / 100 * (len(ordered) - 1))))]


print(f"largest case, {edits} edits of the outside diameter, {charts} charts redrawn each time")
print(f"edit to redraw (page's marks): median {statistics.median(timings):.1f} ms, "
      f"95th percentile {percentile(timings, 95):.1f} ms, worst {max(timings):.1f} ms ({len(timings)} redraws)")
print(f"one analysis by the server (POST /api/run): median {statistics.median(server):.1f} ms, "
      f"95th percentile {percentile(server, 95):.1f} ms")
