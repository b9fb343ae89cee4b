// The style sheet of the HTML page, for the screen and for A4 print.
#pragma once

namespace tavro::results {

// The markup writes the class names this sheet styles. These include banner with warn or fail,
// summary with cpt and wide, design-direction with short, and tr.governing. They also include
// tr.warning and tr.error, which match the severity names that message rows carry as their class.
// ScopedStyle rewrites this text with a small parser, so each rule's block must hold no nested
// braces, and @media is the only block that holds rules. There, :root and body rules become rules
// on the scope and @page is dropped. Print rules hide the details summaries and let the scroll
// boxes overflow.
inline constexpr const char* kPageStyle = R"css(
:root { --ink: #1a1a1a; --muted: #5a5a5a; --rule: #d6d6d6; --warn: #7a4f00; --warnbg: #fff4d6; --err: #a61b1b; --errbg: #fde8e8; --okbg: #e9f5ec; }
* { box-sizing: border-box; }
body { font-family: "DejaVu Sans", "Liberation Sans", Arial, Helvetica, sans-serif; color: var(--ink); margin: 0 auto; max-width: 1120px; padding: 18px 28px 40px; font-size: 14px; line-height: 1.4; }
header h1 { font-size: 23px; margin: 0 0 2px; }
.ident { color: var(--muted); margin: 0 0 6px; }
h2 { font-size: 18px; border-bottom: 2px solid #333; padding-bottom: 2px; margin: 30px 0 10px; }
h3 { font-size: 15px; margin: 18px 0 6px; }
table { border-collapse: collapse; font-size: 13px; margin: 4px 0 10px; }
th, td { border-bottom: 1px solid var(--rule); padding: 3px 9px; text-align: right; vertical-align: top; }
th { background: #f1f1f1; font-weight: bold; }
th.text, td.text { text-align: left; }
td.big { font-size: 17px; font-weight: bold; }
.scroll { overflow-x: auto; }
.banner { padding: 9px 14px; border-left: 6px solid #2e7d32; background: var(--okbg); margin: 10px 0 14px; }
.banner.warn { border-color: #d99a00; background: var(--warnbg); }
.banner.fail { border-color: var(--err); background: var(--errbg); }
.banner p { margin: 3px 0; }
.summary { display: grid; grid-template-columns: minmax(240px, 330px) 1fr; gap: 26px; align-items: start; }
.summary h3:first-child { margin-top: 0; }
.summary.cpt { grid-template-columns: minmax(240px, 330px) minmax(220px, 300px) 1fr; }
.summary.cpt figure { margin: 0; }
.summary .wide { grid-column: 1 / -1; }
.design-direction { border-left: 6px solid #2e7d32; background: var(--okbg); padding: 6px 14px 2px; margin: 8px 0 10px; }
.design-direction.short { border-color: var(--err); background: var(--errbg); }
.design-direction table { background: #ffffff; }
p.design-line { margin: 4px 0 6px; font-size: 15px; }
tr.governing td { font-weight: bold; }
figure { margin: 10px 0 18px; break-inside: avoid; page-break-inside: avoid; }
figure.method { border-top: 1px solid var(--rule); padding-top: 8px; }
.charts { display: flex; flex-wrap: wrap; column-gap: 24px; }
.charts figure { flex: 0 1 510px; }
table.soil td { white-space: nowrap; }
figcaption { color: var(--muted); font-size: 12.5px; max-width: 680px; }
svg.chart { max-width: 100%; height: auto; display: block; }
ul.notes { margin: 4px 0 0; padding-left: 20px; }
ul.notes li { color: var(--warn); }
tr.warning td { background: var(--warnbg); }
tr.error td { background: var(--errbg); }
.swatch { display: inline-block; width: 11px; height: 11px; border-radius: 2px; margin-right: 5px; vertical-align: -1px; }
footer { margin-top: 30px; border-top: 2px solid #333; padding-top: 6px; }
footer table td, footer table th { text-align: left; }
.small { font-size: 12px; color: var(--muted); }
@media screen and (max-width: 760px) { .summary, .summary.cpt { grid-template-columns: 1fr; } body { padding: 10px; } }
@page { size: A4; margin: 12mm 11mm; }
@media print {
  body { max-width: none; padding: 0; font-size: 10pt; }
  .summary { grid-template-columns: 270px 1fr; gap: 14px; }
  .summary.cpt { grid-template-columns: 250px 230px 1fr; }
  h2 { break-after: avoid; page-break-after: avoid; }
  h3 { break-after: avoid; page-break-after: avoid; }
  details > summary { display: none; }
  table { font-size: 9pt; }
  .scroll { overflow: visible; }
}
)css";

}  // namespace tavro::results
