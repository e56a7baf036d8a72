#!/usr/bin/env python3
"""The Jinja2 peer of corpus e: renders one page per row of rows.tsv with page.html.j2
(named by the row's id) and the index with index.html.j2, as Shift-JIS with CR LF.

    python3 bench/jinja_peer.py PEER-DIR OUT-DIR
"""
import os
import sys

import jinja2


def main(src, out):
    with open(os.path.join(src, "rows.tsv"), encoding="utf-8") as f:
        header, *lines = f.read().split("\n")
    columns = header.split("\t")
    rows = [dict(zip(columns, line.split("\t"))) for line in lines if line]
    env = jinja2.Environment(loader=jinja2.FileSystemLoader(src), autoescape=False,
                             keep_trailing_newline=True, trim_blocks=True,
                             newline_sequence="\r\n")
    page = env.get_template("page.html.j2")
    os.makedirs(out, exist_ok=True)
    for r in rows:
        with open(os.path.join(out, r["id"] + ".html"), "wb") as f:
            f.write(page.render(r=r).encode("cp932"))
    index = env.get_template("index.html.j2")
    with open(os.path.join(out, "index.html"), "wb") as f:
        f.write(index.render(rows=rows).encode("cp932"))


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(f"usage: {sys.argv[0]} PEER-DIR OUT-DIR")
    main(sys.argv[1], sys.argv[2])
