"use strict";
// tavro studio: the case as forms generated from the case-file keys, every
// edit analysed at once by the studio's server, the results replaced in
// place. Every text goes into the page through textContent or an escaped
// attribute; the charts are SVG written by the server's chart module.

const token = new URLSearchParams(location.search).get("token") || "";
const $ = (id) => document.getElementById(id);

const studio = {
  keys: [],            // the case-file keys, from /api/keys
  byTable: {},         // table -> [key]
  caseData: {},        // the case as JSON, as the case file holds it
  name: "untitled.toml",
  baseline: null,      // the case as opened, to name pins by what differs
  pins: [],            // {name, series, caseData}
  lastAnswer: null,
  sequence: 0,         // of the newest edit
  shown: 0,            // the edit whose answer is on screen
  inFlight: false,
  pending: false,
  timer: 0,
  timings: [],         // edit -> redraw, ms (read by the benchmark)
  firstUnshown: null,  // the mark of the oldest edit whose answer is not drawn yet
};
window.studio = studio;

// ---- requests

async function call(method, path, body, raw) {
  const options = { method, headers: { "X-Tavro-Token": token } };
  if (body !== undefined) {
    options.body = raw ? body : JSON.stringify(body);
    options.headers["Content-Type"] = raw ? "application/octet-stream" : "application/json";
  }
  const response = await fetch(path, options);
  let json = null;
  try { json = await response.json(); } catch (e) { json = { error: "the studio's answer cannot be read" }; }
  return { status: response.status, json };
}

// ---- small helpers

function el(tag, attributes, ...children) {
  const node = document.createElement(tag);
  for (const [name, value] of Object.entries(attributes || {})) {
    if (value === undefined || value === null || value === false) continue;
    if (name === "text") node.textContent = value;
    else if (name.startsWith("on")) node.addEventListener(name.slice(2), value);
    else node.setAttribute(name, value === true ? "" : String(value));
  }
  for (const child of children) if (child) node.append(child);
  return node;
}

function units() { return (studio.caseData.analysis && studio.caseData.analysis.units) === "si" ? "si" : "english"; }
function unitOf(key) { return units() === "si" ? key.unitSi : key.unitEnglish; }
function label(key) { return key.name.replace(/_/g, " "); }
function clone(value) { return JSON.parse(JSON.stringify(value)); }

// The values of a table, for reading (an empty object when the case has none).
function tableValues(table) {
  const value = studio.caseData[table];
  return value && typeof value === "object" && !Array.isArray(value) ? value : {};
}

// Sets a key of a table; a table left empty goes (the reader refuses an
// empty [cpt], and an empty table says nothing).
function setValue(table, name, value) {
  const target = tableValues(table);
  if (value === undefined) delete target[name]; else target[name] = value;
  if (Object.keys(target).length) studio.caseData[table] = target; else delete studio.caseData[table];
}

// A typed number as JSON: a number where it reads as one, the text itself
// otherwise (the server's reader then names the problem at its key).
function numberValue(text) {
  const t = text.trim();
  if (t === "") return undefined;
  const n = Number(t);
  return t !== "" && Number.isFinite(n) ? n : t;
}

function formatValue(value) {
  if (value === undefined || value === null) return "";
  return typeof value === "object" ? JSON.stringify(value) : String(value);
}

// ---- forms

const tableTitles = {
  analysis: "Analysis", pile: "Pile", methods: "Methods", layer: "Soil layers", soil_row: "Soil rows",
  load_transfer: "Load transfer", settlement: "Settlement", cpt: "CPT", output: "Report", design: "Design check",
};

