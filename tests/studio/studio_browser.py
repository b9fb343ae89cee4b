#!/usr/bin/env python3
"""The studio as a person uses it, in a real headless Chromium driven by
Selenium: open an example, change the outside diameter and see the tip
capacity the tavro command gives for the same case file, type a bad value
and see its message at the field, add a layer, import a GEF file, pin and
compare, save and run the saved file with tavro, and the refusals of a
wrong token, a foreign Host and a file name that leads out of the folder.

    studio_browser.py TAVRO SOURCE_DIR WORK_DIR

Exit 77 (skipped) when Selenium or the Chromium driver is missing. The
screenshots stay in WORK_DIR/screenshots to look at.
"""
import http.client
import json
import os
import pathlib
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import urllib.parse

SKIP = 77


def skip(reason):
    print(f"skipped: {reason}")
    sys.exit(SKIP)


try:
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service
    from selenium.webdriver.common.by import By
    from selenium.webdriver.support.ui import WebDriverWait
except ImportError:
    skip("python3-selenium is not installed")

DRIVER = shutil.which("chromedriver")
BROWSER = shutil.which("chromium") or shutil.which("chromium-browser")
if not DRIVER or not BROWSER:
    skip("chromium and chromium-driver are not installed")

tavro, source, work = os.path.abspath(sys.argv[1]), pathlib.Path(sys.argv[2]).resolve(), pathlib.Path(sys.argv[3]).resolve()
shutil.rmtree(work, ignore_errors=True)
folder = work / "cases"
shots = work / "screenshots"
folder.mkdir(parents=True)
shots.mkdir()
shutil.copy(source / "examples" / "offshore_pipe_si.toml", folder)
failures = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what)
    if not condition:
        failures.append(what)


def command_capacities(case_file):
    """The capacity at the tip by method, from the JSON document `tavro CASE` writes."""
    run = subprocess.run([tavro, str(case_file)], cwd=case_file.parent, capture_output=True, text=True)
    if run.returncode != 0:
        raise SystemExit(f"tavro {case_file.name} exited with {run.returncode}: {run.stdout}{run.stderr}")
    document = json.loads(case_file.with_suffix(".json").read_text())
    return {m["key"]: m["nodes"][-1] for m in document["methods"]}


studio = subprocess.Popen([tavro, "studio", str(folder / "offshore_pipe_si.toml")], stdout=subprocess.PIPE,
                          stderr=subprocess.STDOUT, text=True)
url = None
for line in studio.stdout:
    found = re.search(r"(http://127\.0\.0\.1:\d+/\?token=[0-9a-f]{32})", line)
    if found:
        url = found.group(1)
        break
if not url:
    studio.kill()
    raise SystemExit("the studio printed no address")
parsed = urllib.parse.urlparse(url)
port = parsed.port
token = urllib.parse.parse_qs(parsed.query)["token"][0]

profile = tempfile.mkdtemp(prefix="tavro-studio-chromium-")
options = webdriver.ChromeOptions()
options.binary_location = BROWSER
for argument in ("--headless", "--no-sandbox", "--disable-gpu", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync", "--no-first-run", "--window-size=1500,1000",
                 f"--user-data-dir={profile}"):
    options.add_argument(argument)
driver = webdriver.Chrome(service=Service(DRIVER), options=options)
wait = WebDriverWait(driver, 20)


def field(path):
    return driver.find_element(By.CSS_SELECTOR, f'[data-path="{path}"]')


def retype(path, text):
    element = field(path)
    element.clear()
    element.send_keys(text)


def settled():
    """Waits until the page has answered the newest edit."""
    wait.until(lambda d: d.execute_script(
        "return studio.shown === studio.sequence && !studio.inFlight && !studio.pending"))


def tip_cells(method):
    row = driver.find_element(By.CSS_SELECTOR, f'#summary-table tr[data-method="{method}"]')
    return row.find_element(By.CSS_SELECTOR, "td.tip").text, row.find_element(By.CSS_SELECTOR, "td.total").text


