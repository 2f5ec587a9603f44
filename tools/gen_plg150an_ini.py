#!/usr/bin/env python3
"""Writes data/plg150an.ini, the PLG150-AN device-definition database embedded in the program.

The committed .ini is the source the build embeds; this script documents how it was made and
remakes it byte for byte. Rows known from the board are written as they are; every preset name
and value text that is not known is a plain placeholder ("--:Preset 003", "Value 12",
"00,Value 0"), never a made-up "real" name.

Lines end in CR LF, except the entry lines of BankNo and ProgramNo, which end in a bare LF.
Sections are separated by blank lines. Header keys come in the order Total, Hex, Size.

Usage: gen_plg150an_ini.py [output path]   (default: data/plg150an.ini beside this tools folder)
"""

import pathlib
import sys

CRLF = "\r\n"
LF = "\n"

CATEGORIES = ["--", "Ap", "Kb", "Or", "Gt", "Ba", "St", "Br", "Rp", "Ld", "Pd", "Sc", "Cp",
              "Dr", "Se", "Me", "Co"]

# Value tables whose texts are not known: (name, total, hex flag). Hex tables carry their value
# as a two-digit hex number before the text ("0A,Value 10"); the others hold the text alone.
PLAIN_TABLES = {
    "FILTERS": (12, 1),
    "DRY_WET": (128, 0),
    "FREQ": (128, 0),
    "SampFreq": (128, 0),
    "RING_MOD_COURSE": (128, 0),
    "disp_lfo": (128, 0),
    "CompAttack": (20, 0),
    "CompRelease": (16, 0),
    "CompRatio": (8, 0),
    "CompGain": (19, 0),
    "DynAttack": (20, 0),
    "DynRelease": (16, 0),
    "VFlangerDelay": (128, 0),
    "VintageFlangerSpeed": (128, 0),
    "VintagePhaserSpeed": (128, 0),
    "VintagePhaserStage": (6, 1),
    "VintageWahSpeed": (128, 0),
    "WahRelease": (128, 0),
    "tb_srvt_h": (128, 0),
    "tb_dly200": (128, 0),
    "tb_srvt_r": (128, 0),
    "tb_srvt_p": (128, 0),
    "tb_rvt": (70, 0),
    "ER": (4, 1),
    "LowHigh": (2, 1),
    "disp_len": (128, 0),
    "disp_tempo": (128, 0),
    "tb_room": (128, 0),
    "tb_dly400": (128, 0),
    "tb_dly50": (128, 0),
    "tb_dly740": (128, 0),
    "tb_dly1480": (128, 0),
    "ModPhase": (128, 0),
    "PAN": (128, 0),
    "PAN_DIR": (4, 1),
    "Channels": (16, 0),
    "NOTES": (128, 0),
    "OUTPUT": (3, 1),
    "CHANNELS": (17, 0),
    "INSERT_CONNECT1": (2, 1),
    "INSERT_CONNECT2": (2, 1),
    "CONTROLLERS": (120, 0),
    "FOOT_SWITCH": (96, 0),
    "AB_DEST": (10, 1),
    "CTRL_SRC": (100, 0),
    "CTRL_DEST": (32, 1),
}

SECTION_ORDER = [
    "CATEGORIES", "BankNo", "ProgramNo", "PERFORMANCES", "VOICES", "PRE1", "PRE2", "LFOWAVE",
    "FILTERS", "DRY_WET", "FREQ", "SampFreq", "RING_MOD_COURSE", "disp_lfo", "CompAttack",
    "CompRelease", "CompRatio", "CompGain", "DynAttack", "DynRelease", "VFlangerDelay",
    "VintageFlangerSpeed", "VintagePhaserSpeed", "VintagePhaserStage", "VintageWahSpeed",
    "WahRelease", "tb_srvt_h", "tb_dly200", "tb_srvt_r", "tb_srvt_p", "tb_rvt", "ER", "LowHigh",
    "disp_len", "disp_tempo", "tb_room", "tb_dly400", "tb_dly50", "tb_dly740", "tb_dly1480",
    "ModPhase", "PAN", "PAN_DIR", "Channels", "NOTES", "Detune", "OUTPUT", "CHANNELS",
    "EQFrequency", "ARPType", "INSERT_CONNECT1", "INSERT_CONNECT2", "CONTROLLERS",
    "FOOT_SWITCH", "AB_DEST", "CTRL_SRC", "CTRL_DEST", "WaveList", "WaveList2",
]


