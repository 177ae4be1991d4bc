// The screen for a screen reader: the program describes its screen at every wait (texts in
// reading order, grouped by the boxes and popups they stand in, its blanks with the names their
// labels give them, its buttons, its pictures in words and its focus: screen_description.h), and
// this module mirrors that description into a region beside the canvas, made of real headings,
// paragraphs, labelled inputs and buttons.
//
// - Typing in a mirrored blank types into the program's blank, key by key, with the program's
//   own editing rules; what the blank then holds comes back with the next description.
// - The focus is kept in step both ways: Tab on the page moves the program's focus to the control
//   that took the page's focus, and the program's focus moves the page's while the student works
//   in the region.
// - What appears after an action (the grades, CORRECT ! or the right value, the score, the
//   calculator's lines) is said through a polite live region.
// - The canvas is a picture named by the card's short description.
// - "Show the screen as large text" shows the region itself in large type for low vision.

const itemKinds = new Set(["heading", "text", "picture", "decorative", "textbox", "button"]);

// The keys a mirrored blank or button hands on to the program, by the browser's names; Tab stays
// the page's own, which moves the program's focus through the focus events.
const programKeys = new Set(["Enter", "Escape", "Backspace", "Delete", "ArrowLeft", "ArrowRight",
                             "ArrowUp", "ArrowDown", "Home", "End"]);

// More new lines than this at once is a new card: only its short description is said.
const mostAnnouncedLines = 40;

const canvas = document.getElementById("screen");
const region = document.getElementById("screen-description");

// What the module knows of the run: the last description, its shape (to update in place while
// only values and focus change), the inputs waiting to be delivered, the control the page's
// focus asked for.
let last = null;
let lastShape = "";
let lastLines = [];
let queue = [];
let pendingFocus = null;
const controls = new Map();  // control index -> its element

const heading = document.createElement("h2");
heading.id = "screen-description-heading";
heading.textContent = "The screen in words";
const toggle = document.createElement("button");
toggle.type = "button";
toggle.id = "screen-description-toggle";
toggle.setAttribute("aria-pressed", "false");
toggle.textContent = "Show the screen as large text";
const content = document.createElement("div");
content.id = "screen-description-content";
const live = document.createElement("div");
live.id = "screen-announcements";
live.setAttribute("aria-live", "polite");
live.setAttribute("role", "status");
live.setAttribute("aria-label", "What changed on the screen");
region.setAttribute("aria-labelledby", heading.id);
region.append(heading, toggle, content, live);

toggle.addEventListener("click", () => {
  const shown = toggle.getAttribute("aria-pressed") !== "true";
  toggle.setAttribute("aria-pressed", String(shown));
  region.classList.toggle("shown", shown);
});

// The description as the program sent it, checked: anything not of the expected shape is dropped.
function parse(json) {
  let d;
  try { d = JSON.parse(json); } catch { return null; }
  if (!d || typeof d !== "object" || !Array.isArray(d.groups)) return null;
  const text = (v) => (typeof v === "string" ? v : "");
  const int = (v, fallback) => (Number.isInteger(v) ? v : fallback);
  return {
    window: text(d.window),
    summary: text(d.summary),
    focus: int(d.focus, -1),
    groups: d.groups.filter((g) => g && Array.isArray(g.items)).map((g) => ({
      heading: text(g.heading),
      popup: g.popup === true,
      items: g.items.filter((i) => i && itemKinds.has(i.kind)).map((i) => ({
        kind: i.kind, text: text(i.text), context: text(i.context), value: text(i.value),
        control: int(i.control, -1), x: int(i.x, 0), y: int(i.y, 0), w: int(i.w, 1), h: int(i.h, 1),
        width: int(i.width, 0), cursor: int(i.cursor, 0),
      })),
    })),
  };
}

function controlItems(d) {
  return d.groups.flatMap((g) => g.items).filter((i) => i.control >= 0);
}

function readable(item) {
  if (item.kind === "picture") return "Picture: " + item.text;
  return item.context ? item.context + ": " + item.text : item.text;
}

function lines(d) {
  return d.groups.flatMap((g) => g.items)
    .filter((i) => i.control < 0 && i.kind !== "decorative" && i.text)
    .map(readable);
}

function shapeOf(d) {
  return JSON.stringify([d.window, d.groups.map((g) => [g.heading, g.popup,
    g.items.map((i) => [i.kind, i.text, i.context, i.control, i.width])])]);
}

// Inputs go to the program one at a time, each when it next waits.
function send(input) {
  queue.push(input);
  pump();
}

function pump() {
  const run = window.courseware && window.courseware.input;
  if (!run || !queue.length || !run.waiting()) return;
  const input = queue.shift();
  if (input.key) run.key(input.key);
  else if (input.character) run.character(input.character);
  else run.click(input.x, input.y);
}

function centreOf(item) {
  return { x: item.x + Math.floor(item.w / 2), y: item.y + Math.floor(item.h / 2) };
}

// The Tabs (or Shift+Tabs) that move the program's focus to `target`.
// While Tabs asked for earlier are still on their way, the program's focus will be where they
// lead, not where the last description saw it.
function moveProgramFocus(target) {
  const current = pendingFocus !== null ? pendingFocus : last && last.focus;
  if (!last || target === current) return;
  const order = controlItems(last).map((i) => i.control);
  const from = order.indexOf(current);
  const to = order.indexOf(target);
  if (from < 0 || to < 0) return;
  const forward = (to - from + order.length) % order.length;
  const backward = order.length - forward;
  pendingFocus = target;
  const key = forward <= backward ? "Tab" : "BackTab";
  for (let n = Math.min(forward, backward); n > 0; n--) send({ key });
}

