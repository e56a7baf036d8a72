#!/usr/bin/env python3
"""Prints a C++ string literal holding the Shift-JIS (code page 932) bytes of each
argument, for product sources that must not depend on the compiler's charset.
Usage: tools/sjis_literal.py TEXT... (a backslash stays a backslash: "\\n" is the two characters)"""
import sys


def literal(text: str) -> str:
    out, prev_hex = [], False
    for b in text.encode("cp932"):
        c = chr(b)
        if b >= 0x80 or b < 0x20 or c in '"\\':
            esc = {0x0A: "\\n", 0x0D: "\\r", 0x09: "\\t", 0x22: '\\"', 0x5C: "\\\\"}.get(b)
            out.append(esc or "\\x%02X" % b)
            prev_hex = esc is None
        else:
            if prev_hex and c in "0123456789abcdefABCDEF":
                out.append('" "')
            out.append(c)
            prev_hex = False
    return '"' + "".join(out) + '"'


for arg in sys.argv[1:]:
    print(literal(arg))
