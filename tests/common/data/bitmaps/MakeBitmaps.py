#!/usr/bin/env python3
"""Writes the small test bitmaps beside this script (run it to remake them).

Each has its own bit count, colour-table size and pixel pattern, and the
replacement colour (255, 0, 255) stands in several colour-table entries."""
import os
import struct

MAGENTA = (255, 0, 255)
HERE = os.path.dirname(os.path.abspath(__file__))


def write(name, width, height, bits, table, rows, used=0, top_down=False):
    """rows: top row first, each a list of palette indexes or (r, g, b)."""
    stride = (width * bits + 31) // 32 * 4
    data = bytearray()
    ordered = rows if top_down else list(reversed(rows))
    for row in ordered:
        line = bytearray(stride)
        for x, value in enumerate(row):
            if bits == 24:
                r, g, b = value
                line[x * 3:x * 3 + 3] = bytes((b, g, r))
            else:
                bit = x * bits
                shift = 8 - bits - bit % 8
                line[bit // 8] |= value << shift
        data += line
    colours = b"".join(bytes((b, g, r, 0)) for (r, g, b) in table)
    header = struct.pack("<IiiHHIIiiII", 40, width, -height if top_down else height, 1, bits, 0, len(data),
                         3780, 3780, used, 0)
    offset = 14 + len(header) + len(colours)
    file_header = struct.pack("<2sIHHI", b"BM", offset + len(data), 0, 0, offset)
    with open(os.path.join(HERE, name), "wb") as out:
        out.write(file_header + header + colours + data)


# 1 bit, used-colour count 0: two entries, magenta in the second.
write("Mono.bmp", 9, 3, 1, [(0, 0, 0), MAGENTA],
      [[1, 0, 0, 0, 0, 0, 0, 0, 1], [0, 1, 0, 1, 0, 1, 0, 1, 0], [1, 1, 1, 0, 0, 0, 0, 1, 1]])

# 4 bits, used-colour count 0: sixteen entries, magenta in entries 2, 7 and 15.
table16 = [(i * 16, 255 - i * 16, (i * 40) % 256) for i in range(16)]
for i in (2, 7, 15):
    table16[i] = MAGENTA
write("Sixteen.bmp", 5, 4, 4, table16,
      [[0, 1, 2, 3, 4], [5, 6, 7, 8, 9], [10, 11, 12, 13, 14], [15, 0, 2, 7, 1]])

# 8 bits, used-colour count 20: magenta in entries 0, 5 and 19.
table20 = [(200 - i * 10, i * 12, 100 + i * 5) for i in range(20)]
for i in (0, 5, 19):
    table20[i] = MAGENTA
write("Twenty.bmp", 7, 5, 8, table20,
      [[(x + y * 7) % 20 for x in range(7)] for y in range(5)], used=20)

# 8 bits, used-colour count 0 (256 entries), rows stored top-down.
table256 = [(i, (i * 3) % 256, 255 - i) for i in range(256)]
write("TopDown.bmp", 3, 2, 8, table256, [[0, 128, 255], [17, 34, 51]], top_down=True)

# 24 bits: no colour table; a magenta pixel that no replacement may touch.
write("TrueColour.bmp", 6, 4, 24, [],
      [[(255, 0, 0), (0, 255, 0), (0, 0, 255), MAGENTA, (10, 20, 30), (250, 240, 230)],
       [(1, 2, 3), (4, 5, 6), (7, 8, 9), (10, 11, 12), (13, 14, 15), (16, 17, 18)],
       [(255, 255, 255), (0, 0, 0), (128, 128, 128), (64, 64, 64), (32, 32, 32), (16, 16, 16)],
       [(9, 99, 199), (199, 99, 9), MAGENTA, (0, 0, 0), (255, 255, 0), (0, 255, 255)]])
