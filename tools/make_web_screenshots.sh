#!/usr/bin/env bash
# Regenerates the README's pictures of the browser page (a laptop and a phone) in Debian's
# Chromium, from the browser build: web/test/readme_screenshots.mjs.
#   tools/make_web_screenshots.sh
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$here/courseware.sh" web >/dev/null
(cd "$here/web/test" && npm ci --no-audit --no-fund >/dev/null)
node "$here/web/test/readme_screenshots.mjs" "$here/build-web/site" "$here/docs/screenshots"
