// The results as a CSV file with the columns of the course menu's results.csv, so that a
// teacher's spreadsheet takes the browser's results and the desktop's alike.

// The columns in their order: the header name and how an entry of the results store fills it.
export const columns = [
  ["date_time", (entry) => localDateTime(entry.when)],
  ["student", (entry) => entry.student],
  ["program", (entry) => entry.program],
  ["exercise", (entry) => String(entry.exercise)],
  ["exercise_name", (entry) => entry.name],
  ["elapsed_time", (entry) => entry.elapsedTime],
  ["result", (entry) => resultText(entry)],
];

// What the result column says: the record's third line, "quit" for the abandon marker.
export function resultText(entry) {
  if (entry.quit) return "quit";
  return entry.result || "no result";
}

// "2026-12-21 09:05:07" in the browser's local time; empty for a time that cannot be read.
export function localDateTime(iso) {
  const d = new Date(iso);
  if (Number.isNaN(d.getTime())) return "";
  const two = (n) => String(n).padStart(2, "0");
  return `${d.getFullYear()}-${two(d.getMonth() + 1)}-${two(d.getDate())} ` +
         `${two(d.getHours())}:${two(d.getMinutes())}:${two(d.getSeconds())}`;
}

// A text that a spreadsheet would take for a formula gets a leading apostrophe; a field with a
// comma, a quote or a line end is quoted, its quotes doubled.
export function csvField(value) {
  let text = String(value ?? "");
  if (/^[=+\-@\t\r]/.test(text)) text = "'" + text;
  if (!/[",\r\n]/.test(text)) return text;
  return '"' + text.replaceAll('"', '""') + '"';
}

// The whole file: the header line, then one line an entry, each ended by a line feed.
export function resultsCsv(entries) {
  const lines = [columns.map(([name]) => name).join(",")];
  for (const entry of entries) lines.push(columns.map(([, field]) => csvField(field(entry))).join(","));
  return lines.join("\n") + "\n";
}
