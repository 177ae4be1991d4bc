// The page inside a learning management system. When a package of the site (made by
// tools/scorm_package.mjs) is launched by an LMS, this module finds the LMS's API object, opens
// one session, shows the learner's name, and when the run ends reports its score, status and
// time, commits and closes the session. The plain site's scorm_package.js names no version, and
// then this module does nothing at all.
//
// An LMS that fails is shown in one line on the page and never stops the exercise: the run, its
// record and the page's own history go on as outside an LMS.
import { scormVersion, masteryScore as builtMasteryScore } from "./scorm_package.js";
import { outcomeOf, versions } from "./scorm_elements.js";

// How far up a chain of frames the search goes before it gives up.
const maxFrameDepth = 100;

// The API object named `name` in `start` or one of its parents, or null. A window of another
// origin cannot be looked into: the search ends there.
function findInParents(start, name) {
  let frame = start;
  for (let depth = 0; frame && depth < maxFrameDepth; depth++) {
    try {
      if (frame[name] && typeof frame[name] === "object") return frame[name];
      if (frame.parent === frame) return null;
      frame = frame.parent;
    } catch (error) {
      return null;
    }
  }
  return null;
}

// The standard search: this window and its parents up to the top, then the window that opened
// the top one and its parents.
function findApi(name) {
  const found = findInParents(window, name);
  if (found) return found;
  let opener = null;
  try { opener = window.top.opener; } catch (error) { opener = null; }
  return opener ? findInParents(opener, name) : null;
}

// LMS texts are outside input: kept as one line of plain text of at most 80 characters.
function plainText(value) {
  if (typeof value !== "string") return "";
  return value.replace(/[\u0000-\u001f\u007f-\u009f\s]+/g, " ").trim().slice(0, 80);
}

// One session with the LMS. Every call's error code is checked; the failures are kept for the
// status line. A session whose start failed makes no further calls.
class Session {
  constructor(api, names, onError) {
    this.api = api;
    this.names = names;
    this.onError = onError;
    this.state = "new";  // then "open", and "closed" or "failed"
    this.errors = [];
    this.openedAt = 0;
  }

  // The LMS's error code after a call: "0" when there is none.
  lastError() {
    try {
      const code = this.api[this.names.calls.lastError]();
      return code === undefined || code === null || code === "" ? "0" : plainText(String(code));
    } catch (error) {
      return "unknown (the error code cannot be read)";
    }
  }

  errorText(code) {
    try {
      const text = plainText(this.api[this.names.calls.errorString](code));
      return text ? `${code} (${text})` : code;
    } catch (error) {
      return code;
    }
  }

  failed(text) {
    this.errors.push(text);
    this.onError();
    return null;
  }

  // Calls the API function that does `job`. Returns its result as text, or null when it throws
  // or the LMS reports an error; reads whose code is one of `noValueCodes` give null silently.
  call(job, args, noValueCodes = []) {
    const name = this.names.calls[job];
    const what = `${name}(${args.map((a) => JSON.stringify(a)).join(", ")})`;
    let result;
    try {
      if (typeof this.api[name] !== "function") throw new Error("the LMS has no " + name);
      result = this.api[name](...args);
    } catch (error) {
      return this.failed(`${what} failed: ${plainText(String(error && error.message || error))}`);
    }
    const code = this.lastError();
    if (job === "getValue") {
      if (code === "0") return result === undefined || result === null ? "" : String(result);
      return noValueCodes.includes(code) ? null : this.failed(`${what} gave error ${this.errorText(code)}`);
    }
    if (String(result) !== "true" || code !== "0") {
      return this.failed(`${what} gave ${plainText(String(result))}, error ${this.errorText(code)}`);
    }
    return "true";
  }

  open() {
    this.state = this.call("initialize", [""]) === null ? "failed" : "open";
    this.openedAt = performance.now();
    return this.state === "open";
  }

  get(element) { return this.call("getValue", [element], this.names.noValueCodes); }
  set(element, value) { return this.call("setValue", [element, String(value)]) !== null; }