try:
    driver.get(url)
    wait.until(lambda d: d.find_elements(By.CSS_SELECTOR, '#summary-table tr[data-method="api"]'))
    settled()
    driver.save_screenshot(str(shots / "1-opened.png"))
    check(driver.find_element(By.ID, "case-name").text == "offshore_pipe_si.toml", "the example opens")

    # The outside diameter changed on the page gives the command's capacities.
    retype("pile.outside_diameter", "1000")
    retype("pile.inside_diameter", "950")
    settled()
    changed = folder / "changed_by_hand.toml"
    text = (folder / "offshore_pipe_si.toml").read_text()
    text = text.replace("outside_diameter = 900", "outside_diameter = 1000").replace("inside_diameter = 850",
                                                                                     "inside_diameter = 950")
    changed.write_text(text)
    expected = command_capacities(changed)["api"]
    tip, total = tip_cells("api")
    check(tip == f"{expected['tipUltimate']:.1f}" and total == f"{expected['totalUltimate']:.1f}",
          f"the tip capacity after the edit ({tip}, total {total}) is the command's "
          f"({expected['tipUltimate']:.1f}, total {expected['totalUltimate']:.1f})")
    driver.save_screenshot(str(shots / "2-diameter-1000.png"))

    # A bad value: its message at the field, the last good results dimmed.
    retype("pile.outside_diameter", "-5")
    settled()
    message = driver.find_element(By.CSS_SELECTOR, '[data-message="pile.outside_diameter"]')
    check(message.is_displayed() and message.text != "", f"the bad value's message at its field: {message.text!r}")
    check("stale" in driver.find_element(By.ID, "answer").get_attribute("class"), "the last good results are dimmed")
    check(tip_cells("api")[0] == tip, "the last good results stay on screen")
    driver.save_screenshot(str(shots / "3-bad-value.png"))
    retype("pile.outside_diameter", "1000")
    settled()
    check(not message.is_displayed(), "the message goes when the value is good again")

    # Pin, then change the diameter: the pinned curves stay on the charts.
    driver.find_element(By.ID, "pin").click()
    retype("pile.outside_diameter", "1200")
    retype("pile.inside_diameter", "1150")
    settled()
    pins = driver.find_elements(By.CSS_SELECTOR, "#pins .pin-name")
    check(len(pins) == 1 and "outside diameter 1000" in pins[0].text, f"one pin, named {pins[0].text if pins else None!r}")
    pinned = driver.find_elements(By.CSS_SELECTOR, '[data-chart="capacity-totals"] [data-series^="pin-1"]')
    check(len(pinned) > 0, "the pinned capacity curves are drawn on the capacity chart")
    pinned = driver.find_elements(By.CSS_SELECTOR, '[data-chart="load-settlement"] [data-series^="pin-1"]')
    check(len(pinned) > 0, "the pinned load-settlement curve is drawn")
    driver.save_screenshot(str(shots / "4-pinned.png"))

    # A layer added, then deleted.
    rows = len(driver.find_elements(By.CSS_SELECTOR, 'table[data-table="layer"] tbody tr'))
    driver.find_element(By.XPATH, "//button[text()='Add layer']").click()
    settled()
    check(len(driver.find_elements(By.CSS_SELECTOR, 'table[data-table="layer"] tbody tr')) == rows + 1, "a layer is added")
    driver.save_screenshot(str(shots / "5-layer-added.png"))
    driver.find_elements(By.CSS_SELECTOR, 'table[data-table="layer"] tbody tr')[-1] \
        .find_element(By.CSS_SELECTOR, 'button[title^="Delete"]').click()
    settled()
    check(len(driver.find_elements(By.CSS_SELECTOR, 'table[data-table="layer"] tbody tr')) == rows, "and deleted")

    # A GEF file from the disk, imported into the case.
    gef = source / "tests" / "cptimport" / "data" / "preexcavated.gef"
    driver.find_element(By.ID, "cpt-upload").send_keys(str(gef))
    wait.until(lambda d: d.execute_script(
        "const box = document.querySelector('fieldset[data-table=\"cpt\"]'); return box && box.textContent.includes('points inline')"))
    settled()
    check(True, "the GEF file is imported inline")

    # Save as, then run the saved file with tavro: the same numbers.
    driver.find_element(By.ID, "save-as").click()
    name = driver.find_element(By.ID, "save-name")
    name.clear()
    name.send_keys("saved.toml")
    driver.find_element(By.XPATH, "//dialog//button[text()='Save']").click()
    wait.until(lambda d: (folder / "saved.toml").exists())
    saved = command_capacities(folder / "saved.toml")["api"]
    tip, total = tip_cells("api")
    check(tip == f"{saved['tipUltimate']:.1f}" and total == f"{saved['totalUltimate']:.1f}",
          f"the saved file run by tavro gives the page's numbers ({tip}, total {total})")

    # The unit system switched, after a confirmation: every value converted, the same pile.
    total_si = float(tip_cells("api")[1])
    from selenium.webdriver.support.ui import Select
    Select(driver.find_element(By.ID, "units")).select_by_value("english")
    driver.find_element(By.XPATH, "//dialog//button[text()='Convert']").click()
    settled()
    depth = float(field("analysis.analysis_depth").get_attribute("value"))
    diameter = float(field("pile.outside_diameter").get_attribute("value"))
    check(abs(depth - 45 / 0.3048) < 1e-6 and abs(diameter - 1200 / 25.4) < 1e-6,
          f"the values are converted to English units ({depth} ft, {diameter} in)")
    total_english = float(tip_cells("api")[1])
    check(abs(total_english * 4.448221615 / total_si - 1) < 0.01,
          f"the same pile in English units carries the same load ({total_english} kip, {total_si} kN)")
    check(not driver.find_elements(By.CSS_SELECTOR, '[data-series^="pin-"]'),
          "a pin in SI units is not drawn on the charts in English units")
    driver.save_screenshot(str(shots / "6-english.png"))
finally:
    driver.quit()
    shutil.rmtree(profile, ignore_errors=True)


def status(path, host=None, with_token=True):
    connection = http.client.HTTPConnection("127.0.0.1", port, timeout=10)
    headers = {"Host": host or f"127.0.0.1:{port}"}
    if with_token:
        headers["X-Tavro-Token"] = token
    connection.request("GET", path, headers=headers)
    return connection.getresponse().status


check(status("/api/files", with_token=False) == 403, "no token: 403")
check(status(f"/?token={'0' * 32}", with_token=False) == 403, "a wrong token: 403")
check(status("/api/files", host=f"rebound.example:{port}") == 403, "a foreign Host: 403")
check(status("/api/open?name=..%2F..%2Fetc%2Fpasswd.toml") == 400, "a file name out of the folder: 400")
check(status("/api/files") == 200, "the token and the Host: 200")

studio.send_signal(signal.SIGINT)
rest = studio.communicate(timeout=10)[0]
check(studio.returncode == 0 and "stopped" in rest, f"Ctrl-C stops the studio cleanly (exit {studio.returncode})")

print(f"screenshots: {shots}")
if failures:
    print(f"{len(failures)} failed")
    sys.exit(1)
