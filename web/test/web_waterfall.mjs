// Where the first frame's time goes: the resource timing of every file the page fetched before its
// first picture (start and end, milliseconds from navigation), median over loads, beside the first
// picture's time.
//   node web_waterfall.mjs SITE_FOLDER [QUERY]
import { chromium } from "playwright-core";
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import zlib from "node:zlib";
import { chromiumPath, contentTypes } from "./harness.mjs";

const site = path.resolve(process.argv[2] || "build-web/site");
const query = process.argv[3] || "?program=dcsolve&exercise=1&ticks=4&quiet=1";
const files = new Map();
for (const name of fs.readdirSync(site)) {
  const data = fs.readFileSync(path.join(site, name));
  files.set("/" + name, { type: contentTypes[path.extname(name)] || "application/octet-stream",
                          gzip: zlib.gzipSync(data, { level: 9 }) });
}
const server = http.createServer((request, response) => {
  const name = new URL(request.url, "http://localhost").pathname;
  const file = files.get(name === "/" ? "/index.html" : name);
  if (!file) { response.writeHead(404); response.end(); return; }
  response.writeHead(200, { "content-type": file.type, "content-encoding": "gzip", "cache-control": "no-store" });
  response.end(file.gzip);
});
await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
const base = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({ executablePath: chromiumPath(), args: [
  "--disable-gpu", "--disable-background-networking", "--disable-component-update",
  "--disable-sync", "--no-first-run", "--disable-quic"] });
const rows = new Map();
const marks = new Map();
for (let i = 0; i < 9; i++) {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(base + query);
  await page.waitForFunction(() => (globalThis.courseware || globalThis.trivial).firstFrameAt !== null, null, { timeout: 30000 });
  const seen = await page.evaluate(() => ({
    frame: (globalThis.courseware || globalThis.trivial).firstFrameAt,
    nav: performance.getEntriesByType("navigation").map((e) => ({ name: "(document)", start: e.startTime, end: e.responseEnd, dcl: e.domContentLoadedEventStart })),
    resources: performance.getEntriesByType("resource").map((e) => ({ name: e.name.replace(/^.*\//, ""), start: e.startTime, end: e.responseEnd })),
    marks: performance.getEntriesByType("mark").map((e) => ({ name: e.name, at: e.startTime })),
  }));
  for (const entry of [...seen.nav, ...seen.resources, { name: "(first frame)", start: seen.frame, end: seen.frame }]) {
    if (!rows.has(entry.name)) rows.set(entry.name, []);
    rows.get(entry.name).push(entry);
  }
  for (const mark of seen.marks) {
    if (!marks.has(mark.name)) marks.set(mark.name, []);
    marks.get(mark.name).push(mark.at);
  }
  if (seen.nav[0]) { if (!marks.has("(DOMContentLoaded)")) marks.set("(DOMContentLoaded)", []); marks.get("(DOMContentLoaded)").push(seen.nav[0].dcl); }
  await context.close();
}
const median = (list) => [...list].sort((a, b) => a - b)[list.length >> 1];
const table = [...rows].map(([name, list]) => [name, median(list.map((e) => e.start)), median(list.map((e) => e.end))]);
for (const [name, list] of marks) table.push([name, median(list), median(list)]);
table.sort((a, b) => a[1] - b[1]);
for (const [name, start, end] of table) {
  console.log(`${name.padEnd(26)} ${start.toFixed(1).padStart(7)} ${end.toFixed(1).padStart(7)}`);
}
await browser.close();
server.close();
