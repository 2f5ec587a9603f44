#!/usr/bin/env python3
"""Writes examples/demo.w2b: a small PLG150-AN voice bank for trying Tarrow out.

The bank is made up here, not taken from any instrument: an 848-byte header of our own (zeros
with an ASCII tag), then SysEx messages: long voices (1832 data bytes), short voices (296 data
bytes), a few empty slots and some parameter changes, each bulk dump with a proper checksum.

Usage: tools/make_demo_w2b.py [OUTPUT]   (default: examples/demo.w2b beside this script's folder)
"""

import os
import sys

HEADER_SIZE = 848
HEADER_TAG = b"Tarrow demo bank 1.0"
LONG_VOICE = 1832
SHORT_VOICE = 296
SLOTS = 128


def checksum(summed):
    return (128 - sum(summed) % 128) % 128


def bulk_dump(address, data):
    body = bytes([(len(data) >> 7) & 0x7F, len(data) & 0x7F]) + bytes(address) + data
    return bytes([0xF0, 0x43, 0x00, 0x5C]) + body + bytes([checksum(body), 0xF7])


def parameter_change(address, data):
    return bytes([0xF0, 0x43, 0x10, 0x5C]) + bytes(address) + data + bytes([0xF7])


def voice_data(slot, size):
    name = ("Demo %03d  " % slot).encode("ascii")
    rest = bytes(((slot * 7 + i * 3 + i // 11) & 0x7F) for i in range(size - len(name)))
    return name + rest


def slot_kind(slot):
    if slot % 16 == 15:
        return "empty"
    return "long" if slot % 3 == 0 else "short"


def demo_bank(uniform=None):
    """The demo bank, or with uniform=("long"|"short", n) a bank of n voices all of one size."""
    header = HEADER_TAG + bytes(HEADER_SIZE - len(HEADER_TAG))
    messages = []
    count = uniform[1] if uniform else SLOTS
    for slot in range(count):
        kind = uniform[0] if uniform else slot_kind(slot)
        if kind == "long":
            messages.append(bulk_dump([0x20, slot, 0x00], voice_data(slot, LONG_VOICE)))
        elif kind == "short":
            messages.append(bulk_dump([0x20, slot, 0x00], voice_data(slot, SHORT_VOICE)))
        if slot % 32 == 0 and not uniform:
            # Parameter edits of the voice being played (not at a slot address).
            messages.append(parameter_change([0x20, slot, 0x05], bytes([0x40])))
            messages.append(parameter_change([0x20, slot, 0x06], bytes([0x01, 0x7F])))
    return header + b"".join(messages)


def main():
    # make_demo_w2b.py [PATH] writes the demo bank; make_demo_w2b.py --long|--short N PATH writes
    # a bank of N voices of one size, for benchmarks.
    here = os.path.dirname(os.path.abspath(__file__))
    args = sys.argv[1:]
    uniform = None
    if args and args[0] in ("--long", "--short"):
        uniform = (args[0][2:], int(args[1]))
        args = args[2:]
    path = args[0] if args else os.path.join(here, "..", "examples", "demo.w2b")
    with open(path, "wb") as out:
        out.write(demo_bank(uniform))


if __name__ == "__main__":
    main()
