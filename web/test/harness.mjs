// What the browser tests share: a static server for a folder on the loopback address only,
// Debian's Chromium, and a runner of named checks that ends with the "N passed, N failed" line.
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import path from "node:path";

export const contentTypes = { ".html": "text/html", ".js": "text/javascript",
                              ".wasm": "application/wasm", ".css": "text/css" };

// Serves the files below `root` (index.html for "/"), never a path outside it, and the pages of
// `routes` by their paths: { "/course-page.html": "<!doctype html>…" }.
export function serveFolder(root, routes = {}) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
    if (Object.hasOwn(routes, name)) {
      response.writeHead(200, { "content-type": "text/html" });
      response.end(routes[name]);
      return;
    }
    const file = path.join(root, name === "/" ? "index.html" : name);
    if (!file.startsWith(root + path.sep)) { response.writeHead(403); response.end(); return; }
    fs.readFile(file, (error, data) => {
      if (error) { response.writeHead(404); response.end(); return; }
      response.writeHead(200, { "content-type": contentTypes[path.extname(file)] || "application/octet-stream" });
      response.end(data);
    });
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

export const addressOf = (server) => `http://127.0.0.1:${server.address().port}/`;

// Debian's Chromium from PATH, or the one CHROMIUM names.
export function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  return execFileSync("sh", ["-c", "command -v chromium"]).toString().trim();
}

const results = [];

// Runs one named check; a failure is printed with its stack and the next check goes on.
export async function check(name, body) {
  try {
    await body();
    results.push([name, true]);
    console.log("ok   " + name);
  } catch (error) {
    results.push([name, false]);
    console.log("FAIL " + name + "\n" + (error.stack || error));
  }
}

// The closing line, and the exit code: 1 when a check failed.
export function finish() {
  const failed = results.filter(([, ok]) => !ok).length;
  console.log(`${results.length - failed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}
