// Figures of the browser build, served from this machine in the same run:
//  - navigation to the first picture on the canvas (goal: under 250 ms), median of 7 loads, and
//    its ratio to the first picture of a trivial page built with the same emscripten flags
//    (bench/web_trivial, goal: at most 1.4 times), loaded in turn with the course page;
//  - the transfer size of the site compressed with gzip (goal: at most 450 KB);
//  - processor time of the page while the program waits for input on the instruction card
//    (goal: none), over 3 s, from Chromium's own task accounting;
//  - the page's own script and style compressed, file by file (goal: under 20 KB);
//  - a second visit: navigation to the first picture, and how many files came from the service
//    worker's cache.
//   node web_bench.mjs SITE_FOLDER [TRIVIAL_PAGE_FOLDER]
import { chromium } from "playwright-core";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import zlib from "node:zlib";

const site = path.resolve(process.argv[2] || "build-web/site");
const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
                ".css": "text/css" };

// Served compressed, as a web server would, so that the load measures the compressed transfer.
const files = new Map();
for (const name of fs.readdirSync(site)) {
  const data = fs.readFileSync(path.join(site, name));
  files.set("/" + name, { type: types[path.extname(name)] || "application/octet-stream",
                          gzip: zlib.gzipSync(data, { level: 9 }), size: data.length });
}
const trivialFolder = process.argv[3] ? path.resolve(process.argv[3]) : null;
const trivialFiles = new Map();
for (const name of trivialFolder ? fs.readdirSync(trivialFolder) : []) {
  const data = fs.readFileSync(path.join(trivialFolder, name));
  trivialFiles.set("/trivial/" + name, { type: types[path.extname(name)] || "application/octet-stream",
                                         gzip: zlib.gzipSync(data, { level: 9 }), size: data.length });
}
const server = http.createServer((request, response) => {
  const name = new URL(request.url, "http://localhost").pathname;
  const file = name.startsWith("/trivial/")
    ? trivialFiles.get(name === "/trivial/" ? "/trivial/index.html" : name)
    : files.get(name === "/" ? "/index.html" : name);
  if (!file) { response.writeHead(404); response.end(); return; }
  response.writeHead(200, { "content-type": file.type, "content-encoding": "gzip",
                            "cache-control": "no-store" });
  response.end(file.gzip);
});
await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
const base = `http://127.0.0.1:${server.address().port}/`;

const chromiumPath = process.env.CHROMIUM ||
  execFileSync("sh", ["-c", "command -v chromium"]).toString().trim();
const browser = await chromium.launch({ executablePath: chromiumPath, args: [
  "--disable-gpu", "--disable-background-networking", "--disable-component-update",
  "--disable-sync", "--no-first-run", "--disable-quic"] });

const kib = (bytes) => (bytes / 1024).toFixed(1) + " KiB";
let total = 0;
for (const [name, file] of files) {
  total += file.gzip.length;
  console.log(`site file ${name.slice(1)}: ${kib(file.size)}, gzip ${kib(file.gzip.length)}`);
}
console.log(`site compressed in all: ${kib(total)} (goal: at most 450 KB)`);
const programFiles = new Set(["/courseware.js", "/courseware.wasm"]);
const pageFiles = [...files].filter(([name]) => !programFiles.has(name));
const pageOwn = (filter) => pageFiles.filter(([name]) => filter(name))
  .reduce((sum, [, file]) => sum + file.gzip.length, 0);
const scriptAndStyle = pageOwn((name) => /\.(js|css)$/.test(name));
console.log(`the page's own script and style, compressed: ${kib(scriptAndStyle)} ` +
            `(${(scriptAndStyle / 1000).toFixed(1)} KB; goal under 20 KB); ` +
            `its markup: ${kib(pageOwn((name) => name.endsWith(".html")))}`);

// A fresh browser context for every load, so that neither page finds the other's files cached.
async function firstFrame(url, holder) {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction((name) => globalThis[name].firstFrameAt !== null, holder, { timeout: 30000 });
  const at = await page.evaluate((name) => globalThis[name].firstFrameAt, holder);
  await context.close();
  return at;
}
const firstFrames = [];
const trivialFrames = [];
for (let i = 0; i < 7; i++) {
  if (trivialFolder) trivialFrames.push(await firstFrame(base + "trivial/", "trivial"));
  firstFrames.push(await firstFrame(base + "?program=dcsolve&exercise=1&ticks=4&quiet=1", "courseware"));
}
const median = (list) => [...list].sort((a, b) => a - b)[list.length >> 1];
const runs = (list) => list.map((t) => t.toFixed(0)).join(", ");
console.log(`navigation to first frame: median ${median(firstFrames).toFixed(1)} ms ` +
            `(runs ${runs(firstFrames)}; goal under 250 ms)`);
if (trivialFolder) {
  console.log(`trivial page, navigation to first frame: median ${median(trivialFrames).toFixed(1)} ms ` +
              `(runs ${runs(trivialFrames)})`);
  console.log(`first frame / trivial page's: ${(median(firstFrames) / median(trivialFrames)).toFixed(2)} ` +
              `(goal: at most 1.4)`);
}

const page = await browser.newPage();
await page.goto(base + "?program=dcsolve&exercise=1&ticks=4&quiet=1");
await page.waitForFunction(() => globalThis.courseware.windowName === "start", null, { timeout: 30000 });
const cdp = await page.context().newCDPSession(page);
await cdp.send("Performance.enable");
const taskTime = async () => (await cdp.send("Performance.getMetrics")).metrics
  .find((m) => m.name === "TaskDuration").value;
await page.waitForTimeout(500);
const before = await taskTime();
await page.waitForTimeout(3000);
const after = await taskTime();
console.log(`processor time while waiting 3 s for input: ${((after - before) * 1000).toFixed(2)} ms (goal: none)`);

// The second visit of one browser: the service worker installed by the first serves the site.
const visitor = await browser.newContext();
const first = await visitor.newPage();
await first.goto(base + "?program=dcsolve&exercise=1&ticks=4&quiet=1");
await first.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 30000 });
await first.close();
const secondFrames = [];
let cached = 0;
let asked = 0;
for (let i = 0; i < 5; i++) {
  const second = await visitor.newPage();
  const responses = [];
  second.on("response", (response) => responses.push(response));
  await second.goto(base + "?program=dcsolve&exercise=1&ticks=4&quiet=1");
  await second.waitForFunction(() => globalThis.courseware.firstFrameAt !== null, null, { timeout: 30000 });
  secondFrames.push(await second.evaluate(() => globalThis.courseware.firstFrameAt));
  cached += responses.filter((response) => response.fromServiceWorker()).length;
  asked += responses.length;
  await second.close();
}
secondFrames.sort((a, b) => a - b);
console.log(`later visits: navigation to first frame median ${secondFrames[2].toFixed(1)} ms ` +
            `(runs ${secondFrames.map((t) => t.toFixed(0)).join(", ")}), ` +
            `${cached} of ${asked} files from the service worker's cache`);
await visitor.close();

await browser.close();
server.close();
