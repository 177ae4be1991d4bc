#!/usr/bin/env python3
"""Checks that each program's --help and its manual page describe the same command line.

    python3 tools/check_manual_pages.py BIN_DIR MAN_DIR

For course, dcsolve and dcdrill: the options (every --name that starts an option line of --help against
every \\-\\-name in the page's OPTIONS section), the exit codes (the "Exit codes:" paragraph
against the EXIT STATUS section) and, for the exercise programs, the script lines' words (the
"Script lines" paragraph against the SCRIPT LINES section), and the version --version names
against the page's title line. Prints each difference and exits 1
when there is one.
"""
import re
import subprocess
import sys

PROGRAMS = {"course": False, "dcsolve": True, "dcdrill": True}


def help_text(bin_dir, program):
    return subprocess.run([f"{bin_dir}/{program}", "--help"], check=True, capture_output=True,
                          text=True, timeout=30).stdout


def paragraph(text, first_words):
    """The lines from the one that starts with `first_words` to the next blank line."""
    lines = text.splitlines()
    for i, line in enumerate(lines):
        if line.startswith(first_words):
            end = next((j for j in range(i, len(lines)) if not lines[j].strip()), len(lines))
            return "\n".join(lines[i:end])
    return ""


def help_facts(text):
    options = set()
    for line in text.splitlines():
        if line.startswith("  --"):
            options |= set(re.findall(r"--[a-z][a-z-]*", line.split("  ")[1]))
    exits = set(re.findall(r"(?:^|,|:) ?(\d) [a-z]", paragraph(text, "Exit codes:")))
    words = {line.split()[0] for line in paragraph(text, "Script lines").splitlines()[1:]
             if re.match(r"  [a-z]+ ", line)}
    return options, exits, words


def man_section(page, name):
    match = re.search(r"^\.SH " + re.escape(name) + r"\n(.*?)(?=^\.SH |\Z)", page, re.S | re.M)
    return match.group(1) if match else ""


def man_facts(page):
    options = {"--" + name for name in re.findall(r"\\-\\-([a-z][a-z\\-]*)", man_section(page, "OPTIONS"))}
    options = {option.replace("\\-", "-") for option in options}
    exits = set(re.findall(r"^\.B (\d)$", man_section(page, "EXIT STATUS"), re.M))
    words = set(re.findall(r"^\.BI ([a-z]+) ", man_section(page, "SCRIPT LINES"), re.M))
    return options, exits, words


def main(argv):
    if len(argv) != 3:
        sys.stderr.write(__doc__)
        return 2
    bin_dir, man_dir = argv[1], argv[2]
    faults = []
    for program, has_script_lines in PROGRAMS.items():
        with open(f"{man_dir}/{program}.1", encoding="utf-8") as file:
            text = file.read()
        page = man_facts(text)
        version = subprocess.run(
            [f"{bin_dir}/{program}", "--version"], check=True, capture_output=True, text=True,
            timeout=30).stdout.split()[-1]
        if f'"courseware {version}"' not in text.splitlines()[0]:
            faults.append(f"{program}: the manual page's title line does not name version {version}")
        shown = help_facts(help_text(bin_dir, program))
        for what, in_help, in_page in zip(("options", "exit codes", "script lines"), shown, page):
            if what == "script lines" and not has_script_lines:
                continue
            if not in_help:
                faults.append(f"{program}: --help shows no {what}")
            if in_help - in_page:
                faults.append(f"{program}: {what} in --help, not in the manual page: {sorted(in_help - in_page)}")
            if in_page - in_help:
                faults.append(f"{program}: {what} in the manual page, not in --help: {sorted(in_page - in_help)}")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
