// The page around the programs: the list of exercises, the runs, sound, and the result record
// when a run ends. The screen, the input, the end panel and the results table are modules of
// their own (page_screen.js, page_input.js, end_panel.js, page_results.js).
//
// The programs are one WebAssembly module (program_module.js). Every run gets a fresh instance,
// started with the program's name first on its command line, and a `courseware` object through
// which the program shows its screen and waits: nextInput() answers with the student's next key
// or click, sleep() with the end of a pause or a tone. A program that waits holds no timer and
// runs no loop.
//
// URL parameters start a run at once and fix what a test or a demonstration needs fixed:
//   ?program=dcsolve&exercise=1&ticks=4&clock=10:00:00&quiet=1&learner=Ann%20Lee
// ticks and clock do what --ticks and --clock do on the desktop; learner fills the name field.
//
// A page that embeds this one in a frame receives every result as a message:
//   { type: "courseware-result", program, exercise, name, elapsedTime, result, quit, record,
//     student, when }
// record holds the four lines as the programs write them; quit is true for the abandon marker.
// It goes to the framing page's own origin; ?parentOrigin=https://school.example names the
// origin, ?parentOrigin=* lets any have it. page_params.js checks every parameter.
//
// Other modules of the page follow the runs through events on window, so that they need not
// reach into this one:
//   courseware:run-start     { program, exercise }             a run starts
//   courseware:run-end       { program, exercise, exerciseName, elapsedTime, result, quit,
//                              record, when, student }          a run ends with its record
//   courseware:frame         {}                                a picture is on the canvas
//   courseware:learner-name  { name }                          the student changed the name
import { exercises } from "./exercises.js";
import { isPageProgram, readPageParams, showPageProblems } from "./page_params.js";
import { canvas, present } from "./page_screen.js";
import { attachInput, backTab, keys } from "./page_input.js";
import { fillName, keepResult, setLearnerName, studentName } from "./page_results.js";
import { hideEnd, onEndChoice, showEnd } from "./end_panel.js";
import { ask } from "./page_dialog.js";
import { keepForOffline } from "./page_offline.js";
import { prepareInstance, takeInstance } from "./program_module.js";

const pageParams = readPageParams(location.search, {
  framed: window.parent !== window, ancestorOrigins: location.ancestorOrigins, referrer: document.referrer,
});
const nav = document.getElementById("exercises");
const menu = document.getElementById("menu");
const stopButton = document.getElementById("stop");

// What tests and the page itself read of the run in progress.
const state = window.courseware = {
  running: false, program: "", exercise: 0, windowName: "", textDump: "", waits: 0,
  record: null, output: [], errors: [],
  fields: { places: [], focus: -1, text: "" },  // the waiting window's blanks (see page_input.js)
  firstFrameAt: null,  // milliseconds from navigation to the first picture on the canvas
  resultTarget: pageParams.resultTarget,  // where the result messages go (null: nowhere)
};

// The run in progress: its pending wait, its sleep, the inputs queued for it, whether it was
// stopped, and the promise of its end.
let run = null;
let audio = null;

// The tones' audio is made on the student's first key, click or tap (or a run started by one):
// before that the browser would keep it silent, and making it takes a frame's time or more.
function startAudio() {
  if (!audio && window.AudioContext) audio = new AudioContext();
  if (audio && audio.state === "suspended") audio.resume();
}

function startAudioIfAsked() {
  if (!navigator.userActivation || navigator.userActivation.isActive) startAudio();
}

function sound(hertz, milliseconds) {
  if (!audio || hertz <= 0 || document.getElementById("quiet").checked) return;
  const oscillator = audio.createOscillator();
  const gain = audio.createGain();
  oscillator.type = "square";
  oscillator.frequency.value = hertz;
  gain.gain.value = 0.06;
  oscillator.connect(gain).connect(audio.destination);
  const now = audio.currentTime;
  oscillator.start(now);
  oscillator.stop(now + milliseconds / 1000);
}

function announce(what, detail) {
  window.dispatchEvent(new CustomEvent("courseware:" + what, { detail }));
}

// Input reaches the program only while it waits for input; what comes during a pause or a
// tune is dropped, so a key pressed while the grade is shown cannot answer the next window.
function deliver(event) {
  if (!run || !run.waiter) return false;
  const waiter = run.waiter;
  run.waiter = null;
  waiter(event);
  return true;
}

// Inputs that belong together (the keys of one change in the touch input) reach the program
// one a wait, in order.
function send(inputs) {
  if (!run) return;
  run.queue.push(...inputs);
  if (run.waiter) deliver(run.queue.shift());
}

const showFields = attachInput({
  running: () => state.running, deliver, send, startAudio,
  pending: () => (run ? run.queue.length : 0),
});