function fieldInput(key, value, path, onValue) {
  let input;
  if (key.type === "flag") {
    input = el("input", { type: "checkbox" });
    input.checked = value === true || value === 1;
    input.addEventListener("change", () => onValue(input.checked));
  } else if (key.type === "choice" || key.type === "soil-choice") {
    input = el("select");
    if (key.type === "choice") input.append(el("option", { value: "", text: "(default: " + key.default + ")" }));
    for (const choice of key.choices) input.append(el("option", { value: choice.name, text: choice.name.replace(/_/g, " "), title: choice.meaning }));
    if (value !== undefined && ![...input.options].some((o) => o.value === String(value))) {
      input.append(el("option", { value: String(value), text: String(value) }));
    }
    input.value = value === undefined ? "" : String(value);
    input.addEventListener("change", () => onValue(input.value === "" ? undefined : input.value));
  } else if (key.type === "reals") {
    input = el("input", { type: "text", value: Array.isArray(value) ? value.join(", ") : formatValue(value), placeholder: "none" });
    input.addEventListener("input", () => {
      const t = input.value.trim();
      onValue(t === "" ? undefined : t.split(/[,\s]+/).filter((s) => s !== "").map(numberValue));
    });
  } else if (key.type === "tables") {
    input = el("textarea", { rows: 2, placeholder: "[{...}, ...]" });
    input.value = value === undefined ? "" : JSON.stringify(value);
    input.addEventListener("input", () => {
      const t = input.value.trim();
      if (t === "") return onValue(undefined);
      try { onValue(JSON.parse(t)); } catch (e) { onValue(t); }
    });
  } else if (key.type === "text") {
    input = el("input", { type: "text", value: formatValue(value), placeholder: key.default });
    input.addEventListener("input", () => onValue(input.value === "" ? undefined : input.value));
  } else {
    input = el("input", { type: "text", inputmode: "decimal", value: formatValue(value), placeholder: key.default });
    input.addEventListener("input", () => onValue(numberValue(input.value)));
  }
  input.dataset.path = path;
  input.id = "field-" + path.replace(/[^a-z0-9_]/gi, "-");
  input.title = key.meaning + (key.range.text ? " (" + key.range.text + ")" : "");
  return input;
}

function simpleField(table, key) {
  const path = table + "." + key.name;
  const input = fieldInput(key, tableValues(table)[key.name], path, (value) => {
    setValue(table, key.name, value);
    if (table === "analysis" && key.name === "units") renderForms();
    edited();
  });
  const hint = [key.range.text, key.default && key.default !== "none" ? "default " + key.default : ""].filter(Boolean).join("; ");
  return el("div", { class: "field", "data-field": path },
    el("label", { for: input.id, text: label(key), title: key.meaning }),
    input,
    el("span", { class: "unit", text: unitOf(key) }),
    el("span", { class: "hint", text: hint, title: key.meaning }),
    el("span", { class: "message", "data-message": path, hidden: true }));
}

function methodsField(key) {
  const path = "methods." + key.name;
  const given = tableValues("methods")[key.name];
  const chosen = new Set(Array.isArray(given) ? given : []);
  const box = el("div", { class: "methods", "data-path": path, id: "field-" + path.replace(/[^a-z0-9_]/gi, "-") });
  for (const choice of key.choices) {
    const check = el("input", { type: "checkbox", value: choice.name });
    check.checked = chosen.has(choice.name);
    check.addEventListener("change", () => {
      const list = [...box.querySelectorAll("input:checked")].map((c) => c.value);
      setValue("methods", key.name, list.length ? list : undefined);
      edited();
    });
    box.append(el("label", { title: choice.meaning }, check, document.createTextNode(choice.name.replace(/_/g, " "))));
  }
  return el("div", { class: "field", "data-field": path },
    el("label", { text: "capacity methods", title: key.meaning }), box,
    el("span", { class: "message", "data-message": path, hidden: true }));
}

