#!/usr/bin/env python3
"""Writes a large input with Turbo Pascal's habits for the benchmark, from real code.

The lines of bench/make_real_input.py (the Free Pascal sources in the capitals form:
PROCEDURE and FUNCTION headers, VAR on a line of its own, a "{main program}" line at the
end) are put in the habits of Turbo Pascal code, which the Free Pascal sources lack:

- about one routine header in seven has a blank before its parameter list
  ("PROCEDURE AnsiWrite (ch: char);"), so that its recorded name ends in a blank; every
  other header has none (a blank the source had there is dropped);
- a "//" comment, which Turbo Pascal does not know, becomes a "{ }" comment where that
  can be done on the line (no brace, "(*" or quote after it);
- every fifth routine header is preceded by a long brace comment of four to nine lines
  in the style of such code, and every third of those comments holds a "{" inside it.

Names keep the mixed case of the sources. With --no-blank, no header has the blank: the
same input otherwise, byte for byte, to show what names that end in a blank cost.
Lines end with CR LF. The output is the same for the same arguments and sources.

Usage: make_tp_input.py [--no-blank] LINES OUTPUT [SOURCE_DIR]
"""

import os
import re
import sys

# The capitals form of bench/make_real_input.py, imported from beside this script.
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_real_input  # noqa: E402

HEADER = re.compile(rb"^(\s*(?:PROCEDURE|FUNCTION)\s+[A-Za-z_][A-Za-z0-9_.]*)[ \t]*\(")
LINE_COMMENT = re.compile(rb"//(.*)$")
OPENERS = re.compile(rb"[{}']|\(\*|\*\)")

BANNER = b"  { " + b"-" * 66
COMMENT_TEXT = [
    b"    Keeps the screen and the printer in step: each call writes through the",
    b"    driver chosen at start-up, so that a redirected run behaves as a direct",
    b"    one. Call it only after the driver's Init; a second Init is harmless.",
    b"    Returns at once when the buffer is empty; the caller need not check.",
    b"    History: rewritten for the new board, the old code kept below as notes.",
    b"    Do not use {$I-} around it: the error code is read here already.",
    b"    The constants live in the unit's interface part, next to the types.",
]


def long_comment(number, with_brace):
    """A brace comment of four to nine lines; one inner line holds "{" when asked."""
    lines = [BANNER]
    count = 2 + number % 6
    for i in range(count):
        text = COMMENT_TEXT[(number + i) % len(COMMENT_TEXT)]
        if with_brace and i == count // 2:
            text = b"    Note { the old board } needed a wait here; the new one does not."
        lines.append(text)
    lines.append(b"  " + b"-" * 66 + b" }")
    return lines


def brace_comment(line):
    """The line with its "//" comment written as a "{ }" comment, when that is safe."""
    found = LINE_COMMENT.search(line)
    if not found:
        return line
    before, text = line[: found.start()], found.group(1)
    if OPENERS.search(before) or OPENERS.search(text):
        return line
    return before + b"{" + text + b" }"


def tp_habits(lines, blank):
    out = []
    headers = 0
    for line in lines:
        header = HEADER.match(line)
        if header:
            headers += 1
            if headers % 5 == 1:
                out.extend(long_comment(headers, with_brace=(headers // 5) % 3 == 0))
            spaced = blank and headers % 7 == 3
            line = header.group(1) + (b" (" if spaced else b"(") + line[header.end():]
        out.append(brace_comment(line))
    return out


def main():
    args = sys.argv[1:]
    blank = True
    if args and args[0] == "--no-blank":
        blank = False
        args = args[1:]
    if len(args) not in (2, 3):
        sys.exit(__doc__)
    wanted = int(args[0])
    root = args[2] if len(args) == 3 else "/usr/share/fpcsrc"
    lines = make_real_input.read_lines(
        root, wanted - 1, lambda data: tp_habits(make_real_input.transform(data), blank))
    lines = lines[: wanted - 1] + [b"{main program}"]
    with open(args[1], "wb") as out:
        out.write(b"".join(line + b"\r\n" for line in lines))


if __name__ == "__main__":
    main()
