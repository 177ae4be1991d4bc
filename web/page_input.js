// Keys, clicks and taps on the screen, and on a touch screen the real text input that raises the
// device's keyboard over the blank the student tapped.
//
// The touch input is kept in step with the program's field: it sits over the focused blank,
// holds the blank's text (the program tells it at every wait), takes a number keyboard where the
// blank takes a number, and every change the student makes in it is sent to the program as the
// keys that make the same change (End, as many Backspaces as characters went, the new ones).
import { canvas } from "./page_screen.js";

// The keys the programs know, by their number in the screen layer; F11 stays the browser's.
export const keys = {
  Enter: 1, Escape: 2, Tab: 3, ArrowUp: 5, ArrowDown: 6, ArrowLeft: 7, ArrowRight: 8,
  Home: 9, End: 10, Backspace: 11, Delete: 12,
  F1: 14, F2: 15, F3: 16, F4: 17, F5: 18, F6: 19, F7: 20, F8: 21, F9: 22, F10: 23, F12: 25,
};
export const backTab = 4;
// The keys the touch input passes on as they are; the others edit its text.
const passedOn = new Set(["Enter", "Tab", "Escape", "ArrowUp", "ArrowDown",
                          "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F12"]);

const entry = document.getElementById("touch-entry");
const key = (name) => ({ kind: 0, key: keys[name] });
const character = (text) => ({ kind: 0, key: 0, codePoint: text.codePointAt(0) });

export function keyEvent(event) {
  if (event.ctrlKey || event.metaKey || event.altKey) return null;
  if (event.key === "Tab") return { kind: 0, key: event.shiftKey ? backTab : keys.Tab };
  if (event.key in keys) return key(event.key);
  const points = Array.from(event.key);
  if (points.length === 1) return character(points[0]);
  return null;
}

// The keys that turn the field's text `before` into `after`.
export function editKeys(before, after) {
  const old = Array.from(before);
  const now = Array.from(after);
  let same = 0;
  while (same < old.length && same < now.length && old[same] === now[same]) same++;
  const inputs = [key("End")];
  for (let i = same; i < old.length; i++) inputs.push(key("Backspace"));
  for (const point of now.slice(same)) inputs.push(character(point));
  return inputs;
}

let places = [];    // the waiting window's blanks, in screen pixels
let tappedBlank = false;  // the tap going on began on a blank
let synced = "";    // the focused blank's text as the program will hold it once its keys are in

function placeAt(x, y) {
  return places.findIndex((p) => x >= p.x1 && x <= p.x2 && y >= p.y1 && y <= p.y2);
}

// `run` is what the page's run offers: running(), deliver(input) for one input while the
// program waits, send(inputs) for inputs that follow each other in order, pending() for how
// many of those are still to go, and startAudio().
export function attachInput(run) {
  canvas.addEventListener("keydown", (event) => {
    run.startAudio();
    const input = keyEvent(event);
    if (!input || !run.running()) return;
    event.preventDefault();
    run.deliver(input);
  });

  canvas.addEventListener("pointerdown", (event) => {
    run.startAudio();
    if (event.button !== 0 || !run.running()) { canvas.focus(); return; }
    const box = canvas.getBoundingClientRect();
    const x = Math.floor((event.clientX - box.left) * 640 / box.width);
    const y = Math.floor((event.clientY - box.top) * 350 / box.height);
    event.preventDefault();
    tappedBlank = event.pointerType !== "mouse" && placeAt(x, y) >= 0;
    if (tappedBlank) entry.focus({ preventScroll: true });
    else canvas.focus({ preventScroll: true });
    run.deliver({ kind: 1, x, y });
  });

  // A browser raises its keyboard only for a focus given while a gesture is handled, and the end
  // of a tap is that gesture (its start is not, in some browsers), so the focus is given again.
  canvas.addEventListener("pointerup", (event) => {
    if (tappedBlank && event.pointerType !== "mouse") entry.focus({ preventScroll: true });
    tappedBlank = false;
  });

  entry.addEventListener("keydown", (event) => {
    if (!passedOn.has(event.key) || !run.running()) return;
    event.preventDefault();
    const input = keyEvent(event);
    if (input) run.send([input]);
  });

  entry.addEventListener("input", () => {
    if (!run.running()) return;
    const inputs = editKeys(synced, entry.value);
    synced = entry.value;
    run.send(inputs);
  });

  // Called at every wait with the window's blanks, the focused one's place and its text.
  return function showFields({ places: shown, focus, text }) {
    places = shown;
    const place = places[focus];
    if (!place) {
      if (document.activeElement === entry) canvas.focus({ preventScroll: true });
      return;
    }
    Object.assign(entry.style, {
      left: place.x1 / 6.4 + "%", top: place.y1 / 3.5 + "%",
      width: (place.x2 - place.x1 + 1) / 6.4 + "%", height: (place.y2 - place.y1 + 1) / 3.5 + "%",
    });
    entry.inputMode = place.numeric ? "decimal" : "text";
    entry.enterKeyHint = "next";
    entry.maxLength = place.width;
    if (run.pending() === 0 && (entry.value !== text || synced !== text)) {
      entry.value = text;
      synced = text;
    }
  };
}
