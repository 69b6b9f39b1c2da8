#!/usr/bin/env python3
"""Reads a DXF drawing with ezdxf, audits it and checks its LINE entities and layers.

usage: audit_dxf.py FILE EXPECTED_LINES
Exit 0 when the audit finds no error and the drawing holds EXPECTED_LINES lines on the
layers CUT and FEED; 1 otherwise, with the reason on standard error.
"""
import sys

import ezdxf


def main() -> int:
    path, expected = sys.argv[1], int(sys.argv[2])
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    for error in auditor.errors:
        print(f"audit error: {error.message}", file=sys.stderr)
    lines = doc.modelspace().query("LINE")
    problems = []
    if auditor.has_errors:
        problems.append(f"{len(auditor.errors)} audit errors")
    if len(lines) != expected:
        problems.append(f"{len(lines)} lines, expected {expected}")
    if {line.dxf.layer for line in lines} - {"CUT", "FEED"}:
        problems.append("a line on another layer than CUT or FEED")
    for name in ("CUT", "FEED"):
        if name not in doc.layers:
            problems.append(f"layer {name} missing")
    for problem in problems:
        print(f"{path}: {problem}", file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