// The soil layers (or soil rows) as a table: a row per layer, a column per
// key, values that vary through a layer as top and bottom side by side.
function rowsTable(table) {
  const layered = table === "layer";
  const keys = layered ? studio.byTable.layer : [studio.byTable.soil_row[0], ...studio.byTable.layer.filter((k) => k.name !== "top" && k.name !== "bottom")];
  if (!Array.isArray(studio.caseData[table])) studio.caseData[table] = [];
  const rows = studio.caseData[table];
  const head = el("tr", {}, el("th", { text: "#" }));
  for (const key of keys) {
    head.append(el("th", { title: key.meaning }, document.createTextNode(label(key)),
      el("span", { class: "unit", text: (unitOf(key) || "") + (layered && key.type === "soil-value" ? " top | bottom" : "") })));
  }
  head.append(el("th", { text: "" }));
  const body = el("tbody");
  rows.forEach((row, index) => {
    const tr = el("tr", { "data-row": table + "[" + (index + 1) + "]" }, el("td", { text: String(index + 1) }));
    const soil = typeof row.soil === "string" ? row.soil : "";
    for (const key of keys) {
      const path = table + "[" + (index + 1) + "]." + key.name;
      const applies = key.type !== "soil-value" || !soil || key.soilUse.length === 0 || key.soilUse.includes(soil);
      const td = el("td", { class: (layered && key.type === "soil-value" ? "pair" : "") + (applies ? "" : " unused") });
      if (layered && key.type === "soil-value") {
        const value = row[key.name];
        const top = Array.isArray(value) ? value[0] : value;
        const bottom = Array.isArray(value) ? value[1] : undefined;
        const a = el("input", { type: "text", value: formatValue(top), "aria-label": label(key) + " at the top of layer " + (index + 1) });
        const b = el("input", { type: "text", value: formatValue(bottom), placeholder: "same", "aria-label": label(key) + " at the bottom of layer " + (index + 1) });
        const update = () => {
          const t = numberValue(a.value), u = numberValue(b.value);
          if (t === undefined && u === undefined) delete row[key.name];
          else if (u === undefined || u === t) row[key.name] = t === undefined ? u : t;
          else row[key.name] = [t === undefined ? u : t, u];
          edited();
        };
        a.addEventListener("input", update);
        b.addEventListener("input", update);
        a.dataset.path = path; b.dataset.path = path;
        a.title = b.title = key.meaning + (applies ? "" : " (not used for " + soil + ")");
        td.append(a, b);
      } else {
        const input = fieldInput(key, row[key.name], path, (value) => {
          if (value === undefined) delete row[key.name]; else row[key.name] = value;
          if (key.name === "soil") renderForms();
          edited();
        });
        input.removeAttribute("id");
        input.setAttribute("aria-label", label(key) + " of row " + (index + 1));
        td.append(input);
      }
      td.append(el("div", { class: "cell-message", "data-message": path, hidden: true }));
      tr.append(td);
    }
    const op = (text, title, action) => el("button", { type: "button", text, title, onclick: () => { action(); renderForms(); edited(); } });
    tr.append(el("td", { class: "ops" },
      op("↑", "Move up (Alt+↑)", () => { if (index > 0) rows.splice(index - 1, 0, rows.splice(index, 1)[0]); }),
      op("↓", "Move down (Alt+↓)", () => { if (index + 1 < rows.length) rows.splice(index + 1, 0, rows.splice(index, 1)[0]); }),
      op("copy", "Duplicate (Alt+D)", () => rows.splice(index + 1, 0, clone(row))),
      op("✕", "Delete (Alt+Delete)", () => rows.splice(index, 1)),
      el("div", { class: "row-message", "data-message": table + "[" + (index + 1) + "]", hidden: true })));
    tr.addEventListener("focusin", () => { studio.currentRow = { table, index }; });
    body.append(tr);
  });
  const add = el("button", { type: "button", text: layered ? "Add layer" : "Add row", title: "Add a row below the last (Alt+Insert)",
    onclick: () => { addRow(table); } });
  return el("div", {}, el("div", { class: "table-wrap" }, el("table", { class: "rows", "data-table": table }, el("thead", {}, head), body)), add);
}

function addRow(table) {
  const rows = studio.caseData[table];
  const last = rows[rows.length - 1];
  const row = last ? clone(last) : { soil: "clay" };
  if (table === "layer") {
    const bottom = last && typeof last.bottom === "number" ? last.bottom : 0;
    row.top = bottom;
    row.bottom = bottom + (units() === "si" ? 5 : 10);
  }
  rows.push(row);
  renderForms();
  edited();
}

function renderForms() {
  const inputs = $("inputs");
  const focused = document.activeElement && document.activeElement.dataset ? document.activeElement.dataset.path : null;
  inputs.textContent = "";
  for (const table of ["analysis", "pile", "methods", "layer", "soil_row", "load_transfer", "settlement", "cpt", "design", "output"]) {
    const keys = studio.byTable[table] || [];
    if (table === "soil_row" && !Array.isArray(studio.caseData.soil_row)) continue;
    if (table === "layer" && Array.isArray(studio.caseData.soil_row) && !Array.isArray(studio.caseData.layer)) continue;
    const set = el("fieldset", { "data-table": table }, el("legend", { text: tableTitles[table] || table }));
    if (table === "layer" || table === "soil_row") {
      set.append(rowsTable(table));
    } else {
      for (const key of keys) set.append(key.type === "names" ? methodsField(key) : simpleField(table, key));
    }
    if (table === "cpt") set.append(cptTools());
    set.append(el("div", { class: "row-message", "data-message": table, hidden: true }));
    inputs.append(set);
  }
  $("units").value = units();
  if (focused) {
    const again = inputs.querySelector('[data-path="' + CSS.escape(focused) + '"]');
    if (again) again.focus();
  }
  if (studio.lastProblems) markProblems(studio.lastProblems);
}

