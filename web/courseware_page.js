// The page around the programs: the list of exercises, the screen on a canvas, keyboard, mouse
// and sound, and the result record when a run ends.
//
// Each program is a WebAssembly module made as a factory (courseware_dcsolve, courseware_dcdrill).
// Every run gets a fresh instance and a `courseware` object through which the program shows its
// screen and waits: nextInput() answers with the student's next key or click, sleep() with the
// end of a pause or a tone. A program that waits holds no timer and runs no loop.
//
// URL parameters start a run at once and fix what a test or a demonstration needs fixed:
//   ?program=dcsolve&exercise=1&ticks=4&clock=10:00:00&quiet=1
// ticks and clock do what --ticks and --clock do on the desktop.
//
// A page that embeds this one in a frame receives every result as a message:
//   { type: "courseware-result", program, exercise, name, elapsedTime, result, quit, record }
// record holds the four lines as the programs write them; quit is true for the abandon marker.
// It goes to the framing page's own origin; ?parentOrigin=https://school.example names the
// origin, ?parentOrigin=* lets any have it. page_params.js checks every parameter.
//
// Other modules of the page follow the runs through events on window, so that they need not
// reach into this one:
//   courseware:run-start  { program, exercise }             a run starts
//   courseware:run-end    { program, exercise, exerciseName, elapsedTime, result, quit, record,
//                           when }                          a run ends with its record
//   courseware:frame      {}                                a picture is on the canvas
import { exercises } from "./exercises.js";
import { isPageProgram, readPageParams, showPageProblems } from "./page_params.js";

// The 16 colours of the screen, as on the desktop.
const palette = [
  0x000000, 0x0000aa, 0x00aa00, 0x00aaaa, 0xaa0000, 0xaa00aa, 0xaa5500, 0xaaaaaa,
  0x555555, 0x5555ff, 0x55ff55, 0x55ffff, 0xff5555, 0xff55ff, 0xffff55, 0xffffff];

// The keys the programs know, by their number in the screen layer; F11 stays the browser's.
const keys = {
  Enter: 1, Escape: 2, Tab: 3, ArrowUp: 5, ArrowDown: 6, ArrowLeft: 7, ArrowRight: 8,
  Home: 9, End: 10, Backspace: 11, Delete: 12,
  F1: 14, F2: 15, F3: 16, F4: 17, F5: 18, F6: 19, F7: 20, F8: 21, F9: 22, F10: 23, F12: 25,
};
const backTab = 4;

const pageParams = readPageParams(location.search, {
  framed: window.parent !== window, ancestorOrigins: location.ancestorOrigins, referrer: document.referrer,
});
const canvas = document.getElementById("screen");
const context2d = canvas.getContext("2d");
const image = context2d.createImageData(640, 350);
const historyKey = "courseware.results";

// What tests and the page itself read of the run in progress.
const state = window.courseware = {
  running: false, program: "", exercise: 0, windowName: "", textDump: "", waits: 0,
  record: null, output: [], errors: [],
  firstFrameAt: null,  // milliseconds from navigation to the first picture on the canvas
  resultTarget: pageParams.resultTarget,  // where the result messages go (null: nowhere)
};

let run = null;  // the run in progress: its pending wait, its sleep, whether it was stopped
let audio = null;