function makeControl(item) {
  if (item.kind === "button") {
    const button = document.createElement("button");
    button.type = "button";
    button.textContent = item.text;
    button.addEventListener("click", () => {
      const current = controlItems(last || { groups: [] }).find((i) => i.control === item.control) || item;
      send(centreOf(current));
    });
    button.addEventListener("keydown", (event) => {
      if (event.key === "ArrowUp" || event.key === "ArrowDown" || event.key === "Escape") {
        event.preventDefault();
        send({ key: event.key });
      }
    });
    return { element: button, wrapper: button };
  }
  const wrapper = document.createElement("p");
  const label = document.createElement("label");
  const input = document.createElement("input");
  input.type = "text";
  input.id = "screen-control-" + item.control;
  input.autocomplete = "off";
  input.spellcheck = false;
  label.htmlFor = input.id;
  label.textContent = item.text;
  input.value = item.value;
  if (item.width > 0) input.maxLength = item.width;
  input.addEventListener("keydown", (event) => {
    if (event.ctrlKey || event.metaKey || event.altKey || event.key === "Tab") return;
    if (programKeys.has(event.key)) {
      event.preventDefault();
      send({ key: event.key });
      return;
    }
    const points = Array.from(event.key);
    if (points.length === 1) {
      event.preventDefault();
      send({ character: event.key });
    }
  });
  // Text that comes without keys (pasted, filled in, from an input method) replaces what the
  // program's blank holds.
  input.addEventListener("input", () => {
    const current = controlItems(last || { groups: [] }).find((i) => i.control === item.control);
    const old = current ? current.value : "";
    send({ key: "End" });
    for (let n = Array.from(old).length; n > 0; n--) send({ key: "Backspace" });
    for (const ch of Array.from(input.value).slice(0, item.width || undefined)) send({ character: ch });
  });
  wrapper.append(label, " ", input);
  return { element: input, wrapper };
}

function build(d) {
  controls.clear();
  const groups = [];
  for (const group of d.groups) {
    const box = document.createElement("div");
    if (group.heading || group.popup) {
      box.setAttribute("role", "group");
      box.setAttribute("aria-label", group.heading || "Popup");
    }
    for (const item of group.items) {
      if (item.kind === "decorative") continue;
      if (item.control >= 0) {
        const { element, wrapper } = makeControl(item);
        element.dataset.control = String(item.control);
        element.addEventListener("focus", () => moveProgramFocus(item.control));
        controls.set(item.control, element);
        box.append(wrapper);
        continue;
      }
      const node = document.createElement(item.kind === "heading" ? "h3" : "p");
      node.textContent = readable(item);
      box.append(node);
    }
    groups.push(box);
  }
  content.replaceChildren(...groups);
}

function update(d) {
  for (const item of controlItems(d)) {
    const element = controls.get(item.control);
    if (item.kind !== "textbox" || !element) continue;
    if (element.value !== item.value) element.value = item.value;
    if (document.activeElement === element && item.control === d.focus) {
      const at = Math.min(item.cursor, element.value.length);
      element.setSelectionRange(at, at);
    }
  }
}

function announce(message) {
  if (!message) return;
  // The same words again are still said: the region's text must change.
  live.textContent = live.textContent === message ? message + " " : message;
}

function changes(d, previous) {
  const now = lines(d);
  if (!previous) return d.summary;
  const before = new Map();
  for (const line of lastLines) before.set(line, (before.get(line) || 0) + 1);
  const fresh = [];
  for (const line of now) {
    const left = before.get(line) || 0;
    if (left > 0) before.set(line, left - 1);
    else fresh.push(line);
  }
  if (fresh.length > mostAnnouncedLines) return d.summary;
  return fresh.join(". ");
}

function describe(json) {
  const d = parse(json);
  if (!d) return;
  const previous = last;
  const focusWasHere = region.contains(document.activeElement);
  const shape = shapeOf(d);
  if (shape !== lastShape) build(d);
  update(d);
  const message = changes(d, previous);
  last = d;
  lastShape = shape;
  lastLines = lines(d);
  canvas.setAttribute("role", "img");
  canvas.setAttribute("aria-label", d.summary || "The exercise screen");
  if (pendingFocus !== null && (d.focus === pendingFocus || !queue.length)) pendingFocus = null;
  // The program's focus moves the page's while the student works here.
  if (pendingFocus === null && (focusWasHere || region.contains(document.activeElement))) {
    const element = controls.get(d.focus);
    if (element && document.activeElement !== element) element.focus();
  }
  announce(message);
  // The next queued input waits for this wait's input to be asked for.
  setTimeout(pump, 0);
}

window.addEventListener("courseware:describe", (event) => describe(event.detail));
window.addEventListener("courseware:run-start", () => {
  last = null;
  lastShape = "";
  lastLines = [];
  queue = [];
  pendingFocus = null;
  controls.clear();
  content.replaceChildren();
  region.hidden = false;
});
window.addEventListener("courseware:run-end", (event) => {
  queue = [];
  controls.clear();
  content.replaceChildren();
  const detail = event.detail || {};
  const result = detail.quit ? "quit" : String(detail.result || "");
  announce("The exercise has ended. " + String(detail.exerciseName || "") + ": " + result + ".");
  canvas.setAttribute("aria-label", "The exercise screen");
});