// ---- CPT: a file from the disk, imported by the server

function cptTools() {
  const file = el("input", { type: "file", accept: ".gef,.GEF,.ags,.AGS,.cpt,.CPT", id: "cpt-upload" });
  file.addEventListener("change", () => { if (file.files[0]) importCpt(file.files[0]); });
  const cpt = studio.caseData.cpt || {};
  const inline = Array.isArray(cpt.depth) ? cpt.depth.length + " points inline" : (cpt.file ? "file " + cpt.file : "no profile");
  return el("div", { class: "field" }, el("label", { for: "cpt-upload", text: "import GEF, AGS4 or profile" }), file,
    el("span", { class: "unit", text: "" }), el("span", { class: "hint", text: inline }));
}

async function importCpt(file) {
  const bytes = await file.arrayBuffer();
  const name = encodeURIComponent(file.name);
  setStatus("importing " + file.name + "…");
  const listed = await call("POST", "/api/cpt/list?name=" + name, bytes, true);
  if (listed.status !== 200) return setStatus(listed.json.error || "the file cannot be read", true);
  let choice = { location: "", test: "" };
  if (listed.json.tests.length > 1) {
    choice = await chooseTest(listed.json.tests);
    if (!choice) return setStatus("import cancelled");
  }
  const query = "name=" + name + "&units=" + units() + "&location=" + encodeURIComponent(choice.location) + "&test=" + encodeURIComponent(choice.test);
  const imported = await call("POST", "/api/cpt/import?" + query, bytes, true);
  if (imported.status !== 200) return setStatus(imported.json.error || "the file cannot be imported", true);
  studio.caseData.cpt = { depth: imported.json.depth, cone_resistance: imported.json.cone_resistance };
  setStatus(imported.json.summary);
  renderForms();
  edited();
}

function chooseTest(tests) {
  const select = el("select", { id: "cpt-test" });
  tests.forEach((t, i) => select.append(el("option", { value: String(i),
    text: t.location + (t.test ? " test " + t.test : "") + ": " + t.readings + " readings, " + t.top + " to " + t.bottom + " m" })));
  return dialog([el("p", { text: "The file holds several tests. Which one?" }), select], ["Import", "Cancel"]).then((button) =>
    button === "Import" ? tests[Number(select.value)] : null);
}

// ---- dialogs

function dialog(content, buttons) {
  const box = $("dialog");
  $("dialog-body").replaceChildren(...content);
  $("dialog-buttons").replaceChildren(...buttons.map((b) => el("button", { value: b, text: b })));
  return new Promise((resolve) => {
    box.addEventListener("close", () => resolve(box.returnValue), { once: true });
    box.showModal();
  });
}

// ---- live results

// Each edit is marked ("edit"); when the page has drawn the answer to every
// edit made so far, the time from the oldest of them to the next frame is
// measured ("edit-to-redraw"): the wait a person sees, typing included.
function edited() {
  studio.sequence += 1;
  if (studio.firstUnshown === null) studio.firstUnshown = performance.mark("edit-" + studio.sequence).name;
  clearTimeout(studio.timer);
  studio.timer = setTimeout(runNow, 25);
}

function measureRedraw() {
  const mark = studio.firstUnshown;
  studio.firstUnshown = null;
  if (!mark) return;
  requestAnimationFrame(() => {
    const measure = performance.measure("edit-to-redraw", mark);
    studio.timings.push(measure.duration);
    performance.clearMarks(mark);
  });
}

