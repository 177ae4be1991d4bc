#!/usr/bin/env bash
# The screens of every exercise, compared with the references committed in
# tests/screen_references.txt: tools/screen_digests.sh runs every exercise headless and digests
# each trace, text dump, picture, record and exit code, and every digest must equal its
# reference, so that no speed-up or refactoring changes a pixel unseen.
#   tools/check_screen_references.sh [BUILD_DIR]            compare (the test suite runs this)
#   tools/check_screen_references.sh [BUILD_DIR] --update   a screen change that is meant:
#                                                           write the new references
# After --update, look at the pictures that changed (BUILD_DIR/screen-digests) and commit
# tests/screen_references.txt with the change that made them.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${1:-$here/build}
mode=${2:-check}
references=$here/tests/screen_references.txt
out=$build_dir/screen-digests

"$here/tools/screen_digests.sh" "$build_dir" "$out" >/dev/null
case "$mode" in
  --update)
    cp "$out/digests.txt" "$references"
    echo "wrote $(wc -l < "$references") references to $references"
    ;;
  check)
    if ! diff -u "$references" "$out/digests.txt" > "$out/differences.txt"; then
      echo "screens differ from tests/screen_references.txt (what each run showed is in $out):"
      grep '^[-+][0-9a-f]' "$out/differences.txt" | sed -E 's/^([-+])[0-9a-f]+ +/\1 /' | sort -k2 -s | head -40
      echo "if the change is meant: tools/check_screen_references.sh $build_dir --update"
      exit 1
    fi
    echo "all $(wc -l < "$references") screens as in the references"
    ;;
  *)
    echo "usage: tools/check_screen_references.sh [BUILD_DIR] [--update]" >&2
    exit 2
    ;;
esac
