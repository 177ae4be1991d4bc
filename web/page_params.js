// What the page takes from its address, each parameter checked against what it may be before
// anything uses it, and where the page may send its results.
//
//   program, exercise  a run to start at once: one of this page's own programs and one of its
//                      exercises, nothing else (the program's name picks the script to load)
//   ticks, clock       what --ticks and --clock fix on the desktop: a whole number from 0 to
//                      4294967295, a time of day HH:MM:SS
//   quiet              1 switches the tunes off, 0 leaves them on
//   parentOrigin       the origin that may receive the result messages when the page is in a
//                      frame; "*" for any. Without it they go to the framing page's own origin.
//
// A parameter that is not what it may be is said on the page in one line; a bad run parameter
// starts nothing, a bad parentOrigin sends no result message.
import { exercises } from "./exercises.js";
import { cleanName } from "./results_store.js";

// The programs this page may load: its own, as the exercise list names them.
export const pagePrograms = Object.freeze([...new Set(exercises.map((group) => group.program))]);

export function isPageProgram(name) { return pagePrograms.includes(name); }

function exercisesOf(program) {
  return exercises.filter((group) => group.program === program)
    .flatMap((group) => group.items.map((item) => item.exercise));
}

// A value as the page may show it: short, and only ever set as text.
function shown(value) {
  return JSON.stringify(value.length > 60 ? value.slice(0, 60) + "…" : value);
}

const highestTicks = 4294967295;

function checkTicks(value) {
  return /^[0-9]{1,10}$/.test(value) && Number(value) <= highestTicks
    ? null : "a whole number from 0 to " + highestTicks;
}

function checkClock(value) {
  return /^([01][0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9]$/.test(value) ? null : "a time of day such as 10:00:00";
}

function checkQuiet(value) { return value === "0" || value === "1" ? null : "1 or 0"; }

// The origin a value names: scheme, host and port as a browser writes them, with nothing after
// but at most a slash; null for anything else.
export function originOf(value) {
  try {
    const url = new URL(value);
    if (url.protocol !== "https:" && url.protocol !== "http:") return null;
    return value === url.origin || value === url.origin + "/" ? url.origin : null;
  } catch {
    return null;
  }
}

// The framing page's own origin: the browser's list of ancestor origins where it keeps one,
// else the origin of the page that opened this one in its frame.
function framingOrigin({ ancestorOrigins, referrer }) {
  if (ancestorOrigins && ancestorOrigins.length > 0) return originOf(ancestorOrigins[0]);
  try {
    return originOf(new URL(referrer).origin);
  } catch {
    return null;
  }
}

// Reads the page's address. `where` holds what the browser says of the page's place:
// { framed, ancestorOrigins, referrer }. Gives the values to use and the problems to show:
//   { start: { program, exercise } or null, ticks, clock, quiet, resultTarget, learner, problems }
// learner is the name the address gives for the name field, cleaned (null: none given).
// resultTarget is the target origin of the result messages, or null when none may be sent.
export function readPageParams(search, where = {}) {
  const params = new URLSearchParams(search);
  const problems = [];
  const page = { start: null, ticks: null, clock: null, quiet: false, resultTarget: null,
                 learner: null, problems };
  const refuse = (name, value, expected) => {
    problems.push(`${name}=${shown(value)} is not ${expected}.`);
  };

  for (const [name, check] of [["ticks", checkTicks], ["clock", checkClock], ["quiet", checkQuiet]]) {
    const value = params.get(name);
    if (value === null) continue;
    const expected = check(value);
    if (expected) refuse(name, value, expected);
    else page[name] = value;
  }
  page.quiet = page.quiet === "1";

  const program = params.get("program");
  const exercise = params.get("exercise");
  if (program !== null || exercise !== null) {
    if (program === null || !isPageProgram(program)) {
      refuse("program", program ?? "", "one of this page's programs (" + pagePrograms.join(", ") + ")");
    } else {
      const numbers = exercisesOf(program);
      if (exercise === null || !/^[0-9]{1,3}$/.test(exercise) || !numbers.includes(Number(exercise))) {
        refuse("exercise", exercise ?? "", `an exercise of ${program} (${Math.min(...numbers)} to ${Math.max(...numbers)})`);
      } else if (problems.length === 0) {
        page.start = { program, exercise: Number(exercise) };
      }
    }
    if (!page.start) problems.push("No exercise was started from this address.");
  }

  if (params.get("learner") !== null) page.learner = cleanName(params.get("learner"));

  const parentOrigin = params.get("parentOrigin");
  if (parentOrigin === "*") {
    page.resultTarget = "*";
  } else if (parentOrigin !== null) {
    page.resultTarget = originOf(parentOrigin);
    if (!page.resultTarget) problems.push(`parentOrigin=${shown(parentOrigin)} is not an origin such as https://course.example; results are not sent to the course page.`);
  } else if (where.framed) {
    page.resultTarget = framingOrigin(where);
    if (!page.resultTarget) {
      problems.push("The framing page's origin is not known, so results are not sent to it; " +
                    "its address for this page can name it with parentOrigin=.");
    }
  }
  return page;
}

// The problems as lines at the top of the page, under its heading.
export function showPageProblems(problems) {
  if (problems.length === 0) return;
  const list = document.createElement("ul");
  list.id = "page-problems";
  list.setAttribute("role", "alert");
  for (const problem of problems) list.appendChild(document.createElement("li")).textContent = problem;
  const header = document.querySelector("body > header");
  if (header) header.after(list);
  else document.body.prepend(list);
}
