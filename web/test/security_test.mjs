// The page under attack, in a real Chromium: addresses whose parameters name foreign scripts or
// bad values, a script slipped into the page, and course pages of other origins that frame it.
// Nothing foreign may run, every bad parameter is said on the page, and the result messages go
// only where they may.
//   node security_test.mjs SITE_FOLDER
import { chromium } from "playwright-core";
import assert from "node:assert/strict";
import http from "node:http";
import path from "node:path";
import { check, chromiumPath, finish, serveFolder } from "./harness.mjs";

const site = path.resolve(process.argv[2] || "build-web/site");

// A course page that frames the address in its own `src` parameter and keeps the messages.
const framingPage = `<!doctype html><title>course</title>
<script>
  window.results = [];
  window.addEventListener("message", (event) => window.results.push(event.data));
  const frame = document.createElement("iframe");
  frame.width = 1000; frame.height = 800;
  frame.src = new URLSearchParams(location.search).get("src");
  document.documentElement.appendChild(frame);
</script>`;

// Another origin with a script that marks the page it runs in; it counts what is asked of it.
const evilRequests = [];
function serveEvil() {
  const server = http.createServer((request, response) => {
    evilRequests.push(request.url);
    response.writeHead(200, { "content-type": "text/javascript", "access-control-allow-origin": "*" });
    response.end('window.injected = "from another origin";');
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}



const siteServer = await serveFolder(site, { "/framing-page.html": framingPage });
const evilServer = await serveEvil();
const port = siteServer.address().port;
const base = `http://127.0.0.1:${port}/`;
const otherOrigin = `http://localhost:${port}`;  // the same server under another origin
const evil = `//127.0.0.1:${evilServer.address().port}/evil`;
const browser = await chromium.launch({
  executablePath: chromiumPath(),
  args: ["--disable-gpu", "--disable-background-networking", "--disable-component-update",
         "--disable-sync", "--no-first-run", "--disable-quic"],
});

async function open(address) {
  const context = await browser.newContext({ viewport: { width: 1100, height: 900 } });
  const page = await context.newPage();
  await page.goto(address);
  return { page, close: () => context.close() };
}

const problems = (frame) => frame.locator("#page-problems").innerText();
const quietly = (milliseconds) => new Promise((resolve) => setTimeout(resolve, milliseconds));

try {
  await check("a program parameter that names a script elsewhere loads nothing and says so", async () => {
    for (const program of ['data:text/javascript,window.injected="from a data address"//', evil]) {
      evilRequests.length = 0;
      const { page, close } = await open(base + "?program=" + encodeURIComponent(program) + "&exercise=1");
      assert.match(await problems(page), /program=.* is not one of this page's programs \(dcsolve, dcdrill\)/);
      await quietly(500);
      const after = await page.evaluate(() => ({
        injected: window.injected, running: window.courseware.running,
        scripts: [...document.scripts].map((s) => s.src).filter((src) => !src.startsWith(location.origin)),
      }));
      assert.deepEqual(after, { injected: undefined, running: false, scripts: [] }, program);
      assert.deepEqual(evilRequests, [], program);
      await close();
    }
  });

  await check("every other parameter is checked: a bad one starts nothing and is said on the page", async () => {
    const cases = [
      ["program=dcdrill&exercise=6", /exercise="6" is not an exercise of dcdrill \(1 to 5\)/],
      ["program=dcsolve&exercise=1e0", /exercise="1e0"/],
      ["program=dcsolve", /exercise=""/],
      ["program=dcsolve&exercise=1&ticks=4%20--result%3Dx", /ticks="4 --result=x" is not a whole number/],
      ["program=dcsolve&exercise=1&ticks=4294967296", /ticks=/],
      ["program=dcsolve&exercise=1&clock=24:00:00", /clock="24:00:00" is not a time of day/],
      ["program=dcsolve&exercise=1&quiet=yes", /quiet="yes" is not 1 or 0/],
    ];
    for (const [query, expected] of cases) {
      const { page, close } = await open(base + "?" + query);
      assert.match(await problems(page), expected, query);
      await quietly(200);
      assert.equal(await page.evaluate(() => window.courseware.program), "", query);
      await close();
    }
  });

  await check("the page's policy runs no script from another origin and no inline script", async () => {
    evilRequests.length = 0;
    const { page, close } = await open(base);
    const outcome = await page.evaluate((evil) => new Promise((resolve) => {
      const blocked = [];
      document.addEventListener("securitypolicyviolation", (event) => blocked.push(event.effectiveDirective));
      const inline = document.createElement("script");
      inline.textContent = 'window.injected = "inline";';
      document.head.appendChild(inline);
      const foreign = document.createElement("script");
      foreign.src = evil + ".js";
      foreign.onload = foreign.onerror = () => setTimeout(() => resolve({ injected: window.injected, blocked }), 100);
      document.head.appendChild(foreign);
    }), evil);
    assert.equal(outcome.injected, undefined);
    assert.ok(outcome.blocked.filter((d) => d.startsWith("script-src")).length >= 2, outcome.blocked.join());
    assert.deepEqual(evilRequests, []);
    await close();
  });

  await check("results go to the framing page's origin, to any only with parentOrigin=*, nowhere on a bad one", async () => {
    const exercise = base + "?program=dcsolve&exercise=1&ticks=4&clock=10:00:00&quiet=1";
    const cases = [
      { extra: "", target: otherOrigin, received: 1 },
      { extra: "&parentOrigin=*", target: "*", received: 1 },
      { extra: "&parentOrigin=" + encodeURIComponent(base.slice(0, -1)), target: base.slice(0, -1), received: 0 },
      { extra: "&parentOrigin=course.example", target: null, received: 0,
        problem: /parentOrigin="course.example" is not an origin/ },
    ];
    for (const c of cases) {
      const { page, close } = await open(otherOrigin + "/framing-page.html?src=" + encodeURIComponent(exercise + c.extra));
      const frame = page.frameLocator("iframe");
      await page.waitForFunction(() => window.frames[0] && window.frames.length === 1);
      const child = page.frames().find((f) => f.url().startsWith(base));
      await child.waitForFunction(() => window.courseware && window.courseware.waits > 0, null, { timeout: 30000 });
      if (c.problem) assert.match(await frame.locator("#page-problems").innerText(), c.problem);
      assert.equal(await child.evaluate(() => window.courseware.resultTarget), c.target, c.extra);
      await frame.locator("#stop").click();
      await child.waitForFunction(() => window.courseware.record !== null, null, { timeout: 30000 });
      await quietly(300);
      const received = await page.evaluate(() => window.results.filter((m) => m.type === "courseware-result"));
      assert.equal(received.length, c.received, c.extra);
      if (c.received) assert.equal(received[0].result, "333.0");
      await close();
    }
  });
} finally {
  await browser.close();
  siteServer.close();
  evilServer.close();
}

finish();
