#!/usr/bin/env python3
"""Runs the README's examples as the README writes them, so that the two cannot drift apart.

Two kinds are taken from README.md itself:
- every indented block that follows a paragraph starting with "Example": a cadhost script. It
  runs in a scratch folder that holds a copy of each repository file the paragraph names in
  backquotes (`examples/costs.xlsx` becomes costs.xlsx there). A paragraph that says
  "(release 19)" or "(release 16)" runs on that release alone; any other on both.
- every line of an indented block that calls `build/REL/cadhost`: run from a scratch folder that
  holds a copy of the repository folders its arguments name (examples/, say), on that release.

An example passes when cadhost ends with status 0, its transcript holds no refused line
("** ..."), no unknown command, no pick of a missing object and no field whose evaluation
failed or shows "####", and a command appended
after its last line still runs as a command (no dialog or prompt was left waiting).

Usage: run_examples.py CADHOST r19|r16 README [REPOSITORY]
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

SENTINEL = "FILEREADS"


def blocks(lines):
    """Yields (paragraph, code lines) for each indented block, the paragraph being the text
    just above it."""
    i, paragraph = 0, []
    while i < len(lines):
        line = lines[i]
        if line.startswith("    ") and (i == 0 or not lines[i - 1].strip()):
            code = []
            while i < len(lines) and (lines[i].startswith("    ") or not lines[i].strip()):
                code.append(lines[i][4:])
                i += 1
            while code and not code[-1].strip():
                code.pop()
            yield " ".join(paragraph), code
            paragraph = []
            continue
        if line.strip():
            if i > 0 and not lines[i - 1].strip():
                paragraph = []
            paragraph.append(line.strip())
        i += 1


def examples(readme, rel):
    """The examples that run on this release: (title, kind, lines, paragraph)."""
    found = []
    with open(readme, encoding="utf-8") as f:
        lines = f.read().split("\n")
    for paragraph, code in blocks(lines):
        if paragraph.startswith("Example"):
            only = re.search(r"\(release (\d+)", paragraph)
            if only and "r" + only.group(1) != rel:
                continue
            title = paragraph[:90]
            found.append((title, "script", code, paragraph))
            continue
        for line in code:
            m = re.search(r"(?:^|&& )build/(r\d+)/cadhost( .*)?$", line)
            if m and m.group(1) == rel:
                found.append((line.strip(), "command", [(m.group(2) or "").strip()], paragraph))
    return found


def failures(transcript, status):
    why = []
    if status != 0:
        why.append("cadhost ended with status %d" % status)
    for line in transcript.split("\n"):
        if line.startswith("** ") or line.startswith("Unknown command"):
            why.append("refused: " + line)
        elif " is not an object." in line:
            why.append("picked nothing: " + line)
        elif re.search(r'= ".*" \((?!success\))[^()]*\)$', line) or re.search(r'= ".*####.*" \(', line):
            why.append("field not evaluated: " + line.strip())
    return why


def run(cadhost, repo, work, kind, lines, paragraph):
    env = dict(os.environ, TZ="UTC", HOME=work)
    args = [cadhost, "--registry", os.path.join(work, "registry.json")]
    if kind == "script":
        for name in re.findall(r"`([^`\s]+)`", paragraph):
            source = os.path.join(repo, name)
            if os.path.isfile(source):
                shutil.copy2(source, os.path.join(work, os.path.basename(name)))
        script = os.path.join(work, "example.scr")
        with open(script, "w", encoding="utf-8") as f:
            f.write("\n".join(lines + [SENTINEL]) + "\n")
        args.append(script)
    else:
        words = lines[0].split()
        for word in words:
            top = word.split("/")[0]
            if not word.startswith("-") and os.path.exists(os.path.join(repo, word)):
                if os.path.isdir(os.path.join(repo, top)) and not os.path.exists(os.path.join(work, top)):
                    shutil.copytree(os.path.join(repo, top), os.path.join(work, top))
        args += words
    done = subprocess.run(args, cwd=work, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                          stderr=subprocess.STDOUT, timeout=240)
    transcript = done.stdout.decode("utf-8", "replace")
    why = failures(transcript, done.returncode)
    if kind == "script" and not re.search(r"^Command: %s$" % SENTINEL, transcript, re.M):
        why.append("the example leaves a dialog or a prompt waiting: the line after it was not a command")
    return transcript, why


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    cadhost, rel, readme = os.path.abspath(sys.argv[1]), sys.argv[2], os.path.abspath(sys.argv[3])
    repo = os.path.abspath(sys.argv[4]) if len(sys.argv) > 4 else os.path.dirname(readme)
    found = examples(readme, rel)
    if not found:
        print("no README example runs on %s" % rel)
        return 1
    failed = 0
    for title, kind, lines, paragraph in found:
        work = tempfile.mkdtemp(prefix="readme-example-")
        try:
            transcript, why = run(cadhost, repo, work, kind, lines, paragraph)
        finally:
            shutil.rmtree(work, ignore_errors=True)
        if why:
            failed += 1
            print("FAILED %s\n  %s\n--- transcript\n%s---" % (title, "\n  ".join(why), transcript))
        else:
            print("ok     %s" % title)
    print("%d passed, %d failed" % (len(found) - failed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