async function runNow() {
  if (studio.inFlight) { studio.pending = true; return; }
  studio.inFlight = true;
  const sequence = studio.sequence;
  setStatus("analysing…");
  let answer;
  try {
    // A pin is drawn only on charts of its own unit system.
    const pins = studio.pins.filter((p) => p.units === units()).map((p) => ({ name: p.name, series: p.series }));
    answer = await call("POST", "/api/run", { name: studio.name, case: studio.caseData, pins, charts: $("all-charts").checked ? "all" : "main" });
  } catch (e) {
    answer = { status: 0, json: { error: "the studio does not answer: is it still running?" } };
  }
  studio.inFlight = false;
  if (sequence >= studio.shown) {
    studio.shown = sequence;
    showAnswer(answer);
    if (sequence === studio.sequence) measureRedraw();
  }
  if (studio.pending || studio.sequence > sequence) { studio.pending = false; runNow(); }
}

function setStatus(text, bad) {
  $("status").textContent = text;
  $("status").classList.toggle("bad", !!bad);
}

function clearProblems() {
  for (const node of document.querySelectorAll(".bad")) node.classList.remove("bad");
  for (const node of document.querySelectorAll("[data-message]")) { node.textContent = ""; node.hidden = true; }
}

// The problems at their fields: a key names a field, a row or a table; a
// problem of the case as a whole goes to the list alone.
function markProblems(problems) {
  clearProblems();
  for (const problem of problems) {
    let path = problem.key || "";
    while (path) {
      const inputs = document.querySelectorAll('[data-path="' + CSS.escape(path) + '"]');
      const message = document.querySelector('[data-message="' + CSS.escape(path) + '"]');
      if (inputs.length || message) {
        inputs.forEach((i) => i.classList.add("bad"));
        if (message) {
          message.hidden = false;
          message.textContent = (message.textContent ? message.textContent + " " : "") + problem.text;
        }
        break;
      }
      const cut = Math.max(path.lastIndexOf("."), path.lastIndexOf("["));
      path = cut > 0 ? path.slice(0, cut) : "";
    }
  }
}

function showAnswer(answer) {
  const json = answer.json || {};
  const problemsBox = $("problems");
  const problems = json.problems && json.problems.length ? json.problems : (json.error ? [{ key: "", text: json.error }] : []);
  studio.lastProblems = problems;
  markProblems(problems);
  problemsBox.textContent = "";
  problemsBox.hidden = problems.length === 0;
  if (problems.length) {
    problemsBox.append(el("strong", { text: problems.length === 1 ? "1 problem: the results shown are the last good ones" : problems.length + " problems: the results shown are the last good ones" }));
    const list = el("ul");
    for (const p of problems) {
      list.append(el("li", {}, el("button", { type: "button", text: (p.key ? p.key + ": " : "") + p.text, onclick: () => {
        const target = p.key && document.querySelector('[data-path="' + CSS.escape(p.key) + '"]');
        if (target) target.focus();
      } })));
    }
    problemsBox.append(list);
    $("answer").classList.add("stale");
    setStatus(problems.length + (problems.length === 1 ? " problem" : " problems"), true);
    return;
  }
  studio.lastAnswer = json;
  $("answer").classList.remove("stale");
  renderSummary(json);
  renderDesign(json);
  renderMessages(json);
  renderCharts(json);
  setStatus(json.statusText === "completed" ? "up to date" : json.statusText, json.statusText !== "completed");
}

function fixed(value, decimals) {
  return typeof value === "number" && Number.isFinite(value) ? value.toFixed(decimals) : "n/a";
}

function renderSummary(json) {
  const s = json.summary, u = json.units;
  const box = $("summary");
  box.textContent = "";
  if (!s) return;
  box.append(el("h2", { text: "Capacity at the pile tip, " + fixed(s.embeddedLength, 2) + " " + u.length + " below the ground" }));
  const table = el("table", { class: "summary", id: "summary-table" },
    el("tr", {}, el("th", { text: "Method" }), el("th", { text: "Side (" + u.force + ")" }), el("th", { text: "Tip (" + u.force + ")" }), el("th", { text: "Total (" + u.force + ")" })));
  for (const m of s.methods) {
    table.append(el("tr", { "data-method": m.key }, el("td", { text: m.name + (m.selected ? "" : " (not in the report)") }),
      el("td", { text: fixed(m.side, 1) }), el("td", { class: "tip", text: fixed(m.tip, 1) }), el("td", { class: "total", text: fixed(m.total, 1) })));
  }
  box.append(table);
}

