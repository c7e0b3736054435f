#!/usr/bin/env python3
"""Writes the seed inputs of console_font_fuzz and inflate_fuzz: tiny fonts made here (PSF1 and
PSF2, with and without a Unicode table, plain and gzip-compressed) and DEFLATE streams of each
block type. Run from the repository's top folder; the output is committed."""
import gzip
import os
import struct
import zlib

CORPUS = os.path.join(os.path.dirname(__file__), "corpus")


def glyphs(count, height, row_bytes=1):
    out = bytearray()
    for g in range(count):
        for r in range(height):
            out.append((g * 131 + r * 17) & 0xFF)
            out.extend(b"\0" * (row_bytes - 1))
    return bytes(out)


def psf1(count, table):
    mode = (1 if count == 512 else 0) | (2 if table else 0)
    out = bytes([0x36, 0x04, mode, 16]) + glyphs(count, 16)
    if table:
        for g in range(count):
            if 32 <= g < 127:
                out += struct.pack("<H", g)
            if g == ord("A"):
                out += struct.pack("<HHH", 0xFFFE, ord("A"), 0x0301)
            out += struct.pack("<H", 0xFFFF)
    return out


def psf2(count, table):
    out = b"\x72\xb5\x4a\x86" + struct.pack("<7I", 0, 32, 1 if table else 0, count, 16, 16, 8) + glyphs(count, 16)
    if table:
        for g in range(count):
            if g < 256:
                out += chr(0x2500 + g if g >= 128 else g).encode()
            if g == ord("e"):
                out += b"\xfe" + "e\u0301".encode()
            out += b"\xff"
    return out


def raw_deflate(data, strategy=zlib.Z_DEFAULT_STRATEGY):
    c = zlib.compressobj(9, zlib.DEFLATED, -15, 9, strategy)
    return c.compress(data) + c.flush()


def write(fuzzer, name, data):
    folder = os.path.join(CORPUS, fuzzer)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


fonts = {
    "psf1_table": psf1(256, True),
    "psf1_512": psf1(512, False),
    "psf2_table": psf2(256, True),
    "psf2_plain": psf2(256, False),
}
for name, data in fonts.items():
    write("console_font_fuzz", name, data)
    write("console_font_fuzz", name + ".gz", gzip.compress(data, mtime=0))
# Two members, as cat a.gz b.gz makes.
half = len(fonts["psf2_table"]) // 2
write("console_font_fuzz", "psf2_table_two_members.gz",
      gzip.compress(fonts["psf2_table"][:half], mtime=0) + gzip.compress(fonts["psf2_table"][half:], mtime=0))

text = " ".join(str(i * i) for i in range(1, 200)).encode()
write("inflate_fuzz", "stored", b"\x01\x05\x00\xfa\xffRedo ")
write("inflate_fuzz", "fixed", raw_deflate(text[:30], zlib.Z_FIXED))
write("inflate_fuzz", "dynamic", raw_deflate(text))
write("inflate_fuzz", "gzip", gzip.compress(text, mtime=0))
write("inflate_fuzz", "gzip_two_members", gzip.compress(text[:100], mtime=0) + gzip.compress(text[100:], mtime=0))
