#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets: tests/fuzz/<target>/ (one seed per file).

Seeds are valid inputs of each target (settings files, localisation tables, clips, cube
strings, moves, table files) and a few hostile ones (deep nesting, out-of-range numbers),
so that a long run starts from inputs that reach deep. Run it again after changing a format;
the dictionaries (<target>.dict) are kept by hand.
"""
import json
import os
import shutil
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))

CUBE2 = ["UUUURRRRFFFFDDDDLLLLBBBB", "UUURBBDRRDRFDLDBFFLFLLUB", "UFFLBUBDRUURRDDFBDLFLRLB"]
CUBE3 = [
    "UUUUUUUUURRRRRRRRRFFFFFFFFFDDDDDDDDDLLLLLLLLLBBBBBBBBB",
    "RRDBUULRRBBFDRULLUUDDUFFUBBRDDRDDFRBULFLLFDFFLBBLBFLUR",
    "UUUUUUUUUBLFRRRRRRFFRFFFFFFDDDDDDDDDLRLLLLLLLRBBBBBBBB",
    "UUUUUUUUULRRRRRRRRFFBFFFFFFDDDDDDDDDRBLLLLLLLBLFBBBBBB",
]
CUBE4 = [
    "UUUUUUUUUUUUUUUURRRRRRRRRRRRRRRRFFFFFFFFFFFFFFFFDDDDDDDDDDDDDDDDLLLLLLLLLLLLLLLLBBBBBBBBBBBBBBBB",
    "BRRUBRRUFDRRLDRRUUFFUUFFUUBBUUBDBLBBBFULBFBLBUBLDRLFURLFLLDDFFRRLLLULLLUFFBRLFBRRDDDRDDDDUBDFFDD",
    "FFLRUURRBRUFDFURDDUBLLBFRDBBUULURUBFDDRUBFLDLLLBDBFLBDFLULBDDFBLUFDBRUFFLLRRFRDBUDRRLUFDRBDBFURL",
]
MOVES = [
    "R U R' U'", "F2 B2 L R' D U2", "Rw U2 Fw' 2R Lw2 Uw' Dw B", "x y' z2 M E S", "R U F' D2 L B'",
]


def nested(depth, inner="1"):
    return "[" * depth + inner + "]" * depth


def objects(depth):
    return '{"a":' * depth + "1" + "}" * depth


def settings():
    return {
        "valid": json.dumps({"InstallDateTime": "2024-05-01", "ReviewNum": 3, "SolveSpeed": 1.5,
                             "Language": "de", "Name": "caf\u00e9"}),
        "float_past_range": '{"ReviewNum": 2, "SolveSpeed": 1e308}',
        "unusable_values": '{"a": [1], "b": true, "c": null, "d": 99999999999, "e": {"f": 1}}',
        "nested_90": '{"a":' + nested(90) + "}",
        "nested_5000": '{"a":' + nested(5000) + "}",
        "objects_200": objects(200),
        "escapes": '{"k\\u00e9y": "\\ud83d\\ude00", "n": -0.0, "m": 1.5e-45}',
    }


def l10n():
    with open(os.path.join(ROOT, "resources", "GenData", "l10n_tblanguage"), encoding="utf-8") as f:
        rows = json.load(f)
    return {
        "full_table": json.dumps(rows, ensure_ascii=False),
        "two_rows": json.dumps(rows[:2], ensure_ascii=False),
        "duplicate_id": json.dumps([rows[0], rows[0]], ensure_ascii=False),
        "format_items": '[{"id": 1, "en": "{0} of {1:D2} {{x}}"}]',
        "nested_200": nested(200),
    }


def clips():
    slide = {"name": "AnimBottomIn", "length": 1.0, "loop": False,
             "tracks": [{"path": "Bar", "channel": "anchored_y", "keys": [[0, -500], [1, 0]]},
                        {"path": "Bar/Child", "channel": "active", "keys": [[0, 1]]},
                        {"path": "", "channel": "color_r", "keys": [[0, 0.5], [0.5, 1], [1, 0]]}],
             "events": [{"time": 0.5, "name": "cue"}, {"time": 0, "name": "begin"}]}
    loop = {"name": "Spin", "length": 2.0, "loop": True,
            "tracks": [{"path": "n", "channel": "euler_z", "keys": [[0, 0], [2, 360]]}]}
    return {"slide": json.dumps(slide), "loop": json.dumps(loop),
            "deep_keys": '{"name": "x", "length": 1, "tracks": ' + nested(150) + "}"}


def rich_text():
    return {"colour": "<color=#ff0000>red</color> plain", "nested":
            "<size=20><color=#0f0a><style=\"bold\">a</style></color></size>",
            "unclosed": "<color=#fff>open <size=12>more", "many": "<color=#123>" * 40 + "x"}


def checksum64(data):
    """The checksum of base/sealed_file.cpp."""
    mask, prime = (1 << 64) - 1, 0x100000001b3
    lanes = [0xcbf29ce484222325, 0x84222325cbf29ce4, 0x9e3779b97f4a7c15, 0xc2b2ae3d27d4eb4f]
    whole = len(data) // 32 * 32
    for at in range(0, whole, 32):
        for lane in range(4):
            word = struct.unpack_from("<Q", data, at + 8 * lane)[0]
            lanes[lane] = ((lanes[lane] ^ word) * prime) & mask
    h = 0xcbf29ce484222325
    for b in data[whole:]:
        h = ((h ^ b) * prime) & mask
    for lane in lanes:
        h = ((h ^ lane ^ (lane >> 29)) * prime) & mask
    return ((h ^ len(data)) * prime) & mask


def sealed(content, kind, version=1):
    return (content + b"CWSEAL1\0" + kind.encode().ljust(8, b"\0") +
            struct.pack("<IIQQ", version, 0, len(content), checksum64(content)))


def main():
    targets = {
        "fuzz_platform_settings": {k: v.encode() for k, v in settings().items()},
        "app_fuzz_l10n_table": {k: v.encode() for k, v in l10n().items()},
        "fuzz_platform_clip": {k: v.encode() for k, v in clips().items()},
        "fuzz_platform_rich_text": {k: v.encode() for k, v in rich_text().items()},
        "fuzz_cube_rotate": {f"moves_{i}_{n}": bytes([n - 2]) + m.encode()
                             for i, m in enumerate(MOVES) for n in (2, 3, 4)},
        "fuzz_cube_solve_input": {
            **{f"cube2_{i}": b"\x01" + c.encode() for i, c in enumerate(CUBE2)},
            **{f"cube3_{i}": b"\x01" + c.encode() for i, c in enumerate(CUBE3)},
            **{f"cube4_{i}": b"\x01" + c.encode() for i, c in enumerate(CUBE4)},
            "other_order": b"\x02" + CUBE3[1].encode()},
        "fuzz_cube_333_solve": {
            **{f"cube3_{i}": c.encode() for i, c in enumerate(CUBE3)},
            "structured": b"C" + struct.pack("<Q", 12345) + b"\x07" + b"\x05\x02\x30\x01"},
        "fuzz_classic_search": {
            **{f"cube3_{i}": c.encode() for i, c in enumerate(CUBE3)},
            "depth_limited": b"\x04" + CUBE3[3].encode(),
            "structured": b"C" + struct.pack("<Q", 987) + b"\x10\x03"},
        "fuzz_twophase_solution": {
            **{f"cube3_{i}": b"\x16\x00" + c.encode() for i, c in enumerate(CUBE3)},
            "short_limit": b"\x05\x00" + CUBE3[2].encode(),
            "verbose": b"\x16\x04" + CUBE3[1].encode()},
        "fuzz_threephase_solve": {f"cube4_{i}": b"\x00" + c.encode() for i, c in enumerate(CUBE4)},
        "fuzz_vision_resolve": {f"cube{n}_{i}": c.encode()
                                for n, cs in ((2, CUBE2), (3, CUBE3), (4, CUBE4))
                                for i, c in enumerate(cs)},
        "vision_analyze_fuzz": {
            "grid_rgba": bytes([63, 47, 0, 100]) + bytes([255, 255, 255, 255] * 6 + [0, 0, 0, 255] * 2),
            "grid_gray": bytes([99, 99, 3, 50]) + bytes(([200] * 9 + [0]) * 3),
            "stripes_rgb": bytes([31, 31, 2, 80]) + bytes([255, 0, 0] * 5 + [0, 0, 255] * 5)},
        "view_fuzz_moves": {f"moves_{i}_{n}": bytes([n - 2]) + m.encode()
                            for i, m in enumerate(MOVES) for n in (2, 3, 4)},
    }
    targets["fuzz_base_sealed_file"] = {
        "twophase_small": sealed(bytes(range(256)) * 3, "twophase"),
        "threephase_words": sealed(struct.pack("<8i", 1, -1, 7, 0, 2**31 - 1, 5, 9, 3), "3phase"),
        "empty_content": sealed(b"", "twophase"),
        "other_version": sealed(b"abcdefgh" * 5, "3phase", 2),
        "no_trailer": bytes(range(100)),
    }
    for target, seeds in targets.items():
        out = os.path.join(HERE, target)
        shutil.rmtree(out, ignore_errors=True)
        os.makedirs(out)
        for name, data in seeds.items():
            with open(os.path.join(out, name), "wb") as f:
                f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
