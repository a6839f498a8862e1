/*
 * Holds the page's whole look as one string constant. Colours are custom properties set on the
 * root, and the rules below refer to them by name, so the dark and print variants mostly just set
 * those properties again. Tables, charts and the legend's swatches share the same properties,
 * which keeps a chart's bars and its key in the same colours. The order of the blocks matters:
 * where two rules weigh the same the later one wins, so the narrow-screen and print blocks have to
 * stay below the general rules they change.
 */
#include "pwtool/export/html_style.hpp"

namespace pwtool {

// The raw string ends at its own delimiter, so quotes and backslashes need no escaping. A new
// colour needs a value in the light, dark and print blocks; the print block comes after the dark
// one, so paper gets dark ink on white even when the system is set to dark. Print can make --band
// opaque because it also removes the scroll box's background, and with it the edge shades. The
// minmax(0, 1fr) column and the min-width of 0 let items shrink below their table's width, so that
// the table scrolls in its box instead of widening the page.
const char* const html_style = R"css(
:root {
  color-scheme: light dark;
  --ink: #1b1b1b; --paper: #ffffff; --faint: #5a5a5a; --line: #b8b8b8; --band: rgb(60 60 0 / 0.07);
  --cut: rgb(0 0 0 / 0.35);
  --bgt: #2a5d9f; --bgt-ground: #dce7f5; --act: #a0461c; --over: #9b1c1c;
}
@media (prefers-color-scheme: dark) {
  :root {
    --ink: #e8e6e1; --paper: #16181b; --faint: #a9a6a0; --line: #4a4d52; --band: rgb(255 255 255 / 0.06);
    --cut: rgb(255 255 255 / 0.4);
    --bgt: #8db8f0; --bgt-ground: #1d2c40; --act: #f0a070; --over: #ff9c9c;
  }
}
* { box-sizing: border-box; }
html { -webkit-text-size-adjust: 100%; text-size-adjust: 100%; }
body {
  margin: 0 auto; padding: 1rem; max-width: 80rem; background: var(--paper); color: var(--ink);
  font: 1rem/1.45 system-ui, sans-serif;
}
h1 { font-size: 1.6rem; margin: 0.5rem 0; }
h2 { font-size: 1.3rem; margin: 2rem 0 0.75rem; border-bottom: 1px solid var(--line); }
h3 { font-size: 1.1rem; margin: 0 0 0.5rem; }
a { color: var(--bgt); }
nav ul { display: flex; flex-wrap: wrap; gap: 0.25rem 1rem; padding: 0; list-style: none; }
.scroll { max-width: 100%; overflow-x: auto; margin-bottom: 1rem; }
/* A table wider than its box shows a shade at the edge it goes on past: the
   paper-coloured covers travel with the table and hide a shade only at an
   end that is reached. The rows' bands are translucent to let it through. */
.scroll {
  background:
    linear-gradient(to right, var(--paper) 40%, transparent) left / 1.5rem 100% no-repeat local,
    linear-gradient(to left, var(--paper) 40%, transparent) right / 1.5rem 100% no-repeat local,
    radial-gradient(farthest-side at 0 50%, var(--cut), transparent) left / 0.75rem 100% no-repeat scroll,
    radial-gradient(farthest-side at 100% 50%, var(--cut), transparent) right / 0.75rem 100% no-repeat scroll;
}
.scroll:focus { outline: 2px solid var(--bgt); }
table { border-collapse: collapse; font-variant-numeric: tabular-nums; }
caption { text-align: left; font-weight: 600; padding: 0.25rem 0; }
th, td { padding: 0.15rem 0.6rem; white-space: nowrap; }
thead th { border-bottom: 2px solid var(--ink); text-align: right; }
thead th:first-child, tbody th { text-align: left; font-weight: normal; }
td { text-align: right; }
tbody tr:nth-child(even) { background: var(--band); }
tr.rule > * { border-top: 2px solid var(--ink); }
tr.total th { font-weight: 600; }
.summary td.over, .over-list strong { color: var(--over); }
.items { display: grid; grid-template-columns: minmax(0, 1fr); gap: 2rem; }
.item { min-width: 0; break-inside: avoid; page-break-inside: avoid; }
.pair { display: flex; flex-wrap: wrap; gap: 1rem 2rem; align-items: flex-start; }
.pair > .scroll { flex: 0 1 auto; min-width: 0; }
.pair > figure { flex: 1 1 24rem; min-width: 0; margin: 0; }
/* The chart stretches across; its words keep their size. */
svg.chart { display: block; width: 100%; max-width: 52rem; overflow: visible; }
svg.chart text { fill: var(--ink); font: 13px system-ui, sans-serif; }
svg.chart text.mark { fill: var(--faint); }
svg.chart .axis { stroke: var(--ink); stroke-width: 1; }
svg.chart rect.bgt, svg.chart path.bgt { stroke: var(--bgt); stroke-width: 1; }
svg.chart .hatch-ground { fill: var(--bgt-ground); }
svg.chart .hatch-line { fill: var(--bgt); }
svg.chart rect.act, svg.chart path.act { fill: var(--act); stroke: var(--ink); stroke-width: 0.5; }
svg.chart .avg { stroke-width: 1.5; }
svg.chart .avg-halo { stroke: var(--paper); stroke-width: 4; }
svg.chart .bgt-avg { stroke: var(--bgt); stroke-dasharray: 6 3; }
svg.chart .act-avg { stroke: var(--act); stroke-dasharray: 2 2; }
figcaption { font-size: 0.9rem; color: var(--faint); margin-top: 0.25rem; }
.key { white-space: nowrap; margin-right: 0.75rem; }
.swatch {
  display: inline-block; width: 1.2em; height: 0.8em; margin-right: 0.3em; vertical-align: baseline;
  -webkit-print-color-adjust: exact; print-color-adjust: exact;
}
.swatch.bgt {
  border: 1px solid var(--bgt);
  background: repeating-linear-gradient(45deg, var(--bgt) 0 1.5px, var(--bgt-ground) 1.5px 3px);
}
.swatch.act { background: var(--act); border: 0.5px solid var(--ink); }
.swatch.bgt-avg, .swatch.act-avg { height: 0; border-top: 2px dashed var(--bgt); vertical-align: middle; }
.swatch.act-avg { border-top: 2px dotted var(--act); }
@media (max-width: 40rem) {
  body { padding: 0.6rem; }
  th, td { padding: 0.15rem 0.35rem; }
}
.no-chart { color: var(--faint); font-style: italic; }
footer { margin-top: 2rem; color: var(--faint); font-size: 0.85rem; }
@media print {
  :root {
    --ink: #000000; --paper: #ffffff; --faint: #444444; --line: #999999; --band: #f0f0f0;
    --bgt: #1f4f8f; --bgt-ground: #dde6f3; --act: #8a3a14; --over: #8b0000;
  }
  body { max-width: none; padding: 0; font-size: 10pt; }
  nav { display: none; }
  .scroll { overflow: visible; background: none; }
  h2 { break-after: avoid; page-break-after: avoid; }
  .monthly, .sub-accounts .scroll { break-inside: avoid; page-break-inside: avoid; }
  .pair > figure { flex-basis: 100%; }
  svg.chart { max-width: 15cm; }
}
)css";

}  // namespace pwtool