function makeHost() {
  return {
    present(pixels) {
      present(pixels);
      if (state.firstFrameAt === null) state.firstFrameAt = performance.now();
      announce("frame", {});
    },
    waiting(windowName, textDump) {
      state.windowName = windowName;
      state.textDump = textDump;
      state.waits += 1;
    },
    fields(info) {
      state.fields = info;
      showFields(info);
    },
    nextInput() {
      return new Promise((resolve) => {
        if (run.stopped) resolve({ kind: 2 });
        else if (run.queue.length) resolve(run.queue.shift());
        else run.waiter = resolve;
      });
    },
    sleep(milliseconds, hertz) {
      run.queue.length = 0;
      sound(hertz, milliseconds);
      return new Promise((resolve) => {
        if (run.stopped) { resolve(1); return; }
        const timer = setTimeout(() => { run.sleeper = null; resolve(0); }, milliseconds);
        run.sleeper = () => { clearTimeout(timer); resolve(1); };
      });
    },
    finished() { setTimeout(finish, 0); },
  };
}

function titleOf(program, exercise) {
  for (const group of exercises) {
    if (group.program !== program) continue;
    const item = group.items.find((i) => i.exercise === exercise);
    if (item) return item.name;
  }
  return program + " exercise " + exercise;
}

function buttonOf(program, exercise) {
  return [...nav.querySelectorAll("button")]
    .find((b) => b.dataset.program === program && b.dataset.exercise === String(exercise));
}

// The list shows which exercise runs; Stop works only while one does.
function showRunning() {
  for (const button of nav.querySelectorAll("button")) button.removeAttribute("aria-current");
  if (state.running) buttonOf(state.program, state.exercise)?.setAttribute("aria-current", "true");
  stopButton.disabled = !state.running;
}

async function start(program, exercise) {
  if (state.running) return;
  startAudioIfAsked();
  hideEnd();
  document.getElementById("pick-hint").hidden = true;
  Object.assign(state, { running: true, program, exercise, windowName: "", textDump: "",
                         waits: 0, record: null, output: [], errors: [],
                         fields: { places: [], focus: -1, text: "" } });
  let ended;
  const done = new Promise((resolve) => { ended = resolve; });
  run = { waiter: null, sleeper: null, queue: [], stopped: false, done, ended };
  showRunning();
  setStatus("running: " + titleOf(program, exercise));
  announce("run-start", { program, exercise });
  // A phone on its side: the picture takes the whole height.
  if (matchMedia("(max-width: 1024px) and (orientation: landscape)").matches) {
    document.getElementById("stage").scrollIntoView();
  }
  const args = [];
  if (pageParams.ticks !== null) args.push("--ticks=" + pageParams.ticks);
  if (pageParams.clock !== null) args.push("--clock=" + pageParams.clock);
  const quiet = document.getElementById("quiet").checked;
  args.push("0,0,0," + exercise + (quiet ? ",q" : ""));
  try {
    performance.mark("courseware-run-start");  // the marks are for web/test/web_waterfall.mjs
    // Only the page's own programs: the name chooses the program the module runs.
    if (!isPageProgram(program)) throw new Error("not a program of this page: " + program);
    const { module, hooks } = await takeInstance();
    hooks.print = (line) => state.output.push(line);
    hooks.printErr = (line) => { state.errors.push(line); console.warn(line); };
    hooks.onAbort = (what) => { state.errors.push(String(what)); finish(); };
    module.courseware = makeHost();
    performance.mark("courseware-main");
    module.callMain([program, ...args]);
    // Focused once the program has shown its first picture and waits or pauses: the focus lays
    // the page out, which the first picture need not wait for.
    canvas.focus({ preventScroll: true });
  } catch (error) {
    state.errors.push(String(error));
    finish();
  }
}

function stop() {
  if (!run) return;
  run.stopped = true;
  if (run.sleeper) run.sleeper();
  deliver({ kind: 2 });
}

// Choosing an exercise while another runs asks first; the one ended is recorded as quit.
async function choose(program, exercise) {
  closeMenu();
  if (state.running) {
    if (program === state.program && exercise === state.exercise) { canvas.focus(); return; }
    const question = `End "${titleOf(state.program, state.exercise)}" and start ` +
                     `"${titleOf(program, exercise)}"? The exercise you end is kept as quit.`;
    if (!await ask(question, "End it and start the other", "Go on with this one")) {
      canvas.focus();
      return;
    }
    if (run) {
      const { done } = run;
      stop();
      await done;
    }
  }
  start(program, exercise);
}

