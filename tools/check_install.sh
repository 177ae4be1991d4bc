#!/usr/bin/env bash
# `cmake --install` of a build into a folder of its own (DESTDIR), then a short session of the
# installed course menu there (tools/installed_session.sh): the programs, the calculator and
# the window module must be found from the installed layout alone.
#   tools/check_install.sh BUILD_DIR
set -euo pipefail
build=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
DESTDIR="$root/install" cmake --install "$build" > /dev/null
prefix=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build/CMakeCache.txt")
bin="$root/install$prefix/bin"
# The window module is found from bin/: without a display the menu says there is none.
said=$(cd "$root" && env -u DISPLAY -u WAYLAND_DISPLAY "$bin/course" 2>&1 || true)
case "$said" in *"no display found"*) ;; *) echo "check_install: $said" >&2; exit 1 ;; esac
bash "$(dirname "${BASH_SOURCE[0]}")/installed_session.sh" "$bin" "$root/session" user
