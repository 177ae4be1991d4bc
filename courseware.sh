#!/usr/bin/env bash
# One entry point for people and CI: installs what the build needs, builds, then starts an
# exercise or runs the tests.
#   ./courseware.sh start [PROGRAM [ARGS...]]   build, then run a program (default: dcsolve 0,0,0,1)
#   ./courseware.sh test                         build, then run the whole test suite
#   ./courseware.sh build                        build only
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build_dir=${COURSEWARE_BUILD_DIR:-$here/build}

# Debian packages the build and the tests need.
packages=(cmake make g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev libsdl2-dev libx11-dev libpng-dev)

missing_packages() {
  local p
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || echo "$p"
  done
}

install_packages() {
  local missing
  missing=$(missing_packages | tr '\n' ' ')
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

build() {
  install_packages
  cmake -S "$here" -B "$build_dir" "$@"
  cmake --build "$build_dir" -j "$(nproc)"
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
    build
    program=${1:-dcsolve}
    [ $# -gt 0 ] && shift
    [ $# -eq 0 ] && set -- 0,0,0,1
    exec "$build_dir/bin/$program" "$@"
    ;;
  *)
    echo "usage: $0 start [PROGRAM [ARGS...]] | test | build" >&2
    exit 2
    ;;
esac
