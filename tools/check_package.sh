#!/usr/bin/env bash
# Checks the Debian package as a lab machine meets it: Debian's own checks of the package, its
# desktop entry, metainfo and manual pages; then, as root, installs it with apt-get, runs the
# installed course menu headless through a short session (a dcsolve exercise with the calculator
# opened, a dcdrill exercise), checks the results went to the folder the test's courseware.conf
# names, purges the package and checks that nothing it installed is left.
#   tools/check_package.sh build/courseware_VERSION_amd64.deb
# It refuses to run where the package is installed already, or /etc/courseware exists, so that it
# never removes a machine's own install; whatever happens, it purges what it installed.
set -euo pipefail
deb=$(realpath "$1")
package=courseware
fail() { echo "check_package: $*" >&2; exit 1; }

echo "== lintian =="
# A warning fails too: every one is fixed or overridden with its reason.
lintian --fail-on error,warning --info "$deb"

echo "== the desktop entry, the metainfo and the manual pages =="
unpacked=$(mktemp -d)
work=$(mktemp -d)
installed=0
cleanup() {
  if [ "$installed" = 1 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get purge -y -q "$package" >/dev/null 2>&1 || true
    rm -rf /etc/courseware
  fi
  rm -rf "$unpacked" "$work"
}
trap cleanup EXIT
dpkg-deb -x "$deb" "$unpacked"
desktop-file-validate "$unpacked"/usr/share/applications/*.desktop
appstreamcli validate --no-net "$unpacked"/usr/share/metainfo/*.metainfo.xml
for page in "$unpacked"/usr/share/man/man1/*.1.gz; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$(basename "$page"): $warnings"
done

echo "== install, a session from the installed layout, purge =="
[ "$(id -u)" -eq 0 ] || fail "installing needs root"
if dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q installed || [ -e /etc/courseware ]; then
  fail "$package is installed here already (or /etc/courseware exists); not touching it"
fi
installed=1
DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "$deb" >/dev/null
dpkg-query -L "$package" | sort > "$work/files"

version=$(dpkg-query -W -f='${Version}' "$package")
for program in course dcsolve dcdrill; do
  [ "$("$program" --version)" = "$program $version" ] || fail "$program --version is not $version"
  man -w "$program" >/dev/null || fail "no manual page for $program"
done
# The window module is found from bin/: without a display the programs say there is none.
for run in course "dcsolve 0,0,0,1"; do
  program=${run%% *}
  # shellcheck disable=SC2086
  said=$(cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY $run 2>&1 || true)
  case "$said" in *"no display found"*) ;; *) fail "$program found no window module: $said" ;; esac
done

bash "$(dirname "${BASH_SOURCE[0]}")/installed_session.sh" /usr/bin "$work/session" system

DEBIAN_FRONTEND=noninteractive apt-get purge -y -q "$package" >/dev/null
installed=0
left=""
while read -r path; do
  # Folders that other packages share stay; every file and every folder of ours goes.
  case "$path" in
    /|/etc|/usr|/usr/bin|/usr/libexec|/usr/share|/usr/share/applications|/usr/share/doc|\
    /usr/share/icons|/usr/share/icons/hicolor|/usr/share/icons/hicolor/*x*|\
    /usr/share/icons/hicolor/*x*/apps|/usr/share/man|/usr/share/man/man1|/usr/share/metainfo) continue ;;
  esac
  if [ -e "$path" ] || [ -L "$path" ]; then left+=" $path"; fi
done < "$work/files"
[ -z "$left" ] || fail "left after the purge:$left"
[ ! -e /etc/courseware ] || fail "/etc/courseware is left after the purge"
echo "the package installs, runs from its installed layout and leaves nothing behind"
