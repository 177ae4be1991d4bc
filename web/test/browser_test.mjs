// The browser build in a real Chromium: the page is served from this machine, an exercise of
// each program is worked as a student would (keys and clicks on the canvas), and the screen is
// read through the same text dump that headless runs write. Screenshots go to the artifacts
// folder given as the second argument.
//   node browser_test.mjs SITE_FOLDER ARTIFACTS_FOLDER
import { chromium } from "playwright-core";
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { addressOf, check, chromiumPath, finish, serveFolder } from "./harness.mjs";

const site = path.resolve(process.argv[2] || "build-web/site");
const artifacts = path.resolve(process.argv[3] || "build-web/test-artifacts");
fs.mkdirSync(artifacts, { recursive: true });


// A course page that embeds the courseware in a frame and collects its result messages.
const coursePage = `<!doctype html><title>course</title>
<iframe id="courseware" width="1000" height="800"
  src="/?program=dcsolve&exercise=2&ticks=4&clock=10:00:00&quiet=1"></iframe>
<script>
  window.results = [];
  window.addEventListener("message", (event) => window.results.push(event.data));
</script>`;




class Run {
  constructor(page) { this.page = page; }
  state() { return this.page.evaluate(() => ({ ...window.courseware, start: undefined, stop: undefined })); }
  async dump() { return (await this.state()).textDump.split("\n"); }
  // Waits until the program waits in the named window (or any other than `not`).
  async waitFor({ window, not, after = 0, timeout = 30000 }) {
    await this.page.waitForFunction(([window, not, after]) => {
      const s = globalThis.courseware;
      if (s.waits <= after) return false;
      return window ? s.windowName === window : s.windowName !== not;
    }, [window, not, after], { timeout });
    return this.state();
  }
  async waits() { return (await this.state()).waits; }
  async key(key) { const n = await this.waits(); await this.page.locator("#screen").press(key); return n; }
  // A key, then the wait for the next window as waitFor takes it.
  async keyTo(key, where) { const n = await this.key(key); return this.waitFor({ ...where, after: n }); }
  async type(text) { await this.page.locator("#screen").pressSequentially(text); }
  // A click at the centre of a text cell, as the student would click it.
  async clickCell(row, col) {
    const box = await this.page.locator("#screen").boundingBox();
    await this.page.mouse.click(box.x + (col * 8 + 4) * box.width / 640,
                                box.y + (row * 8 + 4) * box.height / 350);
  }
  // A click on the lowest place where the text stands (a button's label lies below the texts
  // that speak of it).
  async clickText(text) {
    const lines = await this.dump();
    const row = lines.findLastIndex((line) => line.includes(text));
    assert.ok(row >= 0, "no \"" + text + "\" on the screen");
    await this.clickCell(row, lines[row].indexOf(text) + Math.floor(text.length / 2));
  }
  // A click on a text, then the wait for the next window as waitFor takes it.
  async clickTo(text, where) {
    const n = await this.waits();
    await this.clickText(text);
    return this.waitFor({ ...where, after: n });
  }
  async shot(name) { await this.page.screenshot({ path: path.join(artifacts, name + ".png") }); }
}

// The three resistors and the source of a series circuit, read off the schematic.
function seriesCircuit(lines) {
  const text = lines.join("\n");
  const ohms = [...text.matchAll(/(\d+)Ω/g)].map((m) => Number(m[1]));
  const volts = Number(text.match(/(\d+)V/)[1]);
  return { R: ohms.slice(0, 3), E: volts };
}

const server = await serveFolder(site, { "/course-page.html": coursePage });
const base = addressOf(server);
const args = ["--disable-gpu", "--disable-background-networking", "--disable-component-update",
              "--disable-sync", "--no-first-run", "--disable-quic"];
const browser = await chromium.launch({ executablePath: chromiumPath(), args });

// A new page of the site at `address` (after the site's own), the Run that works it and the
// errors the page raises.
async function open(address) {
  const page = await browser.newPage({ viewport: { width: 1280, height: 960 } });
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  await page.goto(base + address);
  return { page, run: new Run(page), errors };
}

