// The results store and its CSV, outside the browser: what storage gives back is checked, names
// are kept clean, and the CSV is what a spreadsheet reads safely.
//   node --test results_test.mjs
import { test } from "node:test";
import assert from "node:assert/strict";
import { addResult, cleanName, clearResults, loadResults } from "../results_store.js";
import { csvField, localDateTime, resultsCsv } from "../results_csv.js";

// A local storage of this process's own.
function storage(initial = {}) {
  const items = new Map(Object.entries(initial));
  return { getItem: (k) => (items.has(k) ? items.get(k) : null), setItem: (k, v) => items.set(k, String(v)) };
}
const entry = (student, extra = {}) => ({ when: "2026-12-20T09:00:00.000Z", student, program: "dcsolve",
  exercise: 1, name: "SERIES CIRCUITS ONE", elapsedTime: "00:04:12", result: "91.6", quit: false, ...extra });

test("names: control characters and runs of blanks go, the length is capped", () => {
  const cases = [
    ["  Ann   Lee ", "Ann Lee"], ["Ann\nLee\u0000", "Ann Lee"], ["Zoë\u200b", "Zoë"],
    [42, ""], [null, ""], ["x".repeat(80), "x".repeat(60)]];
  for (const [given, kept] of cases) assert.equal(cleanName(given), kept, JSON.stringify(given));
});

test("what storage holds is read as outside input: broken JSON or odd entries give no results", () => {
  assert.deepEqual(loadResults(storage({ "courseware.results": "{not json" })), []);
  assert.deepEqual(loadResults(storage({ "courseware.results": '{"a":1}' })), []);
  const mixed = JSON.stringify([entry("Ann"), null, { program: "dcsolve", exercise: "1", when: "2026-12-20" },
                                { ...entry("Bob"), when: "never" }, { ...entry("Cy"), quit: "yes" }]);
  const read = loadResults(storage({ "courseware.results": mixed }));
  assert.deepEqual(read.map((e) => [e.student, e.quit]), [["Ann", false], ["Cy", false]]);
});

test("clearing one student's results keeps everyone else's; clearing all keeps none", () => {
  const kept = storage();
  for (const name of ["Ann", "Bob", "Ann"]) addResult(entry(name), kept);
  assert.equal(clearResults("Ann", kept), 2);
  assert.deepEqual(loadResults(kept).map((e) => e.student), ["Bob"]);
  assert.equal(clearResults(null, kept), 1);
  assert.deepEqual(loadResults(kept), []);
});

test("CSV fields: formulas are defused, commas, quotes and line ends quoted", () => {
  const cases = [["Ann", "Ann"], ["=1+2", "'=1+2"], ["+x", "'+x"], ["-3", "'-3"], ["@a", "'@a"],
                 ["a,b", '"a,b"'], ['say "hi"', '"say ""hi"""'], ["two\nlines", '"two\nlines"'],
                 ["=a,b", "\"'=a,b\""], ["", ""]];
  for (const [value, field] of cases) assert.equal(csvField(value), field, value);
});

test("the CSV has the desktop results.csv's columns; quit and a missing result read as words", () => {
  const lines = resultsCsv([entry("Ann"), entry("Bob", { quit: true, result: "333.0", elapsedTime: "" }),
                            entry("Cy", { result: "" })]).split("\n");
  assert.equal(lines[0], "date_time,student,program,exercise,exercise_name,elapsed_time,result");
  assert.equal(lines[1], `${localDateTime("2026-12-20T09:00:00.000Z")},Ann,dcsolve,1,SERIES CIRCUITS ONE,00:04:12,91.6`);
  assert.match(lines[2], /,Bob,dcsolve,1,SERIES CIRCUITS ONE,,quit$/);
  assert.match(lines[3], /,Cy,.*,no result$/);
  assert.equal(lines[4], "");
  assert.match(localDateTime("2026-12-20T09:05:07.000Z"), /^2026-12-2[01] \d\d:\d5:07$/);
});
