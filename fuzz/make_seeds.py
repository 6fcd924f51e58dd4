#!/usr/bin/env python3
"""Writes the fuzz target's seed inputs: every Pascal file of the given directories,
under a few heads (printer choices, copy modes, the questions path), in the layout of
fuzz/fuzz_input.h.

Usage: make_seeds.py OUTPUT_DIR COMMAND_FILE SOURCE_DIR...
"""

import hashlib
import os
import sys

# (printer byte, copy mode, global flag, flags, keyboard)
HEADS = [
    (1, 3, 1, 3, b""),
    (0xFF, 2, 0, 3, b"\r"),          # -1: the listing file
    (7, 1, 1, 3, b"\r\r"),           # a printer command file
    (0xF8, 3, 1, 3, b""),            # -8: listing file with a command file
    (0, 0, 1, 3, b""),
    (3, 4, 2, 3, b"N"),
    (2, 0, 0, 1, b"2\n3\n1\n"),      # printer, copy mode and flag asked
    (0, 0, 0, 0, b"SRC.PAS\n\n\r1\n3\n1\n"),  # every question asked
    (0xFF, 0, 1, 0x23, b""),         # the listing file, every source read as UTF-8
    (0xFF, 3, 1, 0x43, b"N"),        # the listing file, LISTOVANE_KEYWORDS=any-case
    (1, 2, 0, 0x43, b"\r"),          # the printer, LISTOVANE_KEYWORDS=any-case
]


def pack(printer, copy, flag, flags, keyboard, command, source):
    head = bytes([printer, copy, flag, flags, len(keyboard), len(command), 0, 0])
    return head + keyboard + command + source


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    out = sys.argv[1]
    with open(sys.argv[2], "rb") as f:
        command = f.read()[:255]
    os.makedirs(out, exist_ok=True)
    for directory in sys.argv[3:]:
        for name in sorted(os.listdir(directory)):
            if not name.lower().endswith(".pas"):
                continue
            with open(os.path.join(directory, name), "rb") as f:
                source = f.read()
            for head in HEADS:
                seed = pack(*head, command, source)
                digest = hashlib.sha1(seed).hexdigest()[:16]
                with open(os.path.join(out, f"{name}-{digest}"), "wb") as f:
                    f.write(seed)


if __name__ == "__main__":
    main()