// The record is the program's output: four lines, each ended by 0Ah 0Dh.
function finish() {
  if (!state.running) return;
  state.running = false;
  const { ended } = run;
  run = null;
  prepareInstance();
  state.fields = { places: [], focus: -1, text: "" };
  showFields(state.fields);
  const lines = state.output.join("\n").split(/\r?\n\r?/).map((l) => l.replace(/\r/g, ""));
  while (lines.length && lines[lines.length - 1] === "") lines.pop();
  const record = lines.length >= 4 ? lines.slice(-4) : null;
  state.record = record;
  showRunning();
  const title = titleOf(state.program, state.exercise);
  const shown = document.getElementById("record");
  if (!record) {
    shown.textContent = state.errors.length ? state.errors.join("\n") : "The run ended without a result.";
    setStatus("ended: " + title);
    showEnd({ program: state.program, exercise: state.exercise, record: null }, title);
    ended();
    return;
  }
  shown.textContent = record.join("\n");
  const entry = {
    when: new Date().toISOString(), program: state.program, exercise: state.exercise,
    name: record[0].trimEnd(), elapsedTime: record[1].replace(/^ELAPSED TIME = ?/, ""),
    result: record[2], quit: record[2] === "333.0", student: studentName(),
  };
  keepResult(entry);
  tellParent(entry, record);
  const detail = { program: entry.program, exercise: entry.exercise, exerciseName: entry.name,
                   elapsedTime: entry.elapsedTime, result: entry.result, quit: entry.quit,
                   record, when: entry.when, student: entry.student };
  announce("run-end", detail);
  setStatus("ended: " + title + ", " + (entry.quit ? "quit" : entry.result + " %"));
  showEnd(detail, title);
  ended();
}

function tellParent(entry, record) {
  if (window.parent === window || !pageParams.resultTarget) return;
  window.parent.postMessage(Object.assign({ type: "courseware-result", record }, entry),
                            pageParams.resultTarget);
}

function setStatus(text) { document.getElementById("status").textContent = text; }

// At phone and tablet width the list is a menu above the picture.
function closeMenu() {
  nav.classList.remove("open");
  menu.setAttribute("aria-expanded", "false");
}

menu.addEventListener("click", () => {
  const open = nav.classList.toggle("open");
  menu.setAttribute("aria-expanded", String(open));
  if (open) (nav.querySelector("[aria-current]") || nav.querySelector("button")).focus();
});

nav.addEventListener("keydown", (event) => {
  if (event.key === "Escape" && nav.classList.contains("open")) { closeMenu(); menu.focus(); }
});

function buildList() {
  for (const group of exercises) {
    const heading = document.createElement("h2");
    heading.textContent = group.group;
    nav.appendChild(heading);
    for (const { exercise: number, name } of group.items) {
      const button = document.createElement("button");
      button.type = "button";
      button.textContent = name;
      button.dataset.program = group.program;
      button.dataset.exercise = number;
      button.addEventListener("click", () => choose(group.program, number));
      nav.appendChild(button);
    }
  }
}

onEndChoice((detail) => start(detail.program, detail.exercise), () => {
  if (getComputedStyle(menu).display !== "none") menu.click();
  else (buttonOf(state.program, state.exercise) || nav.querySelector("button")).focus();
});
stopButton.addEventListener("click", stop);
if (pageParams.quiet) document.getElementById("quiet").checked = true;
fillName(pageParams.learner);
showPageProblems(pageParams.problems);
buildList();
state.start = start;
state.stop = stop;
state.setLearnerName = setLearnerName;
keepForOffline();
// Input from the page's other modules (the accessible mirror): each call is delivered only while
// the program waits for input and answers whether it was; a key is named as the browser names it
// ("Tab", "Enter", "Backspace"), with "BackTab" for Shift+Tab.
state.input = {
  waiting: () => Boolean(run && run.waiter),
  key(name) {
    const key = name === "BackTab" ? backTab : keys[name];
    return key !== undefined && deliver({ kind: 0, key });
  },
  character(text) {
    const points = Array.from(String(text));
    return points.length === 1 && deliver({ kind: 0, key: 0, codePoint: points[0].codePointAt(0) });
  },
  click(x, y) {
    if (!Number.isInteger(x) || !Number.isInteger(y)) return false;
    return deliver({ kind: 1, x, y });
  },
};
// A run the address asks for starts once the page's other modules are in (the accessible mirror,
// the LMS run-time), so that they follow it from its start: like them this module is deferred,
// and DOMContentLoaded comes when all of them have run.
if (pageParams.start) {
  const { program, exercise } = pageParams.start;
  if (document.readyState === "complete") start(program, exercise);
  else document.addEventListener("DOMContentLoaded", () => start(program, exercise), { once: true });
}
