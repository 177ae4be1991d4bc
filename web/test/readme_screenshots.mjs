// The README's pictures of the page: a laptop working an exercise card with the keyboard, and a
// phone typing the first answer through the on-screen keyboard's input after a tap on the blank.
//   node readme_screenshots.mjs SITE_FOLDER OUT_FOLDER     (tools/make_web_screenshots.sh)
import { chromium } from "playwright-core";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import path from "node:path";

const site = path.resolve(process.argv[2] || "build-web/site");
const out = path.resolve(process.argv[3] || "docs/screenshots");
const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
                ".css": "text/css" };
const server = http.createServer((request, response) => {
  const name = new URL(request.url, "http://localhost").pathname;
  const file = path.join(site, name === "/" ? "index.html" : name);
  if (!file.startsWith(site + path.sep)) { response.writeHead(403); response.end(); return; }
  fs.readFile(file, (error, data) => {
    if (error) { response.writeHead(404); response.end(); return; }
    response.writeHead(200, { "content-type": types[path.extname(file)] || "application/octet-stream" });
    response.end(data);
  });
});
await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
const address = `http://127.0.0.1:${server.address().port}/` +
  "?program=dcsolve&exercise=1&ticks=4&clock=10:00:00&quiet=1&learner=Ann%20Lee";
const browser = await chromium.launch({ executablePath: process.env.CHROMIUM ||
  execFileSync("sh", ["-c", "command -v chromium"]).toString().trim(), args: ["--disable-gpu"] });
const waitFor = (page, name) => page.waitForFunction((name) => globalThis.courseware.windowName === name, name);

const laptop = await (await browser.newContext({ viewport: { width: 1280, height: 800 } })).newPage();
await laptop.goto(address);
await waitFor(laptop, "start");
await laptop.locator("#screen").press("Enter");
await waitFor(laptop, "3 RES CARD");
for (const answer of ["3670", "19.346"]) {
  await laptop.locator("#screen").pressSequentially(answer);
  await laptop.locator("#screen").press("Enter");
}
await laptop.waitForFunction(() => globalThis.courseware.fields.focus === 2);
await laptop.screenshot({ path: path.join(out, "web-desktop.png") });

const phone = await (await browser.newContext({ viewport: { width: 390, height: 844 }, hasTouch: true,
                                                isMobile: true, deviceScaleFactor: 2 })).newPage();
await phone.goto(address);
await waitFor(phone, "start");
await phone.locator("#screen").press("Enter");
await waitFor(phone, "3 RES CARD");
const blank = await phone.evaluate(() => globalThis.courseware.fields.places[0]);
const box = await phone.locator("#screen").boundingBox();
await phone.touchscreen.tap(box.x + (blank.x1 + blank.x2) / 2 * box.width / 640,
                            box.y + (blank.y1 + blank.y2) / 2 * box.height / 350);
await phone.keyboard.insertText("3670.00");
await phone.waitForFunction(() => globalThis.courseware.fields.text === "3670.00");
await phone.screenshot({ path: path.join(out, "web-phone.png") });

await browser.close();
server.close();
console.log(`wrote ${path.join(out, "web-desktop.png")} and ${path.join(out, "web-phone.png")}`);
