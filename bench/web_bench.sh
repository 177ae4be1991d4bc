#!/usr/bin/env bash
# Figures of the browser build (see web/test/web_bench.mjs): first frame, compressed size and
# processor time while waiting. Builds the site first; needs what `./courseware.sh web-test` needs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/courseware.sh" web >/dev/null
(cd "$root/web/test" && npm ci --no-audit --no-fund >/dev/null)
node "$root/web/test/web_bench.mjs" "$root/build-web/site"
