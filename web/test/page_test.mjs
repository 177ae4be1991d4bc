// The page as students use it, in a real Chromium: switching exercises, the end panel, the
// picture's size from a phone to a wall display, a touch run typed through the on-screen
// keyboard's input, whose results these are, and the site working offline.
//   node page_test.mjs SITE_FOLDER ARTIFACTS_FOLDER
import { chromium } from "playwright-core";
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { addressOf, check, chromiumPath, finish, serveFolder } from "./harness.mjs";

const site = path.resolve(process.argv[2] || "build-web/site");
const artifacts = path.resolve(process.argv[3] || "build-web/test-artifacts");
fs.mkdirSync(artifacts, { recursive: true });
const exercise1 = "?program=dcsolve&exercise=1&ticks=4&clock=10:00:00&quiet=1";
// The first line of the desktop course menu's results.csv.
const desktopCsvHeader = "date_time,student,program,exercise,exercise_name,elapsed_time,result";

// Each server is an origin of its own, so the offline check's service worker stays with its server.
const baseOf = addressOf;



const state = (page) => page.evaluate(() => {
  const { start, stop, setLearnerName, ...rest } = window.courseware;
  return rest;
});
// Waits until the program waits in the named window (or any other than `not`) after `after` waits.
function waitFor(page, { window, not, after = 0 }) {
  return page.waitForFunction(([window, not, after]) => {
    const s = globalThis.courseware;
    return s.waits > after && (window ? s.windowName === window : s.windowName !== not);
  }, [window, not, after], { timeout: 30000 });
}
const ended = (page) => page.waitForFunction(() => !globalThis.courseware.running, null, { timeout: 30000 });
async function keyTo(page, key, where) {
  const { waits } = await state(page);
  await page.locator("#screen").press(key);
  await waitFor(page, { ...where, after: waits });
}
// The page point at the centre of the screen's pixel (x, y), or of the lowest text cell that
// holds `text`.
async function screenPoint(page, x, y) {
  const box = await page.locator("#screen").boundingBox();
  return { x: box.x + (x + 0.5) * box.width / 640, y: box.y + (y + 0.5) * box.height / 350 };
}
async function textPoint(page, text) {
  const lines = (await state(page)).textDump.split("\n");
  const row = lines.findLastIndex((line) => line.includes(text));
  assert.ok(row >= 0, `no "${text}" on the screen`);
  const col = lines[row].indexOf(text) + Math.floor(text.length / 2);
  return screenPoint(page, col * 8 + 4, row * 8 + 4);
}
async function storedResults(page) {
  return page.evaluate(() => JSON.parse(localStorage.getItem("courseware.results") || "[]"));
}

const server = await serveFolder(site);
const base = baseOf(server);
const browser = await chromium.launch({ executablePath: chromiumPath(), args: [
  "--disable-gpu", "--disable-background-networking", "--disable-component-update",
  "--disable-sync", "--no-first-run", "--disable-quic"] });

async function open(address, options = {}) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 }, ...options });
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  await page.goto(base + address);
  return { context, page, errors };
}