function renderDesign(json) {
  const box = $("design");
  box.textContent = "";
  const d = json.design, u = json.units;
  if (!d) return;
  const panel = el("div", { class: "design", id: "design-answer" });
  if (!d.answered) {
    panel.classList.add("short");
    panel.append(el("strong", { text: "Design check not answered: " }), document.createTextNode(d.problem));
  }
  for (const dir of d.directions) {
    const governing = dir.methods.find((m) => m.method === dir.governingMethod);
    const line = el("div", {}, el("strong", { text: dir.loading + " " + fixed(dir.load, 1) + " " + u.force + ": " }),
      document.createTextNode("required capacity " + fixed(dir.requiredCapacity, 1) + " " + u.force + "; "));
    if (dir.governingPenetration !== null && dir.governingPenetration !== undefined) {
      line.append(document.createTextNode("required penetration " + fixed(dir.governingPenetration, 2) + " " + u.length + (governing ? " (" + governing.name + ")" : "")));
    } else {
      panel.classList.add("short");
      line.append(document.createTextNode("not reached at the pile tip" + (governing ? " by " + governing.name : "")));
    }
    panel.append(line);
    const parts = dir.methods.map((m) => m.name + ": " + (m.utilisation === null ? "n/a" : "utilisation " + fixed(m.utilisation, 2)));
    panel.append(el("div", { text: parts.join(" · ") }));
  }
  box.append(panel);
}

function renderMessages(json) {
  const box = $("messages");
  box.textContent = "";
  const shown = (json.messages || []).filter((m) => m.severity >= 1);
  if (!shown.length) return;
  const list = el("ul", { class: "messages" });
  const seen = new Set();
  for (const m of shown) { if (!seen.has(m.text)) { seen.add(m.text); list.append(el("li", { text: m.text })); } }
  box.append(list);
}

function renderCharts(json) {
  const box = $("charts");
  const figures = [];
  for (const chart of json.charts || []) {
    const figure = el("figure", { "data-chart": chart.id });
    figure.innerHTML = chart.svg;  // written by the server's chart module, every text escaped
    figures.push(figure);
  }
  box.replaceChildren(...figures);
}

// ---- pins

function flatten(value, prefix, out) {
  if (value && typeof value === "object" && !Array.isArray(value)) {
    for (const [k, v] of Object.entries(value)) flatten(v, prefix ? prefix + "." + k : k, out);
  } else if (Array.isArray(value) && value.length && typeof value[0] === "object" && value[0] !== null && !Array.isArray(value[0])) {
    value.forEach((v, i) => flatten(v, prefix + "[" + (i + 1) + "]", out));
    out[prefix + ".count"] = String(value.length);
  } else {
    out[prefix] = JSON.stringify(value);
  }
  return out;
}