function startAudio() {
  if (!audio && window.AudioContext) audio = new AudioContext();
  if (audio && audio.state === "suspended") audio.resume();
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

function present(pixels) {
  const data = image.data;
  for (let i = 0, j = 0; i < pixels.length; i++, j += 4) {
    const rgb = palette[pixels[i] & 15];
    data[j] = rgb >> 16; data[j + 1] = (rgb >> 8) & 255; data[j + 2] = rgb & 255; data[j + 3] = 255;
  }
  context2d.putImageData(image, 0, 0);
  if (state.firstFrameAt === null) state.firstFrameAt = performance.now();
  announce("frame", {});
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

function makeHost() {
  return {
    present,
    waiting(windowName, textDump) {
      state.windowName = windowName;
      state.textDump = textDump;
      state.waits += 1;
    },
    nextInput() {
      return new Promise((resolve) => {
        if (run.stopped) resolve({ kind: 2 });
        else run.waiter = resolve;
      });
    },
    sleep(milliseconds, hertz) {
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

// The program's loader script and its compiled module, fetched side by side once a page and
// kept for every later run.
const loaded = new Map();
function load(program) {
  // Only the page's own programs: the name chooses the script that runs in this origin.
  if (!isPageProgram(program)) return Promise.reject(new Error("not a program of this page: " + program));
  if (!loaded.has(program)) {
    const name = "courseware_" + program;
    const factory = new Promise((resolve, reject) => {
      const script = document.createElement("script");
      script.src = program + ".js";
      script.onload = () => resolve(window[name]);
      script.onerror = () => reject(new Error("cannot load " + script.src));
      document.head.appendChild(script);
    });
    const compiled = WebAssembly.compileStreaming(fetch(program + ".wasm"));
    loaded.set(program, Promise.all([factory, compiled]));
  }
  return loaded.get(program);
}

async function start(program, exercise) {
  if (state.running) return;
  startAudio();
  Object.assign(state, { running: true, program, exercise, windowName: "", textDump: "",
                         waits: 0, record: null, output: [], errors: [] });
  run = { waiter: null, sleeper: null, stopped: false };
  document.getElementById("run").hidden = false;
  setStatus("running " + program + " exercise " + exercise);
  announce("run-start", { program, exercise });
  const args = [];
  if (pageParams.ticks !== null) args.push("--ticks=" + pageParams.ticks);
  if (pageParams.clock !== null) args.push("--clock=" + pageParams.clock);
  const quiet = document.getElementById("quiet").checked;
  args.push("0,0,0," + exercise + (quiet ? ",q" : ""));
  try {
    const [factory, compiled] = await load(program);
    const module = await factory({
      courseware: makeHost(),
      instantiateWasm(imports, receive) {
        WebAssembly.instantiate(compiled, imports).then((instance) => receive(instance, compiled));
        return {};
      },
      print: (line) => state.output.push(line),
      printErr: (line) => { state.errors.push(line); console.warn(line); },
      onAbort: (what) => { state.errors.push(String(what)); finish(); },
    });
    canvas.focus();
    module.callMain(args);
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

// The record is the program's output: four lines, each ended by 0Ah 0Dh.
function finish() {
  if (!state.running) return;
  state.running = false;
  run = null;
  const lines = state.output.join("\n").split(/\r?\n\r?/).map((l) => l.replace(/\r/g, ""));
  while (lines.length && lines[lines.length - 1] === "") lines.pop();
  const record = lines.length >= 4 ? lines.slice(-4) : null;
  state.record = record;
  const shown = document.getElementById("record");
  if (!record) {
    shown.textContent = state.errors.length ? state.errors.join("\n") : "The run ended without a result.";
    setStatus("ended");
    return;
  }
  shown.textContent = record.join("\n");
  const entry = {
    when: new Date().toISOString(), program: state.program, exercise: state.exercise,
    name: record[0].trimEnd(), elapsedTime: record[1].replace(/^ELAPSED TIME = ?/, ""),
    result: record[2], quit: record[2] === "333.0",
  };
  keep(entry);
  tellParent(entry, record);
  announce("run-end", { program: entry.program, exercise: entry.exercise, exerciseName: entry.name,
                        elapsedTime: entry.elapsedTime, result: entry.result, quit: entry.quit,
                        record, when: entry.when });
  setStatus("ended: " + (entry.quit ? "quit" : entry.result));
}

function tellParent(entry, record) {
  if (window.parent === window || !pageParams.resultTarget) return;
  window.parent.postMessage(Object.assign({ type: "courseware-result", record }, entry),
                            pageParams.resultTarget);
}

function history() {
  try { return JSON.parse(localStorage.getItem(historyKey) || "[]"); } catch (e) { return []; }
}

function keep(entry) {
  const all = history();
  all.push(entry);
  try { localStorage.setItem(historyKey, JSON.stringify(all)); } catch (e) { /* storage full or off */ }
  showHistory();
}

function showHistory() {
  const body = document.querySelector("#history tbody");
  body.textContent = "";
  for (const entry of history().slice().reverse()) {
    const row = body.insertRow();
    const when = new Date(entry.when).toLocaleString();
    for (const text of [when, entry.name, entry.elapsedTime, entry.quit ? "quit" : entry.result]) {
      row.insertCell().textContent = text;
    }
  }
}

function setStatus(text) { document.getElementById("status").textContent = text; }

function keyEvent(event) {
  if (event.ctrlKey || event.metaKey || event.altKey) return null;
  if (event.key === "Tab") return { kind: 0, key: event.shiftKey ? backTab : keys.Tab };
  if (event.key in keys) return { kind: 0, key: keys[event.key] };
  const points = Array.from(event.key);
  if (points.length === 1) return { kind: 0, key: 0, codePoint: points[0].codePointAt(0) };
  return null;
}

canvas.addEventListener("keydown", (event) => {
  startAudio();
  const input = keyEvent(event);
  if (!input || !state.running) return;
  event.preventDefault();
  deliver(input);
});

canvas.addEventListener("pointerdown", (event) => {
  startAudio();
  canvas.focus();
  if (event.button !== 0 || !state.running) return;
  const box = canvas.getBoundingClientRect();
  const x = Math.floor((event.clientX - box.left) * 640 / box.width);
  const y = Math.floor((event.clientY - box.top) * 350 / box.height);
  event.preventDefault();
  deliver({ kind: 1, x, y });
});

function buildList() {
  const nav = document.getElementById("exercises");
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
      button.addEventListener("click", () => start(group.program, number));
      nav.appendChild(button);
    }
  }
}

document.getElementById("stop").addEventListener("click", stop);
document.getElementById("clear-history").addEventListener("click", () => {
  localStorage.removeItem(historyKey);
  showHistory();
});
if (pageParams.quiet) document.getElementById("quiet").checked = true;
showPageProblems(pageParams.problems);
buildList();
showHistory();
state.start = start;
state.stop = stop;
if (pageParams.start) start(pageParams.start.program, pageParams.start.exercise);
