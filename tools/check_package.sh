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

mkdir -p "$work/lab" "$work/home/config" "$work/home/data" "$work/home/state"
cat > /etc/courseware/courseware.conf <<CONF
# The machine's file of the test: results to the lab's folder, the login name in the blank.
results_folder = $work/lab
student_name = %u
tunes = off
CONF
cat > "$work/menu.script" <<'SCRIPT'
button READY
button SERIES CIRCUITS ONE
button MENU
button OHMS LAW
button MENU
key Esc
button QUIT
SCRIPT
# dcsolve: the calculator opened over the card, 12 * 3 = typed, closed, the card graded empty.
cat > "$work/dcsolve.script" <<SCRIPT
button READY
key Esc
button CALCULATOR
type 12*3=
text $work/calculator.txt
button OFF
button READY
button READY
SCRIPT
printf 'button READY\nkey Esc\nbutton QUIT\n' > "$work/dcdrill.script"
(cd "$work" && env XDG_CONFIG_HOME="$work/home/config" XDG_DATA_HOME="$work/home/data" \
   XDG_STATE_HOME="$work/home/state" course --screen=headless --script="$work/menu.script" \
   --child-script="$work/dcsolve.script" --child-script="$work/dcdrill.script" \
   --ticks=4 --clock=10:00:00)
grep -q "DEC\." "$work/calculator.txt" || fail "the calculator did not open"
grep -q "36" "$work/calculator.txt" || fail "the calculator did not work 12 * 3"
login=$(id -un)
grep -q ",$login,dcsolve,1,SERIES CIRCUITS ONE,.*,0.0$" "$work/lab/results.csv" ||
  fail "no dcsolve result in the lab's folder: $(cat "$work/lab/results.csv")"
grep -q ",$login,dcdrill,1,.*,quit$" "$work/lab/results.csv" ||
  fail "no dcdrill result in the lab's folder: $(cat "$work/lab/results.csv")"
[ "$(wc -l < "$work/lab/results.jsonl")" -eq 2 ] || fail "results.jsonl lacks a statement"
[ ! -e "$work/home/data/courseware/results.csv" ] || fail "results went to the user's folder too"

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
