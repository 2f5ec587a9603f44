#!/usr/bin/env python3
"""Writes variations of a bank for comparing two builds of tarrow-convert.

Usage: make_test_banks.py BANK FOLDER

The bank's 848-byte header is kept; its SysEx messages are reordered, repeated, dropped, damaged
and moved to another device number, each variation into a file of its own in FOLDER.
"""

import os
import sys

HEADER_SIZE = 848


def messages(body):
    """The SysEx messages (F0 ... F7) of body, and what lies between them as messages too."""
    found, start = [], 0
    while start < len(body):
        end = body.find(b"\xf7", start)
        end = len(body) if end < 0 else end + 1
        found.append(body[start:end])
        start = end
    return found


def broken_checksum(message):
    if len(message) < 3:
        return message
    return message[:-2] + bytes([message[-2] ^ 0x01]) + message[-1:]


def other_device(message):
    if len(message) < 3:
        return message
    return message[:2] + bytes([(message[2] & 0xF0) | 0x01]) + message[3:]


def main():
    bank, folder = sys.argv[1], sys.argv[2]
    with open(bank, "rb") as source:
        data = source.read()
    header, found = data[:HEADER_SIZE], messages(data[HEADER_SIZE:])
    variations = {
        "reversed": found[::-1],
        "twice": found + found,
        "every-other": found[::2],
        "the-others": found[1::2],
        "long-only": [m for m in found if len(m) > 1000],
        "short-only": [m for m in found if len(m) <= 1000],
        "broken-checksums": [broken_checksum(m) if i % 3 == 0 else m for i, m in enumerate(found)],
        "other-device": [other_device(m) if i % 4 == 1 else m for i, m in enumerate(found)],
        "no-ends": [m[:-1] if i % 5 == 2 else m for i, m in enumerate(found)],
        "junk-between": [m + b"\x01\x02" for m in found],
    }
    for name, kept in variations.items():
        with open(os.path.join(folder, name + ".w2b"), "wb") as out:
            out.write(header + b"".join(kept))


if __name__ == "__main__":
    main()
