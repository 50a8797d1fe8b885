"""Reads the PNG files the asset build writes (8-bit RGB or RGBA, not interlaced).

Used to turn a rendered picture into PPM for cjpeg, to check that every picture
decodes, and to embed pictures in the review sheets.
"""
import struct
import zlib


def read(path):
    """Returns (width, height, channels, rows) with rows a list of bytes objects."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file")
    pos = 8
    idat = []
    w = h = None
    ctype = None
    while pos < len(data):
        ln, typ = struct.unpack(">I4s", data[pos:pos + 8])
        chunk = data[pos + 8:pos + 8 + ln]
        crc = struct.unpack(">I", data[pos + 8 + ln:pos + 12 + ln])[0]
        if zlib.crc32(typ + chunk) & 0xFFFFFFFF != crc:
            raise ValueError(f"bad CRC in {typ!r}")
        if typ == b"IHDR":
            w, h, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", chunk)
            if depth != 8 or ctype not in (2, 6) or interlace:
                raise ValueError("unsupported PNG layout")
        elif typ == b"IDAT":
            idat.append(chunk)
        elif typ == b"IEND":
            break
        pos += 12 + ln
    if w is None:
        raise ValueError("no IHDR")
    ch = 4 if ctype == 6 else 3
    raw = zlib.decompress(b"".join(idat))
    stride = w * ch
    rows = []
    prev = bytearray(stride)
    p = 0
    for _ in range(h):
        ft = raw[p]
        line = bytearray(raw[p + 1:p + 1 + stride])
        p += 1 + stride
        if ft == 1:
            for i in range(ch, stride):
                line[i] = (line[i] + line[i - ch]) & 255
        elif ft == 2:
            for i in range(stride):
                line[i] = (line[i] + prev[i]) & 255
        elif ft == 3:
            for i in range(stride):
                left = line[i - ch] if i >= ch else 0
                line[i] = (line[i] + ((left + prev[i]) >> 1)) & 255
        elif ft == 4:
            for i in range(stride):
                a = line[i - ch] if i >= ch else 0
                b = prev[i]
                c = prev[i - ch] if i >= ch else 0
                pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
                pr = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pr) & 255
        elif ft != 0:
            raise ValueError("bad filter")
        rows.append(bytes(line))
        prev = line
    return w, h, ch, rows


def info(path):
    """Width and height from the header, after checking the chunk layout and CRCs."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file")
    pos = 8
    w = h = None
    seen_end = False
    comp = zlib.decompressobj()
    while pos + 8 <= len(data):
        ln, typ = struct.unpack(">I4s", data[pos:pos + 8])
        chunk = data[pos + 8:pos + 8 + ln]
        if len(chunk) != ln or pos + 12 + ln > len(data):
            raise ValueError("truncated")
        crc = struct.unpack(">I", data[pos + 8 + ln:pos + 12 + ln])[0]
        if zlib.crc32(typ + chunk) & 0xFFFFFFFF != crc:
            raise ValueError(f"bad CRC in {typ!r}")
        if typ == b"IHDR":
            w, h = struct.unpack(">II", chunk[:8])
        elif typ == b"IDAT":
            comp.decompress(chunk)
        elif typ == b"IEND":
            seen_end = True
            break
        pos += 12 + ln
    if w is None or not seen_end or not comp.eof:
        raise ValueError("incomplete PNG")
    return w, h


def png_to_ppm(src, dst):
    w, h, ch, rows = read(src)
    with open(dst, "wb") as f:
        f.write(b"P6\n%d %d\n255\n" % (w, h))
        for r in rows:
            if ch == 3:
                f.write(r)
            else:
                out = bytearray(w * 3)
                out[0::3] = r[0::4]
                out[1::3] = r[1::4]
                out[2::3] = r[2::4]
                f.write(out)


def jpeg_size(path):
    """Width and height from a JPEG's frame header."""
    with open(path, "rb") as f:
        d = f.read()
    i = 2
    while i + 9 < len(d):
        if d[i] != 0xFF:
            raise ValueError("bad JPEG marker")
        m = d[i + 1]
        ln = (d[i + 2] << 8) | d[i + 3]
        if m in (0xC0, 0xC1, 0xC2):
            return (d[i + 7] << 8) | d[i + 8], (d[i + 5] << 8) | d[i + 6]
        i += 2 + ln
    raise ValueError("no JPEG frame header")


def size(path):
    return jpeg_size(path) if path.endswith(".jpg") else info(path)
