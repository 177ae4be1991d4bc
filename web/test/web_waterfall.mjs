// Where the time to the first frame goes: for each site given, the files the page fetched (when
// each was asked for and when its last byte came, in milliseconds from navigation), the page's
// own marks (courseware-*: the module compiled, the run started, main called), DOMContentLoaded
// and the first picture, each the median of the loads. Several sites are loaded in turn, load for
// load, so that they are compared under the same load of the machine. Served compressed, as
// web_bench.mjs serves them. With --later, every load is a later visit of one browser whose
// first visit installed the site's service worker.
//   node web_waterfall.mjs SITE_FOLDER... [--query=?program=dcsolve&exercise=1] [--loads=9] [--later]
import { chromium } from "playwright-core";
import http from "node:http";
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";
import { chromiumPath, contentTypes } from "./harness.mjs";

const options = Object.fromEntries(process.argv.slice(2).filter((a) => a.startsWith("--"))
  .map((a) => a.slice(2).split(/=(.*)/s)));
const sites = process.argv.slice(2).filter((a) => !a.startsWith("--")).map((s) => path.resolve(s));
const query = options.query ?? "?program=dcsolve&exercise=1&ticks=4&quiet=1";
const loads = Number(options.loads || 9);

const served = new Map();  // "/N/name" -> file
sites.forEach((site, n) => {
  for (const name of fs.readdirSync(site)) {
    const file = path.join(site, name);
    if (!fs.statSync(file).isFile()) continue;
    served.set(`/${n}/${name}`, { type: contentTypes[path.extname(name)] || "application/octet-stream",
                                  gzip: zlib.gzipSync(fs.readFileSync(file), { level: 9 }) });
  }
});
const server = http.createServer((request, response) => {
  const name = new URL(request.url, "http://localhost").pathname;
  const file = served.get(name.endsWith("/") ? name + "index.html" : name);
  if (!file) { response.writeHead(404); response.end(); return; }
  response.writeHead(200, { "content-type": file.type, "content-encoding": "gzip", "cache-control": "no-store" });
  response.end(file.gzip);
});
await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
const base = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({ executablePath: chromiumPath(), args: [
  "--disable-gpu", "--disable-background-networking", "--disable-component-update",
  "--disable-sync", "--no-first-run", "--disable-quic"] });

// A fresh context for every load, so that no file is cached from an earlier one; for later
// visits one context a site, whose service worker the first visit installed.
const holder = () => globalThis.courseware || globalThis.trivial;
const visitors = new Map();
async function contextFor(n) {
  if (!("later" in options)) return browser.newContext();
  if (!visitors.has(n)) {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.goto(`${base}${n}/${query}`);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 30000 });
    await page.close();
    visitors.set(n, context);
  }
  return visitors.get(n);
}
async function load(n) {
  const context = await contextFor(n);
  const page = await context.newPage();
  await page.goto(`${base}${n}/${query}`);
  await page.waitForFunction(`(${holder})().firstFrameAt !== null`, null, { timeout: 30000 });
  const seen = await page.evaluate(`(() => {
    const navigation = performance.getEntriesByType("navigation")[0];
    return [
      ["(document)", navigation.startTime, navigation.responseEnd],
      ...performance.getEntriesByType("resource").map((e) => [e.name.replace(/^.*\\//, ""), e.startTime, e.responseEnd]),
      ...performance.getEntriesByType("mark").map((e) => [e.name, e.startTime, e.startTime]),
      ["(DOMContentLoaded)", navigation.domContentLoadedEventStart, navigation.domContentLoadedEventStart],
      ["(first frame)", (${holder})().firstFrameAt, (${holder})().firstFrameAt],
    ];
  })()`);
  if ("later" in options) await page.close();
  else await context.close();
  return seen;
}

const rows = sites.map(() => new Map());
for (let i = 0; i < loads; i++) {
  for (let n = 0; n < sites.length; n++) {
    for (const [name, start, end] of await load(n)) {
      if (!rows[n].has(name)) rows[n].set(name, []);
      rows[n].get(name).push([start, end]);
    }
  }
}
const median = (list) => [...list].sort((a, b) => a - b)[list.length >> 1];
sites.forEach((site, n) => {
  console.log(`${site}${query}: median of ${loads} loads, ms from navigation (asked for, done)`);
  const table = [...rows[n]].map(([name, list]) => [name, median(list.map((e) => e[0])), median(list.map((e) => e[1]))])
    .sort((a, b) => a[1] - b[1] || a[2] - b[2]);
  for (const [name, start, end] of table) {
    console.log(`  ${name.padEnd(28)} ${start.toFixed(1).padStart(7)} ${end.toFixed(1).padStart(7)}`);
  }
});
await browser.close();
server.close();
