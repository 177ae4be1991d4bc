#!/usr/bin/env python3
"""Kill trials of the result block: runs a whole dcsolve exercise headless many times, ends each
run with a signal at a random moment, and checks after every trial that the block holds either
its old bytes or the old bytes with a whole record at its place, byte for byte, and that nothing
else is left in the block's folder. (A temporary name found right after a run was killed counts
as left behind when the next run on the block does not remove it either; both figures are
printed.)

  tools/kill_trials.py [--bin build/bin] [--trials 2000] [--seconds 60] [--folder DIR]
                       [--signals KILL,TERM,INT,HUP] [--block-size 262144] [--load 0] [--seed N]
                       [--group]

With --group every run has a process group of its own and the signal goes to the whole group,
as a terminal or a service manager sends it: the child that names and renames the new block is
killed with the run.

It stops after --trials trials or --seconds seconds, whichever comes first, prints its figures
and ends with exit code 1 when any block was torn, anything was left behind, or a run ended
in a way it must not (an exit code other than 0, or a run that ended by itself without its
record).
"""

import argparse
import multiprocessing
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

# Instruction card, answer card (graded with every blank empty), completion card.
SCRIPT = "button READY\nbutton READY\nbutton READY\n"
OFFSET = 1000  # field 2: the record goes at 1016
NAME = "SERIES CIRCUITS ONE    "
# Every record a run may leave: the completed one, or QUIT's (the signal) at any card.
RECORD = re.compile(
    rb"(|" + NAME.encode() + rb")\x0a\x0dELAPSED TIME = (|00:00:00)\x0a\x0d(0\.0|333\.0)"
    rb"\x0a\x0dprintout\x0a\x0d"
)


def busy(stop):
    while not stop.is_set():
        pass


def initial_block(size, seed):
    rng = random.Random(seed)
    return bytes(rng.getrandbits(8) for _ in range(size))


def reset_block(path, contents):
    # In place, so that the block keeps its inode from trial to trial, as a menu's block would.
    with open(path, "r+b" if os.path.exists(path) else "wb") as block:
        block.write(contents)
        block.truncate(len(contents))


def judge(block, old):
    """'old', 'new' or 'torn'."""
    if block == old:
        return "old"
    start = OFFSET + 16
    match = RECORD.match(block, start)
    if not match:
        return "torn"
    end = match.end()
    rest_old = old[end:] if end <= len(old) else b""
    if block[:start] == old[:start] and block[end:] == rest_old and len(block) == max(len(old), end):
        return "new"
    return "torn"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bin", default=os.path.join(os.path.dirname(__file__), "..", "build", "bin"))
    parser.add_argument("--trials", type=int, default=2000)
    parser.add_argument("--seconds", type=float, default=60.0)
    parser.add_argument("--folder", help="where the block lives (default: a new temporary folder)")
    parser.add_argument("--signals", default="KILL,TERM,INT,HUP")
    parser.add_argument("--block-size", type=int, default=256 * 1024)
    parser.add_argument("--load", type=int, default=0, help="busy processes beside the trials")
    parser.add_argument("--seed", type=int, default=None)
    parser.add_argument("--group", action="store_true", help="signal each run's whole process group")
    args = parser.parse_args()

    program = os.path.join(args.bin, "dcsolve")
    signals = [getattr(signal, "SIG" + name.strip().upper()) for name in args.signals.split(",")]
    rng = random.Random(args.seed)
    own_folder = args.folder is None
    folder = tempfile.mkdtemp(prefix="kill_trials.") if own_folder else args.folder
    os.makedirs(folder, exist_ok=True)
    work = tempfile.mkdtemp(prefix="kill_trials_script.")
    script = os.path.join(work, "exercise.script")
    with open(script, "w") as f:
        f.write(SCRIPT)
    block_path = os.path.join(folder, "block")
    old = initial_block(args.block_size, 1)
    command = [program, "--screen=headless", "--script=" + script, "--ticks=4", "--clock=10:00:00",
               "--result=" + block_path, "0,%d,0,1" % OFFSET]

    stop = multiprocessing.Event()
    burners = [multiprocessing.Process(target=busy, args=(stop,), daemon=True) for _ in range(args.load)]
    for burner in burners:
        burner.start()

    # How long a whole run takes here: the signals land anywhere from its start to a little after.
    durations = []
    for _ in range(5):
        reset_block(block_path, old)
        began = time.monotonic()
        subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
        durations.append(time.monotonic() - began)
    run_time = sorted(durations)[2]

    figures = {"trials": 0, "torn": 0, "leftovers": 0, "named": 0, "bad_ends": 0,
               "old": 0, "new": 0, "killed": 0, "ended": 0}
    failures = []
    deadline = time.monotonic() + args.seconds
    while figures["trials"] < args.trials and time.monotonic() < deadline:
        reset_block(block_path, old)
        number = rng.choice(signals)
        # Half the signals anywhere in the run, half near its end, where the block is written.
        if rng.random() < 0.5:
            delay = rng.uniform(0, run_time * 1.2)
        else:
            delay = rng.uniform(run_time * 0.6, run_time * 1.1)
        child = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                 start_new_session=args.group)
        time.sleep(delay)
        try:
            if args.group:
                os.killpg(child.pid, number)
            else:
                child.send_signal(number)
        except ProcessLookupError:
            pass
        _, errors = child.communicate()
        code = child.returncode
        figures["trials"] += 1
        with open(block_path, "rb") as f:
            state = judge(f.read(), old)
        figures[state] += 1
        if code < 0:
            figures["killed"] += 1
        else:
            figures["ended"] += 1
        # A run that ended by itself (on its signal, as QUIT) has written its record.
        if code > 0 or (code == 0 and state != "new"):
            figures["bad_ends"] += 1
            failures.append("trial %d: signal %d after %.1f ms: exit %d, block %s: %s"
                            % (figures["trials"], number, delay * 1000, code, state,
                               errors.decode(errors="replace").strip()))
        if state == "torn":
            failures.append("trial %d: signal %d after %.1f ms: torn block"
                            % (figures["trials"], number, delay * 1000))
        left = sorted(set(os.listdir(folder)) - {"block"})
        if left:
            # Whatever name is there must at least be gone after the next run on the block.
            figures["named"] += len(left)
            subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
            lasting = sorted(set(os.listdir(folder)) - {"block"})
            if lasting:
                figures["leftovers"] += len(lasting)
                failures.append("trial %d: signal %d after %.1f ms: left %s, and the next run kept it"
                                % (figures["trials"], number, delay * 1000, ", ".join(lasting)))
                for name in lasting:
                    os.unlink(os.path.join(folder, name))

    stop.set()
    for burner in burners:
        burner.join()
    shutil.rmtree(work)
    if own_folder:
        shutil.rmtree(folder)

    print("kill trials: %(trials)d trials, %(torn)d torn blocks, %(leftovers)d leftovers, "
          "%(bad_ends)d bad ends" % figures)
    print("  runs killed %(killed)d, ended by themselves %(ended)d; blocks old %(old)d, new %(new)d"
          % figures)
    print("  temporary names found right after a kill and removed by the next run: %(named)d"
          % figures)
    print("  whole run %.1f ms, block %d bytes, folder %s, load %d, signals to %s"
          % (run_time * 1000, args.block_size, args.folder or "temporary", args.load,
             "the whole process group" if args.group else "the run"))
    for failure in failures[:20]:
        print("  " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
