#!/usr/bin/env python3
"""Generates the benchmark corpora a-h and the matching inputs of the peer programs.

Each corpus is a folder holding a definition file site.txt (Shift-JIS, CR LF) and the
files it imports; every corpus exports what it builds below out/. N counts directives
(a, b, c, d, e, h) or megabytes of markup (f, g).

    python3 bench/corpus.py KIND N DEST      writes corpus KIND at size N into DEST
"""
import itertools
import os
import sys

KINDS = "abcdefgh"
DESCRIPTIONS = {
    "a": "N distinct imports",
    "b": "N components, each included once",
    "c": "one component included N times",
    "d": "N loops over N small tables",
    "e": "N rows into N pages + index",
    "f": "N MB of ja2xhtml markup",
    "g": "one line of ruby forms, N MB",
    "h": "N exports to distinct files",
}

WORDS = ["茶房", "新茶", "玉露", "煎茶", "羊羹", "最中", "静岡", "京都", "八女", "季節",
         "お菓子", "ご予約", "営業時間", "所在地", "駅の北口", "白い看板", "川沿い", "目印"]
PHRASES = ["ようこそお越しくださいました", "本日のおすすめをご用意しています",
           "ご予約はお電話でどうぞ", "季節のお茶を味わってください", "定休日は水曜日です"]


