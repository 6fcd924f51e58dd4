#!/usr/bin/env python3
"""Writes two forms of one Pascal source for the any-case comparison
(bench/any_case_property.sh):

CAPS   the source in the capitals convention, put so by lines and their indentation,
       independently of the keyword stage: "procedure" and "function" at the start of a
       line (after "class" too) in capitals; a lone "var" line in capitals unless it lies in a routine (from
       a header line in a program or a unit's implementation part, not declared forward
       or external on that line, to the first line that begins with "end" at the
       indentation of the routine's header or of its body's first "begin" or "asm" line,
       or less); the header word ("program" or "unit", the first word of
       code) in capitals; and, as bench/make_real_input.py --file does, a
       "{main program}" line before the last line that begins with "begin". A line
       that begins inside a comment is left as it is;
SMALL  CAPS with those same words in small letters again: the header word, PROCEDURE
       and FUNCTION at the start of a line, and VAR on a line of its own.

Usage: any_case_forms.py SOURCE CAPS SMALL
"""

import os
import re
import sys

# The capitals form of bench/make_real_input.py, imported from beside this script.
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_real_input  # noqa: E402

HEADER = re.compile(rb"^(\s*(?:class\s+)?)(PROCEDURE|FUNCTION)\b")
ANY_HEADER = re.compile(rb"^(\s*(?:class\s+)?)(procedure|function|constructor|destructor)\b",
                        re.IGNORECASE)
NO_BODY = re.compile(rb"\b(forward|external)\b", re.IGNORECASE)
ANY_VAR = re.compile(rb"^\s*var\s*$", re.IGNORECASE)
END_LINE = re.compile(rb"^(\s*)end\b", re.IGNORECASE)
BODY_LINE = re.compile(rb"^(\s*)(begin|asm)\b", re.IGNORECASE)
INTERFACE = re.compile(rb"^\s*interface\b", re.IGNORECASE)
IMPLEMENTATION = re.compile(rb"^\s*implementation\b", re.IGNORECASE)
LONE_VAR = re.compile(rb"^\s*VAR\s*$")
WORD = re.compile(rb"[A-Za-z_][A-Za-z0-9_]*")


def header_word(lines):
    """(line index, offset) of the first word of code, or None."""
    state = None  # None: code; b"}" or b"*)": in that comment
    for index, line in enumerate(lines):
        # A UTF-8 byte-order mark before the file's first line is no part of it.
        at = 3 if index == 0 and line.startswith(b"\xef\xbb\xbf") else 0
        while at < len(line):
            if state is not None:
                end = line.find(state, at)
                if end < 0:
                    break
                at = end + len(state)
                state = None
                continue
            c = line[at:at + 1]
            if c in b" \t":
                at += 1
            elif c == b"{":
                state = b"}"
                at += 1
            elif line.startswith(b"(*", at):
                state = b"*)"
                at += 2
            elif line.startswith(b"//", at):
                break
            else:
                word = WORD.match(line, at)
                if word and word.group(0).lower() in (b"program", b"unit"):
                    return index, at
                return None
    return None


def starts_in_code(lines):
    """For each line, whether it begins outside every comment: the scan of the copy,
    with literals, brace and paren comments over lines and line comments."""
    state = None  # None: code; b"}" or b"*)": in that comment
    found = []
    for line in lines:
        found.append(state is None)
        at = 0
        while at < len(line):
            if state is not None:
                end = line.find(state, at)
                if end < 0:
                    break
                at = end + len(state)
                state = None
                continue
            c = line[at:at + 1]
            if c == b"'":
                end = line.find(b"'", at + 1)
                at = len(line) if end < 0 else end + 1
            elif c == b"{":
                state = b"}"
                at += 1
            elif line.startswith(b"(*", at):
                state = b"*)"
                at += 2
            elif line.startswith(b"//", at):
                break
            else:
                at += 1
    return found


def capitals(data):
    """The lines of a source in the capitals convention, without line ends."""
    lines = data.replace(b"\x1a", b"").replace(b"\r\n", b"\n").replace(b"\r", b"\n").split(b"\n")
    if lines and lines[-1] == b"":
        lines.pop()
    out = []
    # Of each routine open: the indentation of its header and of its body's first line.
    open_routines = []
    interface = False
    for line, in_code in zip(lines, starts_in_code(lines)):
        if not in_code:
            out.append(line)
            continue
        width = len(line) - len(line.lstrip())
        if INTERFACE.match(line):
            interface = True
        elif IMPLEMENTATION.match(line):
            interface = False
            open_routines = []
        if BODY_LINE.match(line) and open_routines and open_routines[-1][1] is None:
            open_routines[-1][1] = width
        if END_LINE.match(line):
            while open_routines and (open_routines[-1][0] >= width or
                                     (open_routines[-1][1] or 0) >= width):
                open_routines.pop()
        header = ANY_HEADER.match(line)
        if header:
            word = header.group(2)
            if word.lower() in (b"procedure", b"function"):
                line = header.group(1) + word.upper() + line[header.end():]
            if not interface and not NO_BODY.search(line):
                open_routines.append([width, None])
        elif ANY_VAR.match(line):
            at = line.lower().index(b"var")
            line = line[:at] + (b"var" if open_routines else b"VAR") + line[at + 3:]
        out.append(line)
    return out


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    with open(sys.argv[1], "rb") as source:
        lines = capitals(source.read())
    body = [i for i, line in enumerate(lines) if make_real_input.BODY_START.match(line)]
    if body:
        lines.insert(body[-1], b"{main program}")
    found = header_word(lines)
    if found:
        index, at = found
        line = lines[index]
        end = WORD.match(line, at).end()
        lines[index] = line[:at] + line[at:end].upper() + line[end:]
    small = []
    in_code = starts_in_code(lines)
    for index, line in enumerate(lines):
        if found and index == found[0]:
            at = found[1]
            end = WORD.match(line, at).end()
            line = line[:at] + line[at:end].lower() + line[end:]
        header = HEADER.match(line) if in_code[index] else None
        if header:
            line = header.group(1) + header.group(2).lower() + line[header.end():]
        elif in_code[index] and LONE_VAR.match(line):
            line = line.replace(b"VAR", b"var", 1)
        small.append(line)
    for path, form in ((sys.argv[2], lines), (sys.argv[3], small)):
        with open(path, "wb") as out:
            out.write(b"".join(line + b"\r\n" for line in form))


if __name__ == "__main__":
    main()