// Exercise 1 of dcsolve on its answer card, past the instruction card.
async function openSeriesCard() {
  const opened = await open("?program=dcsolve&exercise=1&ticks=4&clock=10:00:00&quiet=1");
  await opened.run.waitFor({ window: "start" });
  await opened.run.keyTo("Enter", { window: "3 RES CARD" });
  return opened;
}

try {
  await check("dcsolve exercise 1: answers typed on the canvas are graded, the record is shown", async () => {
    const { page, run, errors } = await open("?program=dcsolve&exercise=1&ticks=4&clock=10:00:00&quiet=1");
    await run.waitFor({ window: "start" });
    await run.shot("dcsolve-instruction-card");
    await run.keyTo("Enter", { window: "3 RES CARD" });
    const { R, E } = seriesCircuit(await run.dump());
    assert.deepEqual(R, [470, 1000, 2200]);
    assert.equal(E, 71);
    const Rt = R[0] + R[1] + R[2];
    const It = E / Rt;
    const answers = [Rt, It * 1000, It * 1000, It * 1000, It * 1000,
                     It * R[0], It * R[1], It * R[2], It * It * R[0], It * It * R[1], It * It * R[2], It * E];
    // The last answer is typed 10 % off: it is graded wrong.
    answers[11] *= 1.1;
    for (const answer of answers) {
      await run.type(answer.toPrecision(6).slice(0, 9));
      await run.key("Enter");
    }
    await run.shot("dcsolve-answers-typed");
    const graded = await run.clickTo("READY", { not: "3 RES CARD", timeout: 60000 });
    const screen = graded.textDump;
    assert.match(screen, /GRADE/);
    await run.shot("dcsolve-graded");
    await run.key("Enter");
    await page.waitForFunction(() => !globalThis.courseware.running, null, { timeout: 30000 });
    const record = (await run.state()).record;
    assert.equal(record[0], "SERIES CIRCUITS ONE    ");
    assert.match(record[1], /^ELAPSED TIME = \d\d:\d\d:\d\d$/);
    assert.equal(record[2], "91.6");  // 11 of 12 right
    assert.equal(record[3], "printout");
    assert.match(await page.locator("#record").textContent(), /SERIES CIRCUITS ONE/);
    const kept = await page.evaluate(() => JSON.parse(localStorage.getItem("courseware.results")));
    assert.equal(kept.length, 1);
    assert.equal(kept[0].result, "91.6");
    assert.deepEqual(errors, []);
    await page.close();
  });

  await check("ESC offers the options; CONTINUE returns to the card, QUIT records 333.0", async () => {
    const { page, run } = await openSeriesCard();
    await run.type("3670");
    const options = await run.keyTo("Escape", { window: "yes or no" });
    assert.match(options.textDump, /CONTINUE/);
    await run.shot("esc-options");
    const back = await run.clickTo("CONTINUE", { window: "3 RES CARD" });
    assert.match(back.textDump, /3670/);
    await run.keyTo("Escape", { window: "yes or no" });
    await run.clickText("QUIT");
    await page.waitForFunction(() => !globalThis.courseware.running, null, { timeout: 30000 });
    const record = (await run.state()).record;
    assert.deepEqual(record, ["SERIES CIRCUITS ONE    ", "ELAPSED TIME = ", "333.0", "printout"]);
    assert.match(await page.locator("#history").textContent(), /quit/);
    await page.close();
  });

  await check("the calculator opens from the ESC options, calculates, and OFF brings the card back", async () => {
    const { page, run } = await openSeriesCard();
    await run.type("3670");
    const typed = await run.state();
    await run.keyTo("Escape", { window: "yes or no" });
    await run.clickTo("CALCULATOR", { window: "CALC BUTTONS" });
    await run.type("12*3=");
    const shown = await run.state();
    assert.match(shown.textDump, /\b36\b/);
    await run.shot("calculator");
    const n = shown.waits;
    await run.clickText("OFF");
    const back = await run.waitFor({ window: "3 RES CARD", after: n });
    assert.match(back.textDump, /3670/);
    // The card and the typed answer are as they were before the options and the calculator.
    assert.equal(back.textDump, typed.textDump);
    await page.close();
  });

  await check("Stop ends the run as QUIT does; a course page that embeds the site gets the result", async () => {
    const { page } = await open("course-page.html");
    const frame = page.frameLocator("#courseware");
    const inner = page.frames().find((f) => f !== page.mainFrame());
    await inner.waitForFunction(() => globalThis.courseware && globalThis.courseware.windowName === "start",
                                null, { timeout: 30000 });
    await frame.locator("#stop").click();
    await page.waitForFunction(() => window.results.length === 1, null, { timeout: 30000 });
    const [message] = await page.evaluate(() => window.results);
    assert.equal(message.type, "courseware-result");
    assert.equal(message.program, "dcsolve");
    assert.equal(message.exercise, 2);
    assert.equal(message.name, "SERIES CIRCUITS TWO");
    assert.equal(message.quit, true);
    assert.deepEqual(message.record, ["SERIES CIRCUITS TWO    ", "ELAPSED TIME = ", "333.0", "printout"]);
    await page.close();
  });

  await check("dcdrill's Ohm's law drill: an item answered on the canvas is judged and scored", async () => {
    const { page, run } = await open("?program=dcdrill&exercise=1&ticks=4&clock=10:00:00&quiet=1");
    await run.waitFor({ window: "start" });
    const item = await run.keyTo("Enter", { not: "start" });
    // The first circuit of this tick count: 0.06803 A is asked for.
    assert.match(item.textDump, /VOLTS/);
    await run.type("0.06803");
    // The judging and the score card are drawn in the large fonts, which the text dump does not
    // hold; the score card's CONTINUE is there, and leads to the second circuit.
    const judged = await run.keyTo("Enter", { window: "go ahead" });
    assert.match(judged.textDump, /CONTINUE/);
    await run.shot("dcdrill-judged");
    const second = await run.clickTo("CONTINUE", { not: "go ahead" });
    assert.match(second.textDump, /VOLTS/);
    await page.close();
  });

  await check("the one module runs the program named first, refuses other names, has no files", async () => {
    const { page } = await open("");
    const runs = await page.evaluate(async () => {
      const { takeInstance } = await import("./program_module.js");
      const runOnce = async (args) => {
        const output = [];
        const errors = [];
        const { module, hooks } = await takeInstance();
        hooks.print = (line) => output.push(line);
        hooks.printErr = (line) => errors.push(line);
        return { code: module.callMain(args), output, errors };
      };
      return [await runOnce(["dcsolve", "--version"]), await runOnce(["dcdrill", "--version"]),
              await runOnce(["course", "0,0,0,1"]), await runOnce([]),
              await runOnce(["dcsolve", "--trace=run.jsonl", "0,0,0,1"])];
    });
    const [dcsolve, dcdrill, other, none, trace] = runs;
    assert.equal(dcsolve.code, 0);
    assert.match(dcsolve.output.join("\n"), /^dcsolve \d/);
    assert.match(dcdrill.output.join("\n"), /^dcdrill \d/);
    assert.equal(other.code, 2);
    assert.match(other.errors.join("\n"), /no program "course"/);
    assert.equal(none.code, 2);
    // The browser's module has no file system: a file asked for is refused, not taken as written.
    assert.equal(trace.code, 2);
    assert.match(trace.errors.join("\n"), /cannot write the trace file run\.jsonl: No such file or directory/);
    await page.close();
  });

  await check("every exercise of the list starts, shows its instruction card and its first window", async () => {
    const { page, run, errors } = await open("?ticks=4&clock=10:00:00&quiet=1");
    const buttons = await page.locator("#exercises button").all();
    assert.equal(buttons.length, 19);
    for (const button of buttons) {
      const label = await button.textContent();
      const program = await button.getAttribute("data-program");
      const exercise = await button.getAttribute("data-exercise");
      await button.click();
      const card = await run.waitFor({ window: "start" });
      assert.equal(card.program, program);
      assert.equal(String(card.exercise), exercise);
      assert.match(card.textDump, /READY/, label);
      const first = await run.keyTo("Enter", { not: "start" });
      await run.shot(`first-window-${program}-${exercise}`);
      assert.ok(first.windowName, label);
      await page.locator("#stop").click();
      await page.waitForFunction(() => !globalThis.courseware.running, null, { timeout: 30000 });
      assert.equal((await run.state()).record[2], "333.0", label);
    }
    assert.deepEqual(errors, []);
    await page.close();
  });
} finally {
  await browser.close();
  server.close();
}

finish();
