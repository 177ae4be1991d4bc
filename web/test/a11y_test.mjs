// The browser build worked as a student who cannot see the screen works it: every blank and
// button is found by its role and accessible name, every answer is computed from what the
// screen's description says (never from the canvas or the text dump), buttons are pressed from
// the keyboard, and the outcome is read from the polite live region. An axe-core audit of the
// page at each kind of screen finds nothing serious or critical.
//   node a11y_test.mjs SITE_FOLDER ARTIFACTS_FOLDER
import { chromium } from "playwright-core";
import assert from "node:assert/strict";
import fs from "node:fs";
import { createRequire } from "node:module";
import path from "node:path";
import { addressOf, check, chromiumPath, finish, serveFolder } from "./harness.mjs";

const site = path.resolve(process.argv[2] || "build-web/site");
const artifacts = path.resolve(process.argv[3] || "build-web/test-artifacts");
fs.mkdirSync(artifacts, { recursive: true });
const axeSource = fs.readFileSync(createRequire(import.meta.url).resolve("axe-core/axe.min.js"), "utf8");





const server = await serveFolder(site);
const base = addressOf(server);
const browser = await chromium.launch({
  executablePath: chromiumPath(),
  args: ["--disable-gpu", "--disable-background-networking", "--disable-component-update",
         "--disable-sync", "--no-first-run", "--disable-quic"],
});
// The page keeps its own Content-Security-Policy: the mirror works under it, and the audit's
// script is handed to the page through the test's own channel, not as a script of the page.
const context = await browser.newContext({ viewport: { width: 1280, height: 960 } });
// Every text the polite live region is given, in order, as a screen reader is told of it.
await context.addInitScript(function announcementsKept() {
  globalThis.announcementsHeard = [];
  document.addEventListener("DOMContentLoaded", () => {
    const live = document.getElementById("screen-announcements");
    if (!live) return;
    new MutationObserver(() => globalThis.announcementsHeard.push(live.textContent))
      .observe(live, { childList: true, characterData: true, subtree: true });
  });
});

// What a screen-reader user works with: the roles and names, the description's texts, the live
// region.
class Student {
  constructor(page) { this.page = page; }
  button(name) { return this.page.getByRole("button", { name, exact: true }); }
  textbox(name) { return this.page.getByRole("textbox", { name, exact: true }); }
  async press(name) { await this.button(name).press("Enter"); }
  // The description's texts, one a line, as the screen reader reads them.
  async reads() {
    return this.page.evaluate(() => [...document.querySelectorAll(
      "#screen-description-content h3, #screen-description-content p")].map((e) => e.textContent).join("\n"));
  }
  async picture(pattern) {
    await this.page.waitForFunction((source) => [...document.querySelectorAll("#screen-description-content p")]
      .some((p) => new RegExp(source).test(p.textContent)), pattern.source, { timeout: 30000 });
    return (await this.reads()).match(pattern);
  }
  // The first thing the live region says, after what an earlier call heard, that matches: each
  // announcement is kept as it comes (announcementsKept), so that one said and soon replaced by
  // the next is heard too.
  async heard(pattern, timeout = 60000) {
    const from = this.heardUpTo || 0;
    let found;
    try {
      found = await (await this.page.waitForFunction(([source, from]) => {
        const at = globalThis.announcementsHeard.findIndex((text, i) => i >= from && new RegExp(source).test(text));
        return at >= 0 && { at, text: globalThis.announcementsHeard[at] };
      }, [pattern.source, from], { timeout })).jsonValue();
    } catch (error) {
      const said = await this.page.evaluate(() => globalThis.announcementsHeard.slice(-8));
      throw new Error(`${pattern} not heard; the last announcements: ${JSON.stringify(said)}`, { cause: error });
    }
    this.heardUpTo = found.at + 1;
    return found.text;
  }

  async fill(name, value) {
    await this.textbox(name).fill(value);
    // The blank holds what was typed once the program has taken every key.
    await this.page.waitForFunction(([name, value]) => [...document.querySelectorAll("#screen-description-content label")]
      .some((l) => l.textContent === name && l.control && l.control.value === value), [name, value], { timeout: 30000 });
  }
  async ended() {
    await this.page.waitForFunction(() => !globalThis.courseware.running, null, { timeout: 30000 });
    return this.page.evaluate(() => globalThis.courseware.record);
  }
  async audit(where) {
    await this.page.evaluate(axeSource);
    const found = await this.page.evaluate(async () => {
      const r = await globalThis.axe.run(document, { resultTypes: ["violations"] });
      return { passes: r.passes.length, violations: r.violations.map((v) => (
        { id: v.id, impact: v.impact, nodes: v.nodes.length, help: v.help })) };
    });
    console.log(`     axe at ${where}: ${found.passes} rules passed, ${found.violations.length} violated`);
    for (const v of found.violations) console.log(`       ${v.impact} ${v.id} (${v.nodes}): ${v.help}`);
    const serious = found.violations.filter((v) => v.impact === "serious" || v.impact === "critical");
    assert.deepEqual(serious, [], "serious or critical violations at " + where);
  }
  async shot(name) { await this.page.screenshot({ path: path.join(artifacts, name + ".png") }); }
}

