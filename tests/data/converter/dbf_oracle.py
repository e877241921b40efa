#!/usr/bin/python3
"""Reads a dBASE table with independent readers and prints it in one plain form.

Usage: dbf_oracle.py dbfread|dbf TABLE.dbf

Both readers take the code page the table is marked with, as they do by
default; texts are printed in UTF-8.

Output: one header line per field "F name type length decimals", then one line
per record: "R" and the values separated by the byte 0x1F, each value as
 - N/F: the exact decimal text (no float rounding), empty when null,
 - D: YYYY-MM-DD, empty when null,
 - C: the text with its trailing blanks removed,
 - M: the memo text, with "\\n" for line ends, "<null>" when there is none.
"""
import sys
from decimal import Decimal


def fmt_memo(v):
    if v is None:
        return "<null>"
    if isinstance(v, bytes):
        v = v.decode("latin-1")
    return v.replace("\\", "\\\\").replace("\n", "\\n").replace("\r", "\\r")


def fmt_num(v):
    if v is None:
        return ""
    return str(Decimal(str(v)) if not isinstance(v, Decimal) else v)


def with_dbfread(path):
    import dbfread
    from dbfread import FieldParser

    class ExactParser(FieldParser):
        def parseN(self, field, data):
            data = data.strip().strip(b"*")
            return Decimal(data.decode("ascii")) if data else None

        def parseF(self, field, data):
            return self.parseN(field, data)

    t = dbfread.DBF(path, parserclass=ExactParser)
    types = {}
    for f in t.fields:
        types[f.name] = f.type
        print("F %s %s %d %d" % (f.name, f.type, f.length, f.decimal_count))
    for rec in t:
        out = []
        for name, v in rec.items():
            ty = types[name]
            if ty in "NF":
                out.append(fmt_num(v))
            elif ty == "D":
                out.append("" if v is None else v.isoformat())
            elif ty == "M":
                out.append(fmt_memo(v))
            else:
                out.append(v.rstrip(" "))
        print("R " + "\x1f".join(out))


def exact_decimal(data):
    return Decimal(data.decode("ascii") if isinstance(data, bytes) else data)


def with_dbf(path):
    import dbf
    t = dbf.Table(path, default_data_types={"N": (exact_decimal, type(None)),
                                      "F": (exact_decimal, type(None))})
    t.open(dbf.READ_ONLY)
    try:
        for name in t.field_names:
            info = t.field_info(name)
            ty = chr(info.field_type) if isinstance(info.field_type, int) else str(info.field_type)
            print("F %s %s %d %d" % (name.upper(), ty[-1], info.length, info.decimal))
        for rec in t:
            out = []
            for name in t.field_names:
                info = t.field_info(name)
                ty = chr(info.field_type) if isinstance(info.field_type, int) else str(info.field_type)
                ty = ty[-1]
                v = rec[name]
                if ty in "NF":
                    out.append(fmt_num(v))
                elif ty == "D":
                    out.append("" if not v else v.isoformat())
                elif ty == "M":
                    out.append(fmt_memo(v if v else None))
                else:
                    out.append(v.rstrip(" ") if v is not None else "")
            print("R " + "\x1f".join(out))
    finally:
        t.close()


if __name__ == "__main__":
    sys.stdout.reconfigure(encoding="utf-8")
    {"dbfread": with_dbfread, "dbf": with_dbf}[sys.argv[1]](sys.argv[2])
