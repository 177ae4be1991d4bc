#!/usr/bin/env bash
# A short headless session of an installed course menu: a dcsolve exercise with the calculator
# opened over it (12 * 3 = typed), a dcdrill exercise quit at once, both found from the
# installed layout without --programs; then checks that both results went to the folder a
# courseware.conf names, and none to the user's own folder, and that the class report of them
# is written there.
#   tools/installed_session.sh BIN_DIR WORK_DIR system|user
# system: the machine's file (/etc/courseware/courseware.conf, of an installed package) names
# the folder; user: the user's own file in WORK_DIR does. Everything else stays in WORK_DIR.
set -euo pipefail
bin=$1
work=$2
where=$3
fail() { echo "installed_session: $*" >&2; exit 1; }

mkdir -p "$work/lab" "$work/home/config/courseware" "$work/home/data" "$work/home/state"
case "$where" in
  system) config=/etc/courseware/courseware.conf ;;
  user) config=$work/home/config/courseware/courseware.conf ;;
  *) fail "system or user, not $where" ;;
esac
cat > "$config" <<CONF
# The test's file: results to the lab's folder, the login name in the blank, no tunes.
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
# From the work folder, so that nothing is found through the current folder.
(cd "$work" && env XDG_CONFIG_HOME="$work/home/config" XDG_DATA_HOME="$work/home/data" \
   XDG_STATE_HOME="$work/home/state" "$bin/course" --screen=headless --script="$work/menu.script" \
   --child-script="$work/dcsolve.script" --child-script="$work/dcdrill.script" \
   --ticks=4 --clock=10:00:00)
grep -q "DEC\." "$work/calculator.txt" || fail "the calculator did not open"
grep -q "36" "$work/calculator.txt" || fail "the calculator did not work 12 * 3"
login=$(id -un)
grep -q ",$login,dcsolve,1,SERIES CIRCUITS ONE,.*,0.0$" "$work/lab/results.csv" ||
  fail "no dcsolve result in the lab's folder: $(cat "$work/lab/results.csv" 2>&1)"
grep -q ",$login,dcdrill,1,.*,quit$" "$work/lab/results.csv" ||
  fail "no dcdrill result in the lab's folder: $(cat "$work/lab/results.csv")"
[ "$(wc -l < "$work/lab/results.jsonl")" -eq 2 ] || fail "results.jsonl lacks a statement"
[ ! -e "$work/home/data/courseware/results.csv" ] || fail "results went to the user's folder too"
# The class report reads the same folder and goes there.
(cd "$work" && env XDG_CONFIG_HOME="$work/home/config" XDG_DATA_HOME="$work/home/data" \
   XDG_STATE_HOME="$work/home/state" "$bin/course" --report >/dev/null)
ls "$work"/lab/class-report-*.pdf >/dev/null 2>&1 || fail "no class report in the lab's folder"
echo "the installed course menu ran dcsolve with its calculator and dcdrill; results and report in $work/lab"