async function open(address) {
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  page.on("console", (message) => { if (/Content Security Policy/.test(message.text())) errors.push(message.text()); });
  await page.goto(base + address);
  return { page, student: new Student(page), errors };
}

const fixed = "&ticks=4&clock=10:00:00&quiet=1";
const precise = (x) => x.toPrecision(6).slice(0, 9);

try {
  await check("dcsolve 1 worked by role and name: the circuit from its words, the grade heard", async () => {
    const { page, student, errors } = await open("?program=dcsolve&exercise=1" + fixed);
    await student.audit("the instruction card");
    await student.press("READY");
    const [, E, R1, R2, R3] = (await student.picture(
      /Three resistors in series across a source of (\d+) volts: R1 (\d+) ohms, R2 (\d+) ohms, R3 (\d+) ohms/)).map(Number);
    assert.equal(await page.locator("#screen").getAttribute("role"), "img");
    assert.match(await page.locator("#screen").getAttribute("aria-label"), /Three resistors in series/);
    await student.audit("an answer card");
    const Rt = R1 + R2 + R3;
    const It = E / Rt;
    const R = [R1, R2, R3];
    const answers = { "R T, ohms": Rt, "I T, milliamperes": It * 1000, "P T, watts": It * E };
    R.forEach((r, k) => {
      answers[`I R ${k + 1}, milliamperes`] = It * 1000;
      answers[`E R ${k + 1}, volts`] = It * r;
      answers[`P R ${k + 1}, watts`] = It * It * r;
    });
    for (const [name, value] of Object.entries(answers)) await student.fill(name, precise(value));
    await student.press("READY");
    const heard = await student.heard(/GRADE = /);
    assert.match(heard, /GRADE = 100\.0/);
    assert.match(heard, /R T, ohms: RIGHT !/);
    assert.match(heard, /P T, watts: RIGHT !/);
    await student.audit("a graded card");
    await student.shot("a11y-dcsolve-graded");
    await student.press("READY");
    assert.equal((await student.ended())[2], "100.0");
    assert.deepEqual(errors, []);
    await page.close();
  });

  await check("dcsolve 11 (series RLC) worked from the schematic's words", async () => {
    const { page, student } = await open("?program=dcsolve&exercise=11" + fixed);
    await student.press("READY");
    const m = await student.picture(
      /source of (\d+) volts at (\d+) hertz: R (\d+) ohms, C ([\d.]+) (micro|nano)farads, L ([\d.]+) millihenries/);
    const [E, f, R] = [Number(m[1]), Number(m[2]), Number(m[3])];
    const C = Number(m[4]) * (m[5] === "micro" ? 1e-6 : 1e-9);
    const L = Number(m[6]) * 1e-3;
    const XC = 1 / (2 * Math.PI * f * C);
    const XL = 2 * Math.PI * f * L;
    const Z = Math.hypot(R, XL - XC);
    const It = E / Z;
    const answers = {
      "X C, ohms": XC, "X L, ohms": XL, "Z, ohms": Z,
      "theta, degrees": Math.abs(Math.atan((XL - XC) / R)) * 180 / Math.PI,
      "I T, milliamperes": It * 1000, "I R, milliamperes": It * 1000, "I C, milliamperes": It * 1000,
      "I L, milliamperes": It * 1000, "E R, volts": It * R, "E C, volts": It * XC, "E L, volts": It * XL,
      "P A, volt-amperes": It * E, "P T, watts": It * It * R,
    };
    for (const [name, value] of Object.entries(answers)) await student.fill(name, precise(value));
    await student.press("READY");
    assert.match(await student.heard(/GRADE = /), /GRADE = 100\.0/);
    await student.press("READY");
    assert.equal((await student.ended())[2], "100.0");
    await page.close();
  });

  await check("the calculator: keys pressed by name, its lines heard, OFF back in the card", async () => {
    const { page, student } = await open("?program=dcsolve&exercise=1" + fixed);
    await student.press("READY");
    await student.fill("R T, ohms", "3670");
    await student.press("CALCULATOR");
    await student.button("OFF").waitFor();
    // Its keys and lines are one group, called by its name.
    await page.getByRole("group", { name: "CALCULATOR", exact: true }).getByRole("button", { name: "times" }).waitFor();
    // Each key's line heard before the next key, as a student listens (the operator key changes
    // no line, so nothing is said for it). The signs are called by words: "*" is "times".
    for (const [key, line] of [["1", /decimal: 1\b/], ["2", /decimal: 12\b/], ["times", null], ["3", /decimal: 3\b/]]) {
      await student.press(key);
      if (line) await student.heard(line);
    }
    await student.press("equals");
    const heard = await student.heard(/decimal: 36\b/);
    assert.match(heard, /decimal: 36/);
    await student.audit("the calculator");
    await student.press("OFF");
    await student.textbox("R T, ohms").waitFor();
    assert.equal(await student.textbox("R T, ohms").inputValue(), "3670");
    await page.close();
  });

  await check("Ohm's law drill: three items answered from the circuit's words, the score heard", async () => {
    const { page, student } = await open("?program=dcdrill&exercise=1" + fixed);
    await student.press("READY");
    for (let item = 1; item <= 3; item++) {
      const m = await student.picture(/(?:E is (\d+) volts, )?(?:R is (\d+) ohms)?(?:, )?(?:I is (\d+) amperes)?\. Find (E|I|R)/);
      const [E, R, I] = [Number(m[1]), Number(m[2]), Number(m[3])];
      const asked = { E: ["volts", I * R], I: ["amps", E / R], R: ["ohms", E / I] }[m[4]];
      if (item === 1) await student.audit("a drill item");
      await student.fill(asked[0], precise(asked[1]));
      await student.textbox(asked[0]).press("Enter");
      const heard = await student.heard(/SCORE/);
      assert.match(heard, /RIGHT ! !/);
      assert.match(heard, new RegExp(`RIGHT ${item}, WRONG 0, SCORE 100 %`));
      await student.press("CONTINUE");
      await student.button("CONTINUE").waitFor({ state: "detached" });
    }
    await page.close();
  });

  await check("series troubleshooting: HELP and a card, then the fault found from the readings", async () => {
    const { page, student } = await open("?program=dcdrill&exercise=3" + fixed);
    await student.press("READY");
    const [, E] = (await student.picture(/Four resistors in series across a source of (\d+) volts/)).map(Number);
    const text = await student.reads();
    // Each reading is said with its name and unit: "I R 1, amperes: 0.211".
    const reading = (name) => Number(text.match(new RegExp(name + ": ([\\d.]+)"))[1]);
    const I = [1, 2, 3, 4].map((k) => reading(`I R ${k}, amperes`));
    const V = [1, 2, 3, 4].map((k) => reading(`E R ${k}, volts`));
    let fault;
    if (I.every((i) => i === 0)) fault = 5 + V.indexOf(Math.max(...V));
    else if (V.some((v) => v === 0)) fault = 1 + V.indexOf(0);
    else fault = V.reduce((a, b) => a + b) < E * 0.97 ? 9 : 10;
    await student.press("HELP");
    await student.press("FIND SHORTS");
    await student.picture(/SHORT/);
    await student.press("PRESS ENTER");
    await student.press("FINISHED");
    await student.textbox("the number of the fault").waitFor();
    await student.fill("the number of the fault", String(fault));
    await student.press("READY");
    assert.match(await student.heard(/CORRECT !|WRONG/), /CORRECT !/);
    await page.close();
  });

  await check("the fuse exercise: the blown fuse found from the ammeter's reading", async () => {
    const { page, student } = await open("?program=dcdrill&exercise=4" + fixed);
    await student.press("READY");
    const m = (await student.picture(
      /source of (\d+) volts: R1 (\d+) ohms, R2 (\d+) ohms, R3 (\d+) ohms\..* reads ([\d.]+) amperes/)).map(Number);
    const [E, R1, R2, R3, reads] = m.slice(1);
    const [i1, i2, i3] = [E / R1, E / R2, E / R3];
    const outcomes = { F1: 0, F2: i2 + i3, F3: i1, F4: i1 + i3, F5: i1 + i2, NONE: i1 + i2 + i3 };
    const [choice] = Object.entries(outcomes).sort((a, b) => Math.abs(a[1] - reads) - Math.abs(b[1] - reads))[0];
    await student.press(choice);
    assert.match(await student.heard(/CORRECT !|WRONG/), /CORRECT !/);
    await page.close();
  });

  await check("the exercise list passes the audit, and the large-text view wraps at 200 % zoom", async () => {
    const { page, student } = await open("");
    await student.audit("the exercise list");
    await page.close();
    const zoomed = await context.newPage();
    // 200 % zoom of a 1280-pixel window: the page laid out 640 CSS pixels wide at twice the scale.
    await zoomed.setViewportSize({ width: 640, height: 480 });
    await zoomed.goto(base + "?program=dcsolve&exercise=1" + fixed);
    const s = new Student(zoomed);
    await s.press("READY");
    await s.textbox("R T, ohms").waitFor();
    await s.press("Show the screen as large text");
    await s.shot("a11y-large-text-200");
    const overflow = await zoomed.evaluate(() => document.documentElement.scrollWidth - document.documentElement.clientWidth);
    assert.ok(overflow <= 0, "the page scrolls sideways by " + overflow + " pixels");
    await zoomed.close();
  });
} finally {
  await browser.close();
  server.close();
}

finish();
