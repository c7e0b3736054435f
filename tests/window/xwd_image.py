"""Window captures: the pixels of an X window dump (xwd) as RGB, and RGB written as PNG.

Only the formats an X server of 24 or 32 bits per pixel gives (ZPixmap, TrueColor) are read.
"""

import struct
import zlib

HEADER_FIELDS = 25


class XwdError(Exception):
    pass


def read_xwd(data):
    """(width, height, rgb): the window's pixels, 3 bytes each, row after row from the top."""
    if len(data) < HEADER_FIELDS * 4:
        raise XwdError("the dump is shorter than its header")
    fields = struct.unpack(">%dI" % HEADER_FIELDS, data[: HEADER_FIELDS * 4])
    (header_size, version, pixmap_format, _depth, width, height, _xoffset, byte_order, _unit, _bit_order,
     _pad, bits_per_pixel, bytes_per_line, _visual, red_mask, green_mask, blue_mask, _bits_per_rgb,
     _entries, colours) = fields[:20]
    if version != 7 or pixmap_format != 2 or bits_per_pixel not in (24, 32):
        raise XwdError("not a 24- or 32-bit ZPixmap dump (version %d, format %d, %d bits)"
                       % (version, pixmap_format, bits_per_pixel))
    start = header_size + colours * 12
    step = bits_per_pixel // 8
    if len(data) < start + bytes_per_line * height:
        raise XwdError("the dump holds fewer rows than it says")
    order = "<" if byte_order == 0 else ">"

    def shift_of(mask):
        return (mask & -mask).bit_length() - 1

    shifts = [shift_of(m) for m in (red_mask, green_mask, blue_mask)]
    rgb = bytearray(width * height * 3)
    out = 0
    for y in range(height):
        row = start + y * bytes_per_line
        for x in range(width):
            at = row + x * step
            if step == 4:
                (pixel,) = struct.unpack_from(order + "I", data, at)
            else:
                b = data[at:at + 3]
                pixel = int.from_bytes(b, "little" if byte_order == 0 else "big")
            rgb[out] = (pixel & red_mask) >> shifts[0]
            rgb[out + 1] = (pixel & green_mask) >> shifts[1]
            rgb[out + 2] = (pixel & blue_mask) >> shifts[2]
            out += 3
    return width, height, bytes(rgb)


def write_png(path, width, height, rgb):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    rows = b"".join(b"\x00" + rgb[y * width * 3:(y + 1) * width * 3] for y in range(height))
    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(rows, 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)
