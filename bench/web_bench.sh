#!/usr/bin/env bash
# Figures of the browser build (see web/test/web_bench.mjs): first frame, also as a ratio to a
# trivial page's (bench/web_trivial), compressed size and processor time while waiting; then the
# SCORM packages (see web/test/scorm_bench.mjs): their sizes and the first frame inside an LMS
# frame. Builds the site first; needs what `./courseware.sh web-test` needs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/courseware.sh" web >/dev/null
# The trivial page the first frame is compared with: built with the programs' own link flags.
# emscripten's tools find Debian's JavaScript packages (node-acorn) only through NODE_PATH.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
cmake --build "$root/build-web" --target web_trivial >/dev/null
(cd "$root/web/test" && npm ci --no-audit --no-fund >/dev/null)
node "$root/web/test/web_bench.mjs" "$root/build-web/site" "$root/build-web/bench-trivial"
# The SCORM packages: their sizes, and the first frame inside an LMS's frame beside the plain site's.
node "$root/web/test/scorm_bench.mjs" "$root/build-web"