try {
  await check("choosing another exercise while one runs asks; No goes on, Yes ends it as quit and starts the other", async () => {
    const { context, page, errors } = await open(exercise1);
    await waitFor(page, { window: "start" });
    await keyTo(page, "Enter", { window: "3 RES CARD" });
    const other = page.locator('#exercises button[data-program="dcdrill"][data-exercise="1"]');
    await other.click();
    await page.locator("#ask").waitFor({ state: "visible" });
    assert.match(await page.locator("#ask-text").textContent(), /Series circuits one.*Ohm's law drill/);
    await page.locator("#ask-no").click();
    const kept = await state(page);
    assert.equal(kept.running, true);
    assert.equal(kept.windowName, "3 RES CARD");
    assert.equal(await page.locator('#exercises button[aria-current="true"]').textContent(), "Series circuits one");

    await other.click();
    await page.locator("#ask-yes").click();
    await page.waitForFunction(() => globalThis.courseware.program === "dcdrill" &&
                               globalThis.courseware.windowName === "start", null, { timeout: 30000 });
    assert.equal(await page.locator('#exercises button[aria-current="true"]').textContent(), "Ohm's law drill");
    assert.equal(await page.locator("#end-panel").isVisible(), false);
    const stored = await storedResults(page);
    assert.equal(stored.length, 1);
    assert.equal(stored[0].name, "SERIES CIRCUITS ONE");
    assert.equal(stored[0].quit, true);
    assert.deepEqual(errors, []);
    await context.close();
  });

  await check("after QUIT the end panel says so in words, Stop is off, and Run it again starts the exercise anew", async () => {
    const { context, page } = await open(exercise1);
    await waitFor(page, { window: "start" });
    assert.equal(await page.locator("#stop").isEnabled(), true);
    await keyTo(page, "Enter", { window: "3 RES CARD" });
    await keyTo(page, "Escape", { window: "yes or no" });
    const quit = await textPoint(page, "QUIT");
    await page.mouse.click(quit.x, quit.y);
    await ended(page);
    await page.locator("#end-panel").waitFor({ state: "visible" });
    assert.equal(await page.locator("#end-title").textContent(), "Series circuits one");
    assert.equal(await page.locator("#end-result").textContent(), "You quit the exercise");
    assert.doesNotMatch(await page.locator("#end-panel").textContent(), /333/);
    assert.equal(await page.locator("#stop").isEnabled(), false);
    await page.screenshot({ path: path.join(artifacts, "page-end-panel-quit.png") });
    await page.locator("#end-again").click();
    await waitFor(page, { window: "start" });
    assert.equal(await page.locator("#end-panel").isVisible(), false);
    assert.equal((await state(page)).exercise, 1);
    await context.close();
  });

  // At each size the picture fills its stage's width or height, whichever runs out first, with
  // the 4:3 shape; at phone and tablet width the list is a menu and the picture takes the width.
  const sizes = [
    { name: "phone", width: 390, height: 844, menu: true },
    { name: "phone-landscape", width: 844, height: 390, menu: true },
    { name: "laptop", width: 1280, height: 800, menu: false },
    { name: "wall", width: 2560, height: 1440, menu: false },
  ];
  for (const size of sizes) {
    await check(`at ${size.width} x ${size.height} the picture is the largest 4:3 that fits, tap targets are 44 x 44`, async () => {
      const { context, page } = await open(exercise1, { viewport: { width: size.width, height: size.height },
                                                        hasTouch: size.menu });
      await waitFor(page, { window: "start" });
      const picture = await page.locator("#screen").boundingBox();
      const stage = await page.locator("#stage").boundingBox();
      assert.ok(Math.abs(picture.width / picture.height - 4 / 3) < 0.01, JSON.stringify(picture));
      assert.ok(picture.width <= stage.width + 0.5 && picture.height <= stage.height + 0.5);
      const fills = Math.max(picture.width / stage.width, picture.height / stage.height);
      assert.ok(fills > 0.99, `the picture fills ${fills} of its stage`);
      if (size.name === "phone") assert.ok(picture.width >= size.width - 1, "the picture takes the phone's width");
      if (size.name === "phone-landscape") assert.ok(picture.height >= size.height - 1, "the picture takes the height");
      assert.equal(await page.locator("#menu").isVisible(), size.menu);
      assert.equal(await page.locator("#exercises").isVisible(), !size.menu);
      if (size.menu) {
        await page.locator("#menu").click();
        assert.equal(await page.locator("#exercises").isVisible(), true);
      }
      const small = await page.evaluate(() => [...document.querySelectorAll(
        "button, select, input:not([type=checkbox]):not(#touch-entry), label:has(input[type=checkbox])")]
        .filter((e) => e.checkVisibility())
        .map((e) => [e.id || e.textContent.trim(), e.getBoundingClientRect()])
        .filter(([, box]) => box.width < 44 || box.height < 44)
        .map(([what, box]) => `${what} ${box.width}x${box.height}`));
      assert.deepEqual(small, []);
      await page.screenshot({ path: path.join(artifacts, `page-${size.name}.png`) });
      await context.close();
    });
  }

  await check("Full screen shows the picture at its largest over the whole screen, the button leaves again", async () => {
    const { context, page } = await open(exercise1);
    await waitFor(page, { window: "start" });
    const before = await page.locator("#screen").boundingBox();
    await page.locator("#full-screen").click();
    await page.waitForFunction(() => document.fullscreenElement?.id === "run");
    await page.waitForFunction(() => {
      const picture = document.getElementById("screen").getBoundingClientRect();
      const stage = document.getElementById("stage").getBoundingClientRect();
      return stage.width === innerWidth &&
             Math.max(picture.width / stage.width, picture.height / stage.height) > 0.99;
    });
    assert.ok((await page.locator("#screen").boundingBox()).width > before.width);
    assert.equal(await page.locator("#full-screen").textContent(), "Leave full screen");
    await page.locator("#full-screen").click();
    await page.waitForFunction(() => document.fullscreenElement === null);
    // The label follows the browser's fullscreenchange event, which may come a moment later.
    await page.waitForFunction(() => document.getElementById("full-screen").textContent === "Full screen");
    await context.close();
  });

  await check("a touch run at phone size: taps raise the number keyboard's input, answers typed there are graded", async () => {
    const { context, page, errors } = await open(exercise1 + "&learner=Ann%20Lee", {
      viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true, deviceScaleFactor: 2 });
    await waitFor(page, { window: "start" });
    let { waits } = await state(page);
    const ready = await textPoint(page, "READY");
    await page.touchscreen.tap(ready.x, ready.y);
    await waitFor(page, { window: "3 RES CARD", after: waits });
    const card = await state(page);
    const text = card.textDump;
    const R = [...text.matchAll(/(\d+)Ω/g)].map((m) => Number(m[1])).slice(0, 3);
    const E = Number(text.match(/(\d+)V/)[1]);
    const Rt = R[0] + R[1] + R[2];
    const I = E / Rt;
    const answers = [Rt, I * 1000, I * 1000, I * 1000, I * 1000, I * R[0], I * R[1], I * R[2],
                     I * I * R[0], I * I * R[1], I * I * R[2], I * E].map((a) => a.toPrecision(6).slice(0, 9));
    assert.equal(card.fields.places.length, answers.length);
    assert.ok(card.fields.places.every((p) => p.numeric));

    const blank = card.fields.places[0];
    const point = await screenPoint(page, (blank.x1 + blank.x2) / 2, (blank.y1 + blank.y2) / 2);
    await page.touchscreen.tap(point.x, point.y);
    assert.deepEqual(await page.evaluate(() => [document.activeElement.id, document.activeElement.inputMode]),
                     ["touch-entry", "decimal"]);
    // A slip put right with the keyboard's backspace.
    await page.keyboard.insertText("99");
    await page.keyboard.press("Backspace");
    await page.keyboard.press("Backspace");
    for (const [i, answer] of answers.entries()) {
      await page.keyboard.insertText(answer);
      await page.waitForFunction(([i, answer]) => {
        const f = globalThis.courseware.fields;
        return f.focus === i && f.text === answer;
      }, [i, answer], { timeout: 10000 });
      if (i === 0) await page.screenshot({ path: path.join(artifacts, "page-touch-typing.png") });
      await page.keyboard.press("Enter");
    }
    await page.waitForFunction(() => globalThis.courseware.fields.focus !== 11);
    ({ waits } = await state(page));
    const done = await textPoint(page, "READY");
    await page.touchscreen.tap(done.x, done.y);
    await waitFor(page, { not: "3 RES CARD", after: waits });
    const last = await textPoint(page, "READY");
    await page.touchscreen.tap(last.x, last.y);
    await ended(page);
    const { record } = await state(page);
    assert.equal(Number(record[2]), 100);
    assert.equal(await page.locator("#end-result").textContent(), `Grade: ${record[2]} %`);
    assert.match(await page.locator("#end-time").textContent(), /^Time taken: (\d+ min )?\d+ s$/);
    assert.equal(await page.locator("#end-student").textContent(), "Student: Ann Lee");
    await page.screenshot({ path: path.join(artifacts, "page-phone-end-panel.png") });
    const [stored] = await storedResults(page);
    assert.equal(stored.student, "Ann Lee");
    assert.deepEqual(errors, []);
    await context.close();
  });

  await check("results: the name is remembered and stored, the table filters by student, clearing asks, CSV has the desktop's columns", async () => {
    const { context, page } = await open("?quiet=1");
    // Two students' results as an earlier page stored them, and one entry that is not a result.
    await page.evaluate(() => localStorage.setItem("courseware.results", JSON.stringify([
      { when: "2026-12-20T09:00:00.000Z", student: "Ann", program: "dcsolve", exercise: 1,
        name: "SERIES CIRCUITS ONE", elapsedTime: "00:04:12", result: "91.6", quit: false },
      { when: "2026-12-20T10:00:00.000Z", student: "=Bob, jr", program: "dcdrill", exercise: 3,
        name: "SERIES TROUBLESHOOTING", elapsedTime: "", result: "333.0", quit: true },
      { when: "garbage", program: 7 }])));
    await page.evaluate(() => {
      window.names = [];
      window.addEventListener("courseware:learner-name", (event) => window.names.push(event.detail.name));
    });
    await page.locator("#student-name").fill("Cy");
    // An LMS's name fills the field without the event that tells of the student's change.
    await page.evaluate(() => window.courseware.setLearnerName("  Dee\n"));
    assert.equal(await page.locator("#student-name").inputValue(), "Dee");
    assert.deepEqual(await page.evaluate(() => window.names), ["Cy"]);
    await page.locator("#student-name").fill("Cy");
    await page.reload();
    assert.equal(await page.locator("#student-name").inputValue(), "Cy");
    assert.equal(await page.locator("#history tbody tr").count(), 2);

    await page.locator("#history-student").selectOption("Ann");
    assert.equal(await page.locator("#history tbody tr").count(), 1);
    const [download] = await Promise.all([page.waitForEvent("download"),
                                          page.locator("#download-history").click()]);
    assert.equal(download.suggestedFilename(), "results.csv");
    const csv = fs.readFileSync(await download.path(), "utf8").split("\n");
    assert.equal(csv[0], desktopCsvHeader);
    assert.match(csv[1], /^2026-12-20 \d\d:00:00,Ann,dcsolve,1,SERIES CIRCUITS ONE,00:04:12,91\.6$/);
    assert.deepEqual(csv.slice(2), [""]);

    await page.locator("#history-student").selectOption("");
    const [all] = await Promise.all([page.waitForEvent("download"), page.locator("#download-history").click()]);
    const bob = fs.readFileSync(await all.path(), "utf8").split("\n")[2];
    assert.match(bob, /,"'=Bob, jr",dcdrill,3,SERIES TROUBLESHOOTING,,quit$/);

    // Clearing one student's results asks first; No keeps them, Yes clears only hers.
    await page.locator("#history-student").selectOption("Ann");
    await page.locator("#clear-history").click();
    assert.match(await page.locator("#ask-text").textContent(), /^Clear the one result of Ann kept/);
    await page.locator("#ask-no").click();
    assert.equal((await storedResults(page)).length, 3);
    await page.locator("#clear-history").click();
    await page.locator("#ask-yes").click();
    await page.waitForFunction(() => document.querySelectorAll("#history tbody tr").length === 1);
    const left = await storedResults(page);
    assert.deepEqual(left.map((e) => e.student), ["=Bob, jr"]);
    await context.close();
  });

  await check("after the first visit the site works offline: the server stopped, a second load runs an exercise", async () => {
    const own = await serveFolder(site);
    const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
    const page = await context.newPage();
    await page.goto(baseOf(own) + exercise1);
    await waitFor(page, { window: "start" });
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 30000 });
    // Every file of the site is in the cache, whatever module a later change adds.
    const cachedFiles = await page.evaluate(async () => {
      const names = await caches.keys();
      if (names.length !== 1) return names;
      const cache = await caches.open(names[0]);
      return (await cache.keys()).map((request) => new URL(request.url).pathname.slice(1)).sort();
    });
    const siteFiles = fs.readdirSync(site).filter((name) => name !== "service_worker.js").sort();
    assert.deepEqual(cachedFiles, siteFiles);
    own.closeAllConnections();
    await new Promise((resolve) => own.close(resolve));
    await page.reload();
    await waitFor(page, { window: "start" });
    await keyTo(page, "Enter", { window: "3 RES CARD" });
    await context.close();
  });
} finally {
  await browser.close();
  server.close();
}

finish();
