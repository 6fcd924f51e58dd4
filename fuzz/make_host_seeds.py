#!/usr/bin/env python3
"""Writes seed inputs of the host file layer's fuzz target, in the layout of
fuzz/host_files_input.h: a few trees of files and links with the run's options.

Usage: make_host_seeds.py OUTPUT_DIR
"""

import os
import sys

# Name indexes of kNames, entry kinds and contents of fuzz/host_files_input.h.
CALC_PAS, CALC_TXT, CALC_PXS, CMD7, LPT1, PRN, SUB_CALC_PAS = 0, 2, 3, 4, 6, 7, 9
FILE, LINK, DIRECTORY, HARD_LINK = 0, 1, 2, 3
PROGRAM, UNIT, COMMANDS, EARLIER = 0, 1, 2, 3

# (parameters, printer choice, copy mode, printer name, source name, entries, keyboard)
SEEDS = [
    (3, -1, 3, LPT1, CALC_PAS, [(CALC_PAS, FILE, PROGRAM), (CALC_TXT, FILE, EARLIER)], b""),
    (3, -1, 3, LPT1, CALC_PAS, [(CALC_PAS, FILE, PROGRAM), (CALC_TXT, LINK, CALC_PAS)], b""),
    (3, 7, 0, PRN, CALC_PAS,
     [(CALC_PAS, FILE, PROGRAM), (CMD7, FILE, COMMANDS), (PRN, HARD_LINK, CMD7)], b""),
    (3, -7, 3, LPT1, CALC_PAS, [(CALC_PAS, FILE, PROGRAM), (CALC_PXS, FILE, EARLIER)], b""),
    (3, 1, 3, LPT1, SUB_CALC_PAS, [(SUB_CALC_PAS, FILE, UNIT), (LPT1, LINK, CALC_PXS)], b"\rQ"),
    (3, 1, 1, CALC_PXS, CALC_PAS, [(CALC_PAS, FILE, PROGRAM), (CALC_PXS, DIRECTORY, 0)], b""),
    (0, 0, 0, LPT1, CALC_PAS, [(CALC_PAS, FILE, PROGRAM)], b"CALC\n\n1\n3\n1\n"),
]


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for number, (parameters, choice, copy, printer, source, entries, keys) in enumerate(SEEDS):
        head = bytes([parameters, choice & 0xFF, copy, printer, source, len(entries)])
        body = b"".join(bytes(entry) for entry in entries)
        with open(os.path.join(out, f"host-seed-{number}"), "wb") as f:
            f.write(head + body + keys)


if __name__ == "__main__":
    main()
