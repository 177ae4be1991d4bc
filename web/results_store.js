// The results kept in this browser's local storage, each with the name of the student who
// worked the exercise, and the name the page remembers for the next run. What storage holds
// was written by an earlier page, or by anything else on this origin: it is read as outside
// input, and an entry that is not of the shape below is left out.
//   { when, student, program, exercise, name, elapsedTime, result, quit }

// The browser's local storage, or where it is switched off (reading it throws) a store that
// lasts as long as the page, so that the page works all the same.
const local = (() => {
  try {
    if (globalThis.localStorage) return globalThis.localStorage;
  } catch { /* storage switched off */ }
  const items = new Map();
  return { getItem: (key) => items.get(key) ?? null, setItem: (key, value) => items.set(key, String(value)) };
})();

const resultsKey = "courseware.results";
const studentKey = "courseware.student";
export const nameLength = 60;

// A name as the page keeps it: no control characters, blanks run together, at most 60
// characters; anything that is not a text gives an empty name.
export function cleanName(value) {
  if (typeof value !== "string") return "";
  return Array.from(value.replace(/[\p{Cc}\p{Cf}\p{Zl}\p{Zp}]/gu, " ").replace(/\s+/g, " ").trim())
    .slice(0, nameLength).join("").trim();
}

function text(value) { return typeof value === "string" ? value : ""; }

// An entry as stored, or null when the value is not one.
export function checkedEntry(value) {
  if (!value || typeof value !== "object") return null;
  if (typeof value.program !== "string" || !Number.isInteger(value.exercise)) return null;
  if (Number.isNaN(new Date(value.when).getTime())) return null;
  return { when: text(value.when), student: cleanName(value.student), program: value.program,
           exercise: value.exercise, name: text(value.name), elapsedTime: text(value.elapsedTime),
           result: text(value.result), quit: value.quit === true };
}

export function loadResults(storage = local) {
  let stored;
  try { stored = JSON.parse(storage.getItem(resultsKey) || "[]"); } catch { return []; }
  return Array.isArray(stored) ? stored.map(checkedEntry).filter(Boolean) : [];
}

function save(entries, storage) {
  try {
    storage.setItem(resultsKey, JSON.stringify(entries));
    return true;
  } catch {
    return false;  // storage full or switched off: the page still shows the run's record
  }
}

export function addResult(entry, storage = local) {
  const checked = checkedEntry(entry);
  return checked !== null && save([...loadResults(storage), checked], storage);
}

// Removes the results of one student, or all of them when `student` is null; gives how many
// went.
export function clearResults(student, storage = local) {
  const entries = loadResults(storage);
  const kept = student === null ? [] : entries.filter((entry) => entry.student !== student);
  save(kept, storage);
  return entries.length - kept.length;
}

// The names that results carry, in alphabetical order.
export function studentsOf(entries) {
  return [...new Set(entries.map((entry) => entry.student))].sort((a, b) => a.localeCompare(b));
}

export function rememberedName(storage = local) {
  try { return cleanName(storage.getItem(studentKey)); } catch { return ""; }
}

export function rememberName(name, storage = local) {
  try { storage.setItem(studentKey, cleanName(name)); } catch { /* storage off */ }
}
