// The site as two packages for learning management systems, courseware-scorm12.zip and
// courseware-scorm2004.zip: each holds every file of the site, its own scorm_package.js naming
// its version and pass mark for the page's run-time, and an imsmanifest.xml at its root made
// from the site's exercise list.
//   node tools/scorm_package.mjs SITE_DIR OUT_DIR MASTERY_SCORE CMAKE [ADVZIP]
// CMAKE is the cmake program, whose archive command writes the zip files; ADVZIP, when given,
// recompresses them with a stronger deflate (the same zip format, about 5 % smaller).
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { pathToFileURL } from "node:url";
import { manifest, manifestVersions } from "./scorm_manifest.mjs";

const [site, out, masteryText, cmake, advzip] = process.argv.slice(2);
if (!site || !out || !masteryText || !cmake) {
  console.error("usage: node scorm_package.mjs SITE_DIR OUT_DIR MASTERY_SCORE CMAKE [ADVZIP]");
  process.exit(2);
}
const masteryScore = Number(masteryText);
if (!/^\d+(\.\d+)?$/.test(masteryText) || masteryScore > 100) {
  console.error(`The mastery score must be a number from 0 to 100, not "${masteryText}".`);
  process.exit(2);
}

// Every file below `dir`, as paths with / between folders, in a fixed order.
function filesBelow(dir, prefix = "") {
  const found = [];
  for (const entry of fs.readdirSync(dir, { withFileTypes: true })) {
    const relative = prefix + entry.name;
    if (entry.isDirectory()) found.push(...filesBelow(path.join(dir, entry.name), relative + "/"));
    else if (entry.isFile()) found.push(relative);
  }
  return found.sort();
}

// The package's own copy of scorm_package.js; the plain site's names no version.
function packageSettings(version) {
  return `// Written by tools/scorm_package.mjs for the SCORM ${version} package.\n` +
         `export const scormVersion = ${JSON.stringify(version)};\n` +
         `export const masteryScore = ${masteryScore};\n`;
}

const { exercises } = await import(pathToFileURL(path.resolve(site, "exercises.js")).href);
const siteFiles = filesBelow(site);
for (const required of ["index.html", "scorm_package.js", "scorm_runtime.js"]) {
  if (!siteFiles.includes(required)) {
    console.error(`The site in ${site} has no ${required}; build the site first.`);
    process.exit(1);
  }
}

for (const [version, { zipName }] of Object.entries(manifestVersions)) {
  const staging = path.join(out, zipName.replace(/\.zip$/, ""));
  fs.rmSync(staging, { recursive: true, force: true });
  fs.mkdirSync(staging, { recursive: true });
  for (const file of siteFiles) {
    fs.mkdirSync(path.dirname(path.join(staging, file)), { recursive: true });
    fs.copyFileSync(path.join(site, file), path.join(staging, file));
  }
  fs.writeFileSync(path.join(staging, "scorm_package.js"), packageSettings(version));
  fs.writeFileSync(path.join(staging, "imsmanifest.xml"), manifest(version, exercises, siteFiles, masteryScore));
  const zip = path.resolve(out, zipName);
  fs.rmSync(zip, { force: true });
  // A fixed time on every entry, so that the same site always gives the same zip.
  execFileSync(cmake, ["-E", "tar", "cf", zip, "--format=zip", "--mtime=2026-01-01 00:00:00 UTC",
                       "imsmanifest.xml", ...siteFiles], { cwd: staging, stdio: "inherit" });
  if (advzip) execFileSync(advzip, ["--quiet", "--recompress", "-2", zip], { stdio: "inherit" });
  console.log(`${zipName}: ${(fs.statSync(zip).size / 1024).toFixed(1)} KiB, ${siteFiles.length + 1} files`);
}
