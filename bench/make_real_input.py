#!/usr/bin/env python3
"""Writes a large input of real Pascal code for the benchmark, from the Free Pascal sources.

The .pas and .pp files under SOURCE_DIR (default /usr/share/fpcsrc, package fpc-source)
are taken in sorted path order and put in the form listovane recognises, so that every
stage has work: routine headers get PROCEDURE and FUNCTION in capitals, a line holding
only "var" becomes "VAR" (a global section) unless it follows a routine header whose body
has not begun (a local section, kept in small letters), and Ctrl-Z bytes, which would end
the file, are dropped. Lines end with CR LF; the last line is "{main program}". The output
is the same for the same line count and the same sources; an input longer than the
sources takes them again from the first file.

Usage: make_real_input.py LINES OUTPUT [SOURCE_DIR]
       make_real_input.py --file SOURCE OUTPUT
         (one file in that form, "{main program}" put before its last line that begins
         with "begin", when it has one)
"""

import os
import re
import sys

HEADER = re.compile(rb"^(\s*)(procedure|function)\b", re.IGNORECASE)
LONE_VAR = re.compile(rb"^\s*var\s*$", re.IGNORECASE)
BODY_START = re.compile(rb"^begin\b", re.IGNORECASE)


def pascal_files(root):
    found = []
    for directory, _, names in os.walk(root):
        for name in names:
            if name.lower().endswith((".pas", ".pp")):
                found.append(os.path.join(directory, name))
    return sorted(found)


def read_lines(root, wanted, form):
    """At least `wanted` lines of the sources under `root` in path order, each file put
    in `form`; the files are taken again from the first when they run out."""
    files = pascal_files(root)
    lines = []
    while files and len(lines) < wanted:
        for path in files:
            if len(lines) >= wanted:
                break
            with open(path, "rb") as source:
                lines.extend(form(source.read()))
    if len(lines) < wanted:
        sys.exit(f"no Pascal sources under {root}")
    return lines


def transform(data):
    """The lines of one source in the form above, without line ends."""
    lines = data.replace(b"\x1a", b"").replace(b"\r\n", b"\n").replace(b"\r", b"\n")
    out = []
    in_head = False  # after a routine header, before its body's unindented begin
    for line in lines.split(b"\n"):
        header = HEADER.match(line)
        if header:
            indent, word = header.group(1), header.group(2)
            line = indent + word.upper() + line[header.end():]
            in_head = True
        elif LONE_VAR.match(line):
            at = line.lower().index(b"var")
            line = line[:at] + (b"var" if in_head else b"VAR") + line[at + 3:]
        elif BODY_START.match(line):
            in_head = False
        out.append(line)
    if out and out[-1] == b"":
        out.pop()  # the final line end starts no line
    return out


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "--file":
        with open(sys.argv[2], "rb") as source:
            lines = transform(source.read())
        body = [i for i, line in enumerate(lines) if BODY_START.match(line)]
        if body:
            lines.insert(body[-1], b"{main program}")
        with open(sys.argv[3], "wb") as out:
            out.write(b"".join(line + b"\r\n" for line in lines))
        return
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    wanted = int(sys.argv[1])
    root = sys.argv[3] if len(sys.argv) == 4 else "/usr/share/fpcsrc"
    lines = read_lines(root, wanted - 1, transform)
    lines = lines[: wanted - 1] + [b"{main program}"]
    with open(sys.argv[2], "wb") as out:
        out.write(b"".join(line + b"\r\n" for line in lines))


if __name__ == "__main__":
    main()