// A pin's name: what differs from the case as opened (or from the last pin).
function pinName() {
  const reference = studio.pins.length ? studio.pins[studio.pins.length - 1].caseData : studio.baseline;
  const now = flatten(studio.caseData, "", {});
  const before = flatten(reference || {}, "", {});
  const differences = [];
  for (const k of new Set([...Object.keys(now), ...Object.keys(before)])) {
    if (now[k] !== before[k]) differences.push(k.replace(/^[a-z_]+\./, "").replace(/_/g, " ") + " " + (now[k] === undefined ? "default" : now[k].replace(/"/g, "")));
  }
  if (!differences.length) return studio.pins.length ? "pin " + (studio.pins.length + 1) : studio.name.replace(/\.toml$/, "");
  return differences.slice(0, 2).join(", ") + (differences.length > 2 ? " …" : "");
}

function pin() {
  if (!studio.lastAnswer || !studio.lastAnswer.pinnable) return;
  if (studio.pins.length >= 8) studio.pins.shift();
  studio.pins.push({ name: pinName(), series: studio.lastAnswer.pinnable, caseData: clone(studio.caseData), units: units() });
  renderPins();
  edited();
}

function renderPins() {
  const box = $("pins");
  box.textContent = "";
  studio.pins.forEach((p, i) => {
    const other = p.units !== units();
    box.append(el("span", { class: "pin" + (other ? " other-units" : ""),
      title: other ? "Pinned in " + (p.units === "si" ? "SI" : "English") + " units: not drawn on these charts" : "Pinned: drawn faintly on the capacity and load-settlement charts" },
      el("span", { class: "pin-name", text: p.name }),
      el("button", { type: "button", text: "×", title: "Remove this pin", "aria-label": "remove pin " + p.name,
        onclick: () => { studio.pins.splice(i, 1); renderPins(); edited(); } })));
  });
}

// ---- files

async function loadFiles() {
  const files = await call("GET", "/api/files");
  const select = $("open-case");
  select.length = 1;
  for (const name of files.json.cases || []) select.append(el("option", { value: name, text: name }));
  return files.json;
}

async function openCase(name) {
  const opened = await call("GET", "/api/open?name=" + encodeURIComponent(name));
  if (opened.status !== 200) return setStatus(opened.json.error || "cannot open " + name, true);
  studio.caseData = opened.json.case;
  studio.name = name;
  studio.baseline = clone(studio.caseData);
  $("case-name").textContent = name;
  $("open-case").value = name;
  renderForms();
  edited();
}

function newCase() {
  studio.caseData = { analysis: { units: "si" }, pile: {}, methods: {}, layer: [] };
  studio.name = "untitled.toml";
  studio.baseline = clone(studio.caseData);
  $("case-name").textContent = studio.name;
  renderForms();
  edited();
}

async function save(name, overwrite) {
  const saved = await call("POST", "/api/save", { name, case: studio.caseData, overwrite });
  if (saved.status === 409 && saved.json.exists) {
    const answer = await dialog([el("p", { text: name + " exists already. Replace it?" })], ["Replace", "Cancel"]);
    if (answer === "Replace") return save(name, true);
    return;
  }
  if (saved.status !== 200) {
    if (saved.json.problems) markProblems(saved.json.problems);
    return setStatus(saved.json.error || "not saved", true);
  }
  studio.name = name;
  $("case-name").textContent = name;
  setStatus("saved " + name);
  await loadFiles();
  $("open-case").value = name;
}

async function saveAs() {
  const input = el("input", { type: "text", value: studio.name, id: "save-name", "aria-label": "file name" });
  const answer = await dialog([el("p", { text: "Save the case as (a .toml file of the studio's folder):" }), input], ["Save", "Cancel"]);
  if (answer === "Save" && input.value.trim()) save(input.value.trim(), false);
}

async function downloads() {
  const outputs = await call("POST", "/api/outputs", { name: studio.name, case: studio.caseData });
  if (outputs.status !== 200) return setStatus(outputs.json.error || "no results to download", true);
  const list = el("div", { class: "downloads" });
  for (const file of outputs.json.files) {
    const type = file.name.endsWith(".html") ? "text/html" : file.name.endsWith(".json") ? "application/json" : "text/plain";
    const url = URL.createObjectURL(new Blob([file.contents], { type }));
    list.append(el("a", { href: url, download: file.name.replace(/\//g, "_"), text: file.name }));
  }
  await dialog([el("p", { text: "The results of the current case:" }), list], ["Close"]);
}

// ---- units

// Factors from English to SI units, by the pair of unit names a key gives.
const toSi = {
  "ft|m": 0.3048, "in|mm": 25.4, "in|m": 0.0254, "in2|m2": 0.00064516, "kip|kN": 4.448221615,
  "pcf|kN/m3": 0.1570874638, "psf|kPa": 0.04788025898, "ksf|kPa": 47.88025898, "psi|kPa": 6.894757293,
};

// The factor on the `part`-th unit of a key ("ft, in2": part 0 is ft).
function factor(key, part, toSystem) {
  const english = (key.unitEnglish || "").split(",").map((s) => s.trim());
  const si = (key.unitSi || "").split(",").map((s) => s.trim());
  const f = part < english.length ? toSi[english[part] + "|" + si[part]] : undefined;
  if (f === undefined) return 1;
  return toSystem === "si" ? f : 1 / f;
}

function convertValue(value, f) {
  if (typeof value === "number") return f === 1 ? value : Number((value * f).toPrecision(10));
  if (Array.isArray(value)) return value.map((v) => convertValue(v, f));
  return value;
}

// The members of a key's small tables, in the order of its units, from its
// meaning: "{ distance = ..., area = ... }".
function members(key) {
  const braces = /\{([^}]*)\}/.exec(key.meaning);
  return braces ? [...braces[1].matchAll(/([a-z_]+) =/g)].map((m) => m[1]) : [];
}

function convertCase(toSystem) {
  const data = studio.caseData;
  for (const key of studio.keys) {
    if (!["real", "reals", "tables", "soil-value"].includes(key.type)) continue;
    const convertIn = (object) => {
      if (!object || typeof object !== "object" || !(key.name in object)) return;
      if (key.type === "tables" && Array.isArray(object[key.name])) {
        const names = members(key);
        object[key.name] = object[key.name].map((entry) => {
          if (!entry || typeof entry !== "object") return entry;
          const out = {};
          for (const [n, v] of Object.entries(entry)) out[n] = convertValue(v, names.includes(n) ? factor(key, names.indexOf(n), toSystem) : 1);
          return out;
        });
      } else {
        object[key.name] = convertValue(object[key.name], factor(key, 0, toSystem));
      }
    };
    if (key.table === "layer") {
      for (const row of Array.isArray(data.layer) ? data.layer : []) convertIn(row);
      if (key.name !== "top" && key.name !== "bottom") for (const row of Array.isArray(data.soil_row) ? data.soil_row : []) convertIn(row);
    } else if (key.table === "soil_row") {
      for (const row of Array.isArray(data.soil_row) ? data.soil_row : []) convertIn(row);
    } else {
      convertIn(data[key.table]);
    }
  }
  setValue("analysis", "units", toSystem);
}

async function switchUnits() {
  const target = $("units").value;
  if (target === units()) return;
  const answer = await dialog([el("p", { text: "Convert every value of the case to " + (target === "si" ? "SI" : "English") + " units?" })], ["Convert", "Cancel"]);
  if (answer !== "Convert") { $("units").value = units(); return; }
  convertCase(target);
  renderForms();
  renderPins();
  edited();
}

// ---- keyboard

function moveRow(step) {
  const current = studio.currentRow;
  if (!current) return;
  const rows = studio.caseData[current.table];
  const to = current.index + step;
  if (!rows || to < 0 || to >= rows.length) return;
  rows.splice(to, 0, rows.splice(current.index, 1)[0]);
  studio.currentRow = { table: current.table, index: to };
  renderForms();
  edited();
}

document.addEventListener("keydown", (event) => {
  const ctrl = event.ctrlKey || event.metaKey;
  if (ctrl && event.key.toLowerCase() === "s") { event.preventDefault(); event.shiftKey ? saveAs() : save(studio.name, true); }
  else if (ctrl && event.key.toLowerCase() === "o") { event.preventDefault(); $("open-case").focus(); }
  else if (event.altKey && event.key.toLowerCase() === "p") { event.preventDefault(); pin(); }
  else if (event.altKey && event.key === "ArrowUp") { event.preventDefault(); moveRow(-1); }
  else if (event.altKey && event.key === "ArrowDown") { event.preventDefault(); moveRow(1); }
  else if (event.altKey && event.key === "Insert") { event.preventDefault(); addRow(studio.currentRow ? studio.currentRow.table : "layer"); }
  else if (event.altKey && event.key.toLowerCase() === "d" && studio.currentRow) {
    event.preventDefault();
    const rows = studio.caseData[studio.currentRow.table];
    rows.splice(studio.currentRow.index + 1, 0, clone(rows[studio.currentRow.index]));
    renderForms(); edited();
  } else if (event.altKey && event.key === "Delete" && studio.currentRow) {
    event.preventDefault();
    studio.caseData[studio.currentRow.table].splice(studio.currentRow.index, 1);
    studio.currentRow = null;
    renderForms(); edited();
  }
});

// ---- start

async function start() {
  const keys = await call("GET", "/api/keys");
  if (keys.status !== 200) return setStatus(keys.json.error || "the studio refused the page", true);
  studio.keys = keys.json.keys;
  for (const key of studio.keys) (studio.byTable[key.table] = studio.byTable[key.table] || []).push(key);
  $("open-case").addEventListener("change", (e) => { if (e.target.value) openCase(e.target.value); else newCase(); });
  $("save").addEventListener("click", () => save(studio.name, true));
  $("save-as").addEventListener("click", saveAs);
  $("downloads").addEventListener("click", downloads);
  $("pin").addEventListener("click", pin);
  $("units").addEventListener("change", switchUnits);
  $("all-charts").addEventListener("change", edited);
  const files = await loadFiles();
  if (files.start) openCase(files.start); else newCase();
}

start();
