"""Turns the display fields of fixed-length records written by GnuCOBOL in
ASCII into EBCDIC (code page 037), as a mainframe would have written them;
binary and packed fields are left as they are.

    to_ebcdic.py IN OUT LENGTH FIELD...

LENGTH is the record length; each FIELD is KIND:OFFSET:SIZE with KIND X
(text), S (signed zoned decimal, sign in the zone of the last digit) or
U (unsigned zoned decimal).
"""
import sys


def zoned(data, signed):
    # GnuCOBOL marks a negative number by the zone 7 of its last digit.
    negative = signed and (data[-1] & 0xF0) == 0x70
    digits = bytes(0xF0 | (b & 0x0F) for b in data)
    zone = 0xD0 if negative else (0xC0 if signed else 0xF0)
    return digits[:-1] + bytes([zone | (data[-1] & 0x0F)])


def main():
    src, dst, length = sys.argv[1], sys.argv[2], int(sys.argv[3])
    fields = []
    for arg in sys.argv[4:]:
        kind, offset, size = arg.split(":")
        fields.append((kind, int(offset), int(size)))
    data = open(src, "rb").read()
    if len(data) % length:
        sys.exit("%s: %d bytes is no whole number of %d-byte records" % (src, len(data), length))
    out = bytearray(data)
    for start in range(0, len(data), length):
        for kind, offset, size in fields:
            at = start + offset
            piece = data[at:at + size]
            if kind == "X":
                piece = piece.decode("ascii").encode("cp037")
            else:
                piece = zoned(piece, kind == "S")
            out[at:at + size] = piece
    open(dst, "wb").write(bytes(out))


main()