def word(k):
    return WORDS[k % len(WORDS)] + WORDS[(k // len(WORDS)) % len(WORDS)]


def phrase(k):
    return PHRASES[k % len(PHRASES)]


def write_text(path, text):
    """Writes text (LF line ends) as Shift-JIS with CR LF line ends."""
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    with open(path, "wb") as f:
        f.write(text.replace("\n", "\r\n").encode("cp932"))


def export_block(path, body_lines):
    return [f"{{: begin-define-export({path}) :}}", *body_lines, "{: end-define-export :}", ""]


# --- a: N distinct imports -------------------------------------------------------------
def corpus_a(n, dest):
    for k in range(n):
        write_text(f"{dest}/parts/p{k}.txt", f"<p>部品{k}：{phrase(k)}</p>\n")
    body = [f"{{: import(parts/p{k}.txt) :}}" for k in range(n)]
    return export_block("out/a.html", body)


# --- b: N distinct components, each included once --------------------------------------
def corpus_b(n, dest):
    lines = []
    for k in range(n):
        lines += [f"{{: begin-define-component(c{k}) :}}", f"<p>部品{k}：{phrase(k)}</p>",
                  "{: end-define-component :}"]
    lines.append("")
    return lines + export_block("out/b.html", [f"{{: include(c{k}) :}}" for k in range(n)])


# --- c: one component included N times --------------------------------------------------
def corpus_c(n, dest):
    lines = ["{: begin-define-component(item) :}", f"<p>{phrase(0)}</p>",
             "{: end-define-component :}", ""]
    body = []
    for k in range(n):
        body += [f"<h2>{k}番目</h2>", "{: include(item) :}"]
    return lines + export_block("out/c.html", body)


# --- d: N small loops over N small tables ----------------------------------------------
def corpus_d(n, dest):
    lines = []
    for k in range(n):
        lines += [f"{{: begin-define-table(t{k}) :}}", "col\tval"]
        lines += [f"{word(k + j)}\t{k * 3 + j}" for j in range(3)]
        lines += ["{: end-define-table :}"]
    lines.append("")
    body = []
    for k in range(n):
        body += [f"{{: begin-exec-loop(t{k} as r) :}}",
                 "<li>{: loop(r.col) :}：{: loop(r.val) :}</li>", "{: end-exec-loop :}"]
    return lines + export_block("out/d.html", body)


# --- e: one table of N rows into N pages plus an index ---------------------------------
COLUMNS = ["id", "name", "price", "note"]

# The page and index templates, written once with {col} where a cell goes; the
# definition file gets loop references there, the Jinja2 peer gets {{ r.col }}.
PAGE = """<?xml version="1.0" encoding="Shift_JIS"?>
<html xmlns="http://www.w3.org/1999/xhtml" xml:lang="ja" lang="ja">
<head>
<meta http-equiv="Content-Type" content="text/html; charset=Shift_JIS" />
<title>{name} - 茶房もるばね</title>
</head>
<body>
<h1>{name}</h1>
<p>品番：{id}</p>
<p>値段：{price}円</p>
<p>{note}</p>
<p><a href="index.html">お品書きへ戻る</a></p>
</body>
</html>"""
INDEX_HEAD = """<?xml version="1.0" encoding="Shift_JIS"?>
<html xmlns="http://www.w3.org/1999/xhtml" xml:lang="ja" lang="ja">
<head>
<meta http-equiv="Content-Type" content="text/html; charset=Shift_JIS" />
<title>お品書き - 茶房もるばね</title>
</head>
<body>
<h1>お品書き</h1>
<ul>"""
INDEX_ITEM = """<li><a href="{id}.html">{name}</a>（{price}円）</li>"""
INDEX_TAIL = """</ul>
</body>
</html>"""


def rows_e(n):
    return [{"id": f"r{k:06d}", "name": f"{word(k)}{k}", "price": str(100 + (k * 37) % 900),
             "note": f"{phrase(k)}。{word(k + 7)}と合わせてどうぞ。"} for k in range(n)]


def fill(template, fmt):
    return template.format(**{c: fmt(c) for c in COLUMNS})


def corpus_e(n, dest):
    lines = ["{: begin-define-table(items) :}", "\t".join(COLUMNS)]
    lines += ["\t".join(r[c] for c in COLUMNS) for r in rows_e(n)]
    lines += ["{: end-define-table :}", ""]
    ref = lambda c: f"{{: loop(r.{c}) :}}"
    lines += ["{: begin-exec-loop(items as r) :}"]
    lines += export_block(f"out/{ref('id')}.html", fill(PAGE, ref).split("\n"))[:-1]
    lines += ["{: end-exec-loop :}", ""]
    index = INDEX_HEAD.split("\n") + ["{: begin-exec-loop(items as r) :}",
                                       fill(INDEX_ITEM, ref), "{: end-exec-loop :}"]
    return lines + export_block("out/index.html", index + INDEX_TAIL.split("\n"))


def jinja_inputs(n, dest):
    """The Jinja2 peer's inputs for corpus e: the same rows (UTF-8 TSV) and templates."""
    ref = lambda c: f"{{{{ r.{c} }}}}"
    os.makedirs(dest, exist_ok=True)
    with open(f"{dest}/rows.tsv", "w", encoding="utf-8", newline="\n") as f:
        f.write("\t".join(COLUMNS) + "\n")
        for r in rows_e(n):
            f.write("\t".join(r[c] for c in COLUMNS) + "\n")
    with open(f"{dest}/page.html.j2", "w", encoding="utf-8", newline="\n") as f:
        f.write(fill(PAGE, ref) + "\n")
    with open(f"{dest}/index.html.j2", "w", encoding="utf-8", newline="\n") as f:
        f.write(INDEX_HEAD + "\n{% for r in rows %}\n" + fill(INDEX_ITEM, ref)
                + "\n{% endfor %}\n" + INDEX_TAIL + "\n")


def hugo_site(n, dest):
    """A Hugo site rendering the pages of corpus e: one content file per row, ugly URLs."""
    os.makedirs(f"{dest}/content", exist_ok=True)
    os.makedirs(f"{dest}/layouts/_default", exist_ok=True)
    with open(f"{dest}/config.toml", "w", encoding="utf-8") as f:
        f.write('baseURL = "http://example.org/"\nuglyURLs = true\ndisableHugoGeneratorInject = true\n'
                'disableKinds = ["taxonomy", "term", "RSS", "sitemap", "robotsTXT", "404", "section"]\n')
    param = lambda c: f"{{{{ .Params.{c} }}}}"
    # Hugo escapes a literal XML declaration in a template; pass it through as HTML.
    xml_decl, _ = PAGE.split("\n", 1)
    safe = lambda t: t.replace(xml_decl, '{{ `' + xml_decl + '` | safeHTML }}', 1)
    with open(f"{dest}/layouts/_default/single.html", "w", encoding="utf-8") as f:
        f.write(safe(fill(PAGE, param)) + "\n")
    with open(f"{dest}/layouts/index.html", "w", encoding="utf-8") as f:
        item = fill(INDEX_ITEM, param)
        f.write(safe(INDEX_HEAD) + '\n{{ range sort .Site.RegularPages "Params.id" }}\n' + item
                + "\n{{ end }}\n" + INDEX_TAIL + "\n")
    for r in rows_e(n):
        with open(f"{dest}/content/{r['id']}.md", "w", encoding="utf-8") as f:
            f.write("---\n" + "".join(f'{c}: "{r[c]}"\n' for c in COLUMNS)
                    + f'title: "{r["name"]}"\n---\n')


# --- f: about N MB of ja2xhtml markup ----------------------------------------------------
def markup_units():
    """Endless mixed markup: paragraphs, lists, tables, headings, code, ruby and links."""
    for k in itertools.count():
        w, p = word(k), phrase(k)
        yield [f"★{w}の案内{k}",
               f"\t★{w}について",
               f"｜{p}。小さな 茶房〔さぼう〕で{w}をどうぞ。◆詳しくは【リンク：page{k}.html, {w}】へ。",
               f"｜お問い合わせは【リンク：mailto:info{k}@example.jp】まで。",
               f"\t・{w}",
               f"\t・{word(k + 1)}と{word(k + 2)}",
               f"\t\t①{p}",
               f"\t\t①{word(k + 3)}の 季節〔きせつ〕",
               f"□■品名\t■産地\t■値段",
               f"□{w}\t{word(k + 4)}\t{100 + k % 900}円",
               f"□{word(k + 5)}\t{word(k + 6)}\t{200 + k % 700}円",
               f"●{w}",
               f"○{p}",
               f"：if (a < b && c > \"{k}\") {{ x = '{w}'; }}",
               f"：<p class=\"d1\">{p}</p>",
               f"{p}（{k}）"]


def markdown_units():
    """The Markdown counterpart of markup_units: the same kinds of unit and text."""
    for k in itertools.count():
        w, p = word(k), phrase(k)
        yield [f"# {w}の案内{k}", "",
               f"## {w}について", "",
               f"{p}。小さな <ruby>茶房<rt>さぼう</rt></ruby>で{w}をどうぞ。<br />詳しくは[{w}](page{k}.html)へ。",
               f"お問い合わせは<mailto:info{k}@example.jp>まで。", "",
               f"- {w}",
               f"- {word(k + 1)}と{word(k + 2)}", "",
               f"  1. {p}",
               f"  2. {word(k + 3)}の <ruby>季節<rt>きせつ</rt></ruby>", "",
               "| 品名 | 産地 | 値段 |", "|---|---|---|",
               f"| {w} | {word(k + 4)} | {100 + k % 900}円 |",
               f"| {word(k + 5)} | {word(k + 6)} | {200 + k % 700}円 |", "",
               f"**{w}**", f": {p}", "",
               "```",
               f"if (a < b && c > \"{k}\") {{ x = '{w}'; }}",
               f"<p class=\"d1\">{p}</p>",
               "```", "",
               f"{p}（{k}）", ""]


def take_bytes(units, encoding, limit):
    """Lines from units until their encoded size (with CR LF) reaches limit bytes."""
    out, size = [], 0
    for unit in units:
        for line in unit:
            out.append(line)
            size += len(line.encode(encoding)) + 2
        if size >= limit:
            return out


def corpus_f(n, dest):
    body = take_bytes(markup_units(), "cp932", int(n * 1_000_000))
    return export_block("out/f.html", ["{: begin-exec-convert(ja2xhtml) :}", *body,
                                       "{: end-exec-convert :}"])


def markup_body(n_mb, path):
    """The body of corpus f's conversion block at about n_mb MB (Shift-JIS, CR LF)."""
    write_text(path, "\n".join(take_bytes(markup_units(), "cp932", int(n_mb * 1_000_000))) + "\n")


def markdown_input(n_mb, path):
    """A Markdown file of about n_mb MB (UTF-8) with the structure of corpus f."""
    lines = take_bytes(markdown_units(), "utf-8", int(n_mb * 1_000_000))
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


# --- g: one long line of ruby forms --------------------------------------------------------
def corpus_g(n, dest):
    pieces, size, k, limit = ["｜"], 2, 0, int(n * 1_000_000)
    pairs = [("茶房", "さぼう"), ("季節", "きせつ"), ("新茶", "しんちゃ"), ("羊羹", "ようかん")]
    while size < limit:
        base, reading = pairs[k % len(pairs)]
        piece = f"と {base}〔{reading}〕"
        pieces.append(piece)
        size += len(piece.encode("cp932"))
        k += 1
    return export_block("out/g.html", ["{: begin-exec-convert(ja2xhtml) :}", "".join(pieces),
                                       "{: end-exec-convert :}"])


# --- h: N exports to distinct files --------------------------------------------------------
def corpus_h(n, dest):
    lines = []
    for k in range(n):
        lines += export_block(f"out/h{k}.html", [f"<p>{k}：{phrase(k)}</p>"])
    return lines


BUILDERS = {"a": corpus_a, "b": corpus_b, "c": corpus_c, "d": corpus_d,
            "e": corpus_e, "f": corpus_f, "g": corpus_g, "h": corpus_h}


def make(kind, n, dest):
    """Writes corpus kind at size n into dest; returns the definition file's path."""
    os.makedirs(dest, exist_ok=True)
    lines = BUILDERS[kind](n, dest)
    site = os.path.join(dest, "site.txt")
    write_text(site, "\n".join(lines) + "\n")
    return site


def main(argv):
    if len(argv) != 4 or argv[1] not in BUILDERS:
        sys.exit(f"usage: {argv[0]} KIND({KINDS}) N DEST")
    n = float(argv[2]) if argv[1] in "fg" else int(argv[2])
    print(make(argv[1], n, argv[3]))


if __name__ == "__main__":
    main(sys.argv)
