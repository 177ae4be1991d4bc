// Whose results these are: the name field, and the table of the results kept in this browser
// with its filter by student, its clearing (asked first) and its CSV download.
import { addResult, cleanName, clearResults, loadResults, rememberName, rememberedName,
         studentsOf } from "./results_store.js";
import { resultText, resultsCsv } from "./results_csv.js";
import { ask } from "./page_dialog.js";
import { download } from "./page_download.js";

const nameField = document.getElementById("student-name");
const filter = document.getElementById("history-student");

export function studentName() { return cleanName(nameField.value); }

// An LMS or the course page gives the learner's name: it fills the field and is remembered.
// courseware:learner-name is not fired for it: that event tells of the student's own change.
export function setLearnerName(name) {
  nameField.value = cleanName(name);
  rememberName(nameField.value);
}

nameField.addEventListener("input", () => {
  rememberName(nameField.value);
  window.dispatchEvent(new CustomEvent("courseware:learner-name", { detail: { name: studentName() } }));
});

function shown(entries) {
  const student = filter.value;
  return filter.selectedIndex <= 0 ? entries : entries.filter((entry) => entry.student === student);
}

export function showHistory() {
  const all = loadResults();
  const chosen = filter.selectedIndex > 0 ? filter.value : null;
  filter.length = 1;
  for (const student of studentsOf(all)) {
    filter.add(new Option(student || "(no name)", student, false, student === chosen));
  }
  const body = document.querySelector("#history tbody");
  body.textContent = "";
  for (const entry of shown(all).reverse()) {
    const row = body.insertRow();
    const when = new Date(entry.when).toLocaleString();
    for (const text of [when, entry.student, entry.name, entry.elapsedTime, resultText(entry)]) {
      row.insertCell().textContent = text;
    }
  }
}

export function keepResult(entry) {
  addResult(entry);
  showHistory();
}

filter.addEventListener("change", showHistory);

document.getElementById("clear-history").addEventListener("click", async () => {
  const one = filter.selectedIndex > 0;
  const count = shown(loadResults()).length;
  if (count === 0) return;
  const results = count === 1 ? "the one result" : (one ? "the " : "all ") + count + " results";
  const whose = one ? `${results} of ${filter.value || "(no name)"}` : results;
  if (!await ask(`Clear ${whose} kept in this browser? This cannot be undone.`, "Clear them", "Keep them")) return;
  clearResults(one ? filter.value : null);
  showHistory();
});

document.getElementById("download-history").addEventListener("click", () => {
  download("results.csv", "text/csv", resultsCsv(shown(loadResults())));
});

// The name field at the page's start: the name the address gives (page_params.js has cleaned
// it), else the one remembered.
export function fillName(given) {
  if (given) setLearnerName(given);
  else nameField.value = rememberedName();
}

showHistory();
