#!/usr/bin/env bash
# One entry point for people and CI: installs what the build needs, builds, then starts an
# exercise or runs the tests.
#   ./courseware.sh start [PROGRAM [ARGS...]]   build, then run a program (default: the course menu)
#   ./courseware.sh test                         build, then run the whole test suite
#   ./courseware.sh build                        build only
#   ./courseware.sh web                          the browser build: static files in build-web/site,
#                                                and its SCORM packages build-web/courseware-scorm*.zip
#   ./courseware.sh web-test                     the browser build, then its test in Chromium
#   ./courseware.sh package                      the Debian package build/courseware_VERSION_amd64.deb
#   ./courseware.sh package-check                Debian's checks of it, then (as root) an install,
#                                                a session from the installed layout and a purge
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build_dir=${COURSEWARE_BUILD_DIR:-$here/build}

# Debian packages the build and the tests need.
# xvfb and xdotool: the course menu's window run under a signal is tested on an X server of its own;
# fonts-liberation2 and poppler-utils: the class report's faces, and its test reads the PDF back;
# the certificates are drawn in the outline faces of fonts-liberation2 and fonts-blankenburg;
# nlohmann-json3-dev: the text clearance check reads the trace's lines.
packages=(cmake make g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev libsdl2-dev libx11-dev libpng-dev libcairo2-dev python3
          xvfb xdotool fonts-liberation2 poppler-utils libfreetype-dev fonts-blankenburg nlohmann-json3-dev)

# The Debian package: CPack's dependency lookup, then Debian's checks of the package.
package_packages=(dpkg-dev file)
package_check_packages=(lintian desktop-file-utils appstream man-db)

# The browser build and its test.
# advancecomp: advzip makes the SCORM packages' zips smaller.
web_packages=(cmake make emscripten node-acorn advancecomp)
web_test_packages=(chromium libxml2-utils unzip)

missing_packages() {
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || echo "$p"
  done
}

# Installs the packages named (by default the build's own) that are missing.
install_packages() {
  local missing
  [ $# -eq 0 ] && set -- "${packages[@]}"
  missing=$(missing_packages "$@" | tr '\n' ' ')
  [ -z "${missing// /}" ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "These Debian packages are missing. Install them, then run this again:" >&2
    echo "  sudo apt-get install -y $missing" >&2
    exit 1
  fi
  echo "Installing Debian packages: $missing"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  # shellcheck disable=SC2086
  apt-get install -y -q --no-install-recommends $missing
}

# Configures, then builds the targets named (everything when none are).
build() {
  install_packages
  cmake -S "$here" -B "$build_dir"
  if [ $# -gt 0 ]; then
    cmake --build "$build_dir" -j "$(nproc)" --target "$@"
  else
    cmake --build "$build_dir" -j "$(nproc)"
  fi
}

# What a program needs to start: itself and the calculator, and for the course menu the two
# exercise programs it starts; not the tests.
start_targets() {
  case "$1" in
    course) echo course dcsolve dcdrill zumex2 ;;
    dcsolve|dcdrill) echo "$1" zumex2 ;;
    *) echo "unknown program \"$1\": start course, dcsolve or dcdrill" >&2; exit 2 ;;
  esac
}

# emscripten's tools run on the machine's Node.js, which finds Debian's JavaScript packages
# (node-acorn) only through NODE_PATH.
build_web() {
  install_packages "${web_packages[@]}"
  export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
  # COURSEWARE_MASTERY_SCORE=80 sets the pass mark of the SCORM packages (kept for later builds).
  local options=()
  [ -n "${COURSEWARE_MASTERY_SCORE:-}" ] && options+=("-DCOURSEWARE_MASTERY_SCORE=$COURSEWARE_MASTERY_SCORE")
  (cd "$here" && cmake --preset web "${options[@]}" && cmake --build --preset web -j "$(nproc)")
}

command=${1:-start}
[ $# -gt 0 ] && shift
case "$command" in
  build)
    build
    ;;
  test)
    build
    ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)"
    ;;
  start)
    program=${1:-course}
    [ $# -gt 0 ] && shift
    targets=$(start_targets "$program")
    # shellcheck disable=SC2086
    build $targets
    # An exercise program started by hand works exercise 1 unless told otherwise.
    [ $# -eq 0 ] && [ "$program" != course ] && set -- 0,0,0,1
    exec "$build_dir/bin/$program" "$@"
    ;;
  package)
    install_packages "${packages[@]}" "${package_packages[@]}"
    # The package installs below /usr, with the lab's configuration in /etc/courseware. (build
    # takes targets, so the prefix is configured here first.)
    cmake -S "$here" -B "$build_dir" -DCMAKE_INSTALL_PREFIX=/usr
    build
    (cd "$build_dir" && cpack -G DEB)
    ;;
  package-check)
    install_packages "${package_check_packages[@]}"
    version=$(sed -n 's/^project(dc_courseware VERSION \([0-9.]*\).*/\1/p' "$here/CMakeLists.txt")
    bash "$here/tools/check_package.sh" "$build_dir/courseware_${version}_amd64.deb"
    ;;
  web)
    build_web
    echo "The site is in $here/build-web/site; serve it with any static web server."
    echo "The packages for learning management systems: $here/build-web/courseware-scorm12.zip and courseware-scorm2004.zip."
    ;;
  web-test)
    build_web
    install_packages "${web_test_packages[@]}"
    (cd "$here/web/test" && npm ci --no-audit --no-fund)
    node "$here/web/test/browser_test.mjs" "$here/build-web/site" "$here/build-web/test-artifacts"
    node "$here/web/test/page_test.mjs" "$here/build-web/site" "$here/build-web/test-artifacts"
    node --test "$here/web/test/results_test.mjs"
    node "$here/web/test/security_test.mjs" "$here/build-web/site"
    node "$here/web/test/scorm_test.mjs" "$here/build-web" "$here/build-web/test-artifacts"
    node "$here/web/test/a11y_test.mjs" "$here/build-web/site" "$here/build-web/test-artifacts"
    ;;
  *)
    echo "usage: $0 start [PROGRAM [ARGS...]] | test | build | package | package-check | web | web-test" >&2
    exit 2
    ;;
esac
