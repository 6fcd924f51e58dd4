#!/usr/bin/env python3
"""Writes the preview fuzz target's seed inputs: the given printer streams and a set of
hostile ones, each under a few heads, in the layout of fuzz/preview_fuzz_input.h.

Usage: make_preview_seeds.py OUTPUT_DIR [STREAM_FILE...]
"""

import hashlib
import os
import sys

ESC = b"\x1b"

# Streams that push the printer model to its edges.
HOSTILE = [
    ESC + b"C\x00" + b"line\r\n" * 70,                 # ESC C 0: an ignored length
    ESC + b"C\x00\xff" + b"x\r\n" * 200,               # ESC C NUL 255: past the longest form
    ESC + b"C\x00\x16" + b"x\r\n" * 140 + b"\x0c\x0c",  # 22 in, then blank forms
    b"\x0e" * 500 + b"W" * 200,                         # SO again and again, a line too long
    ESC + b"W\x01" + b"wide" * 40 + b"\r\n",
    ESC + b"D" + bytes(range(1, 200)) + b"\x00" + b"\ta\tb\tc\r\n",  # a long tab list
    ESC + b"D\x05\x03\x09\x00\t\t\tx",                 # a list that ends at a smaller value
    ESC + b"l\xff" + ESC + b"Q\xff" + b"margins\r\n",  # margins past the page
    ESC + b"l\x4f\x0eZ\r\n" + ESC + b"Q\x01" + b"ab\r\n",
    ESC + b"X\xff\x01" + b"ibm margins\r\n",
    b"\x9b@\x9bCB\x9bN\x04\x9bl\x02\r\n\x9bE\x9b-\x01name\x9bF\r\n",  # 9B as ESC
    b"x\r" * 300 + b"\x08" * 50 + b"y",                 # overprinting
    ESC + b"N\x04" + ESC + b"CB" + b"\n" * 300,
    ESC + b"a\x01centred\r\n" + ESC + b"a\x02right\r\n",
    ESC + b"K\xff\xff" + b"\x00" * 64,                  # a bit image cut off by the end
    b"\x0c" * 100 + b"end",
    ESC + b"C\x01" + b"\x0c" + ESC + b"C\x02" + b"\x0c" + ESC + b"C\x03\x0c",
]

# (command set and encoding byte, top of form byte, piece seed)
HEADS = [(0, 7, 1), (3, 0, 2), (4 + 5, 220, 3), (5 + 10, 13, 4), (2, 255, 5)]


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    streams = list(HOSTILE)
    for path in sys.argv[2:]:
        with open(path, "rb") as f:
            streams.append(f.read()[:16000])
    for stream in streams:
        for head in HEADS:
            data = bytes(head) + stream
            name = hashlib.sha1(data).hexdigest()[:16]
            with open(os.path.join(out, name), "wb") as f:
                f.write(data)


if __name__ == "__main__":
    main()