def presets(known, first_number):
    """128 preset names: the known ones, then "--:Preset NNN" numbered across both banks."""
    names = list(known)
    for program in range(len(names), 128):
        names.append("--:Preset %03d" % (first_number + program))
    return names


def detune():
    """-12.8 to 12.7 in steps of 0.1, lsb 00 to FF."""
    rows = []
    for lsb in range(256):
        tenths = lsb - 128
        sign = "-" if tenths < 0 else ""
        rows.append("00,%02X,%s%d.%d" % (lsb, sign, abs(tenths) // 10, abs(tenths) % 10))
    return rows


def eq_frequency():
    rows = ["00,%02X,Value %d" % (lsb, lsb) for lsb in range(256)]
    rows[0] = "00,00,0.014"
    rows[-1] = "00,FF,14.0k"
    return rows


def arp_types():
    rows = ["%04X,Value %d" % (code, code) for code in range(2044)]
    rows[0] = "0000,Seq:UpOct1"
    rows[-1] = "3FFF,none"
    return rows


def waves(first=None):
    rows = ["%04X,%04d:-- Wave %04d" % (code, code, code) for code in range(1860)]
    if first is not None:
        rows[0] = first
    return rows


def plain_table(total, hex_flag):
    if hex_flag:
        return ["%02X,Value %d" % (value, value) for value in range(total)]
    return ["Value %d" % value for value in range(total)]


# name -> (size, hex flag, entries, entry line ending)
def sections():
    table = {
        "CATEGORIES": (1, 0, CATEGORIES, CRLF),
        "BankNo": (1, 0, ["%03d" % n for n in range(128)], LF),
        "ProgramNo": (1, 0, ["%03d" % (n + 1) for n in range(128)], LF),
        "PERFORMANCES": (2, 0, [], CRLF),
        "VOICES": (2, 0, ["36,00,PRE1", "36,01,PRE2", "36,02,USER"], CRLF),
        "PRE1": (1, 0, presets(["Co:Killer", "Ba:Cream"], 1), CRLF),
        "PRE2": (1, 0, presets([], 129), CRLF),
        "LFOWAVE": (1, 1, ["00,Sine", "05,Triangle", "0A,Square", "0D,Saw", "11,S/H"], CRLF),
        "Detune": (2, 1, detune(), CRLF),
        "EQFrequency": (2, 1, eq_frequency(), CRLF),
        "ARPType": (2, 1, arp_types(), CRLF),
        "WaveList": (2, 1, waves("0000,0000:-- SinTest"), CRLF),
        "WaveList2": (2, 1, waves(), CRLF),
    }
    for name, (total, hex_flag) in PLAIN_TABLES.items():
        table[name] = (1, hex_flag, plain_table(total, hex_flag), CRLF)
    return table


def render():
    table = sections()
    assert len(SECTION_ORDER) == 59 and sorted(SECTION_ORDER) == sorted(table)
    parts = []
    for position, name in enumerate(SECTION_ORDER):
        size, hex_flag, entries, ending = table[name]
        if position > 0:
            parts.append(CRLF)
        parts.append("[%s]%s" % (name, CRLF))
        parts.append("Total=%d%sHex=%d%sSize=%d%s" % (len(entries), CRLF, hex_flag, CRLF, size,
                                                     CRLF))
        for index, text in enumerate(entries):
            parts.append("%d=%s%s" % (index, text, ending))
    return "".join(parts).encode("ascii")


def main():
    default = pathlib.Path(__file__).resolve().parent.parent / "data" / "plg150an.ini"
    target = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else default
    target.write_bytes(render())


if __name__ == "__main__":
    main()
