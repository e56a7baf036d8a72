#!/usr/bin/env python3
"""The Jinja2 peer of corpus e: renders one page per row of rows.tsv with page.html.j2
(named by the row's id) and the index with index.html.j2, as Shift-JIS with CR LF.

    python3 bench/jinja_peer.py [--durable] PEER-DIR OUT-DIR

Pages are written plainly; with --durable as tesvindo writes its exports: each to a
temporary file, then one syncfs, then each renamed into place.
"""
import ctypes
import os
import sys

import jinja2


class Writer:
    def __init__(self, durable):
        self.durable = durable
        self.pending = []

    def write(self, path, data):
        target = path + ".tmp" if self.durable else path
        with open(target, "wb") as f:
            f.write(data)
        if self.durable:
            self.pending.append((target, path))

    def commit(self, out):
        if not self.durable:
            return
        fd = os.open(out, os.O_RDONLY)
        try:
            if ctypes.CDLL(None, use_errno=True).syncfs(fd) != 0:
                raise OSError(ctypes.get_errno(), "syncfs")
        finally:
            os.close(fd)
        for temp, path in self.pending:
            os.replace(temp, path)


def main(src, out, durable):
    with open(os.path.join(src, "rows.tsv"), encoding="utf-8") as f:
        header, *lines = f.read().split("\n")
    columns = header.split("\t")
    rows = [dict(zip(columns, line.split("\t"))) for line in lines if line]
    env = jinja2.Environment(loader=jinja2.FileSystemLoader(src), autoescape=False,
                             keep_trailing_newline=True, trim_blocks=True,
                             newline_sequence="\r\n")
    page = env.get_template("page.html.j2")
    os.makedirs(out, exist_ok=True)
    writer = Writer(durable)
    for r in rows:
        writer.write(os.path.join(out, r["id"] + ".html"), page.render(r=r).encode("cp932"))
    index = env.get_template("index.html.j2")
    writer.write(os.path.join(out, "index.html"), index.render(rows=rows).encode("cp932"))
    writer.commit(out)


if __name__ == "__main__":
    args = sys.argv[1:]
    durable = args[:1] == ["--durable"]
    if durable:
        args = args[1:]
    if len(args) != 2:
        sys.exit(f"usage: {sys.argv[0]} [--durable] PEER-DIR OUT-DIR")
    main(args[0], args[1], durable)
