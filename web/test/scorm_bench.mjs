// Figures of the packages for learning management systems, beside the plain site's:
//  - each package's zip size (goal: at most 600 KB);
//  - navigation to the first picture on the canvas (goal: under 250 ms), median of 7 loads, for
//    the plain site on its own and for the SCORM 1.2 package launched in the frame of a course
//    page that runs scorm-again's API, timed from the frame's own navigation.
// Everything is served compressed with gzip from this machine, as a web server would.
//   node scorm_bench.mjs BUILD_WEB_FOLDER
import { chromium } from "playwright-core";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import zlib from "node:zlib";

const here = path.dirname(fileURLToPath(import.meta.url));
const buildWeb = path.resolve(process.argv[2] || "build-web");

for (const zip of ["courseware-scorm12.zip", "courseware-scorm2004.zip"]) {
  const size = fs.statSync(path.join(buildWeb, zip)).size;
  console.log(`${zip}: ${(size / 1000).toFixed(1)} KB (goal at most 600 KB)`);
}

const scratch = fs.mkdtempSync(path.join(os.tmpdir(), "scorm-bench-"));
execFileSync("unzip", ["-q", path.join(buildWeb, "courseware-scorm12.zip"), "-d", scratch]);
const roots = {
  "/site/": path.join(buildWeb, "site"),
  "/pkg/": scratch,
  "/lms/": path.join(here, "scorm_lms"),
  "/scorm-again/": path.join(here, "node_modules", "scorm-again", "dist"),
};
const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
                ".css": "text/css" };
const compressed = new Map();
const server = http.createServer((request, response) => {
  const url = new URL(request.url, "http://localhost");
  if (url.pathname === "/commit") {
    request.resume();
    request.on("end", () => { response.writeHead(200); response.end('{"result":true,"errorCode":0}'); });
    return;
  }
  const prefix = Object.keys(roots).find((p) => url.pathname.startsWith(p));
  const file = prefix && path.join(roots[prefix], url.pathname.slice(prefix.length) || "index.html");
  if (!file || !file.startsWith(roots[prefix] + path.sep) || !fs.existsSync(file)) {
    response.writeHead(404); response.end(); return;
  }
  if (!compressed.has(file)) compressed.set(file, zlib.gzipSync(fs.readFileSync(file), { level: 9 }));
  response.writeHead(200, { "content-type": types[path.extname(file)] || "application/octet-stream",
                            "content-encoding": "gzip", "cache-control": "no-store" });
  response.end(compressed.get(file));
});
await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
const base = `http://127.0.0.1:${server.address().port}`;

const chromiumPath = process.env.CHROMIUM ||
  execFileSync("sh", ["-c", "command -v chromium"]).toString().trim();
const browser = await chromium.launch({ executablePath: chromiumPath, args: [
  "--disable-gpu", "--disable-background-networking", "--disable-component-update",
  "--disable-sync", "--no-first-run", "--disable-quic"] });

// The milliseconds from the navigation of the frame that `frameOf` finds to its first picture.
async function firstFrame(address, frameOf) {
  const page = await browser.newPage();
  await page.goto(base + address);
  const frame = await frameOf(page);
  await frame.waitForFunction(() => globalThis.courseware && globalThis.courseware.firstFrameAt !== null,
                              null, { timeout: 30000 });
  const time = await frame.evaluate(() => globalThis.courseware.firstFrameAt);
  await page.close();
  return time;
}

const launch = "/pkg/index.html?program=dcsolve&exercise=1&ticks=4&quiet=1";
const ways = [
  ["plain site, navigation to first frame", "/site/?program=dcsolve&exercise=1&ticks=4&quiet=1",
   (page) => page.mainFrame()],
  ["SCORM 1.2 package in the LMS frame, the frame's navigation to first frame",
   `/lms/lms.html?${new URLSearchParams({ version: "1.2", launch, name: "Doe, Jane" })}`,
   async (page) => (await page.waitForSelector("#activity")).contentFrame()],
];
// 7 loads of each, taken in turns so that both meet the same machine.
const times = ways.map(() => []);
for (let i = 0; i < 7; i++) {
  for (const [w, [, address, frameOf]] of ways.entries()) times[w].push(await firstFrame(address, frameOf));
}
for (const [w, [name]] of ways.entries()) {
  const sorted = times[w].sort((a, b) => a - b);
  console.log(`${name}: median ${sorted[3].toFixed(1)} ms ` +
              `(runs ${sorted.map((t) => t.toFixed(0)).join(", ")}; goal under 250 ms)`);
}

await browser.close();
server.close();
fs.rmSync(scratch, { recursive: true, force: true });