  // Reports an outcome, commits and closes the session. `keepStatus` leaves the status the LMS
  // holds as it is. While the page is being closed no separate commit can reach the LMS's
  // server (the browser refuses a waiting request then), so `closing` leaves the saving to the
  // session's end, which saves everything set.
  report(outcome, keepStatus, closing) {
    if (this.state !== "open") return;
    this.state = "closed";
    const n = this.names;
    if (outcome.score !== null) {
      this.set(n.score.min, 0);
      this.set(n.score.max, 100);
      this.set(n.score.raw, outcome.score);
      if (n.score.scaled) this.set(n.score.scaled, Number((outcome.score / 100).toFixed(4)));
    }
    if (!keepStatus) for (const [element, value] of n.status(outcome)) this.set(element, value);
    this.set(n.sessionTime, n.formatTime(performance.now() - this.openedAt));
    this.set(...n.exit);
    if (!closing) this.call("commit", [""]);
    this.call("terminate", [""]);
  }
}

// The pass mark in per cent: the LMS's own when it gives a valid one (a teacher may have changed
// it there), else the one the package was built with.
function masteryOf(session) {
  const text = session.get(session.names.masteryScore);
  const value = Number(text) * session.names.masteryScale;
  if (text === null || text.trim() === "" || !Number.isFinite(value)) return builtMasteryScore;
  return Math.min(100, Math.max(0, value));
}

// The one line on the page that tells what the LMS session is doing: a row of its own at the
// foot of the page's header, else at the top of the page.
function statusLine() {
  const line = document.createElement("p");
  line.id = "lms-status";
  line.setAttribute("role", "status");
  const header = document.querySelector("header");
  if (header) {
    Object.assign(line.style, { flexBasis: "100%", order: "99", margin: "0" });
    header.append(line);
  } else {
    document.body.prepend(line);
  }
  return line;
}

function describe(outcome) {
  if (!outcome.finished) return "not finished";
  if (outcome.passed === null) return "completed";
  return `${outcome.passed ? "passed" : "failed"} with ${outcome.score} %`;
}

function start() {
  const names = versions[scormVersion];
  if (!names) return;
  const api = findApi(names.apiName);
  if (!api) return;

  const lms = { learnerName: "", masteryScore: builtMasteryScore, sent: "", note: "" };
  const session = new Session(api, names, () => show());
  const line = statusLine();
  function show() {
    if (session.errors.length) {
      const more = session.errors.length > 1 ? ` (and ${session.errors.length - 1} more)` : "";
      line.textContent = `LMS error: ${session.errors[0]}${more}`;
    } else if (lms.note) {
      line.textContent = lms.note;
    } else if (lms.sent) {
      line.textContent = `Result sent to the LMS: ${lms.sent}.`;
    } else {
      line.textContent = "Connected to the LMS" + (lms.learnerName ? ` as ${lms.learnerName}` : "") + ".";
    }
  }
  if (!session.open()) return;

  lms.learnerName = plainText(session.get(names.learnerName));
  lms.masteryScore = masteryOf(session);
  // A status from an earlier launch (1.2 keeps one per activity) that a quit must not undo.
  const earlier = names.priorStatus ? session.get(names.priorStatus) : null;
  const keepOnQuit = ["passed", "failed", "completed"].includes(earlier);
  const page = window.courseware;
  if (lms.learnerName && page && typeof page.setLearnerName === "function") {
    try { page.setLearnerName(lms.learnerName); } catch (error) { /* the page keeps its own name */ }
  }
  show();

  // The run this launch reports: the one already running, else the next one that starts.
  let ours = page && page.running ? { program: page.program, exercise: Number(page.exercise) } : null;
  window.addEventListener("courseware:run-start", (event) => {
    const detail = event.detail || {};
    if (!ours) {
      ours = { program: detail.program, exercise: Number(detail.exercise) };
    } else if (session.state !== "open" || detail.program !== ours.program || Number(detail.exercise) !== ours.exercise) {
      // One opening of the activity reports one run: say so, rather than let a student think
      // this one counts.
      lms.note = "This run is not sent to the LMS: open the activity again from the course page to have a run counted.";
      show();
    }
  });
  const report = (outcome, closing = false) => {
    lms.sent = describe(outcome);
    session.report(outcome, !outcome.finished && keepOnQuit, closing);
    show();
  };
  window.addEventListener("courseware:run-end", (event) => {
    const detail = event.detail;
    if (session.state !== "open" || !ours || !detail) return;
    if (detail.program !== ours.program || Number(detail.exercise) !== ours.exercise) return;
    report(outcomeOf(detail, lms.masteryScore));
  });
  // The LMS's window or frame closing mid-run still ends the session cleanly, as not finished.
  window.addEventListener("pagehide", () => {
    if (session.state === "open") report({ finished: false, score: null, passed: null }, true);
  });
}

start();
