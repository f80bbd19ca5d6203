"""The words of the story comics: for every page and every language, a picture the size of the
page holding its caption boxes, written from the captions in the language tables
(content/languages/<language>.json, keys from comic_story.py) as
TransltableUIs/<language>/Comic/<page name>_Text. A translator edits the table and runs this
again; nobody edits the pictures.

The engine's SVG loader draws no text, so every letter is written as its outline, taken from
the game's interface font. A character the font has no glyph for stops the run with its
language, key and character. Each picture names a digest of the words it was made from, so a
test can tell a picture whose table words have changed since.

    python3 tools/art/comic_text.py       (also run by make_art.py)
"""

import hashlib
import json
import os
import sys
import unicodedata

from svgkit import Svg, INK, CREAM, fmt
import comic_story as S

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
LANGUAGES = ("english", "chinese", "spanish", "french")
FONT = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"  # the interface's standard face

FONT_PX = 36            # caption letters, page pixels (the page is 1600 wide)
LINE = 1.32             # line height, in letter sizes
BOX_MAX_W = 700         # a caption box's widest, page pixels
PAD_X, PAD_Y = 26, 18   # words to the box's edge
INSET = 26              # box to the panel's edge
EMBOLDEN = 1.1          # outline stroke around each letter, page pixels

# No line starts with these (they stay with the word before) ...
NO_START = set("!?:;,.)]}»…、。，！？：；）」』”’")
# ... and none ends with these.
NO_END = set("([{«“‘「『")


def words_digest(texts):
    """The digest a picture carries of the words it shows (MD5 of them, one per line, UTF-8)."""
    return hashlib.md5("\n".join(texts).encode("utf-8")).hexdigest()


class Face:
    def __init__(self, path=FONT):
        try:
            from fontTools.ttLib import TTFont
        except ImportError:
            sys.exit("comic_text: needs the Debian package python3-fonttools (tools/bootstrap.sh installs it)")
        self.font = TTFont(path, fontNumber=0, lazy=True)
        self.cmap = self.font.getBestCmap()
        self.glyphs = self.font.getGlyphSet()
        self.upm = self.font["head"].unitsPerEm
        self.hmtx = self.font["hmtx"]
        os2 = self.font["OS/2"]
        self.ascent = os2.sTypoAscender

    def has(self, ch):
        return ord(ch) in self.cmap

    def advance(self, ch, px):
        if ch == " ":
            name = self.cmap.get(0x20)
        else:
            name = self.cmap[ord(ch)]
        return self.hmtx[name][0] * px / self.upm

    def outline(self, ch, x, baseline, px):
        from fontTools.pens.svgPathPen import SVGPathPen
        from fontTools.pens.transformPen import TransformPen
        name = self.cmap[ord(ch)]
        pen = SVGPathPen(self.glyphs, ntos=lambda v: fmt(round(v, 1)))
        k = px / self.upm
        self.glyphs[name].draw(TransformPen(pen, (k, 0, 0, -k, x, baseline)))
        return pen.getCommands()


def is_cjk(ch):
    return unicodedata.east_asian_width(ch) in ("W", "F")


def tokens(text):
    """Breakable pieces: words with their following space, single CJK characters."""
    out, cur = [], ""
    for ch in text:
        if is_cjk(ch) and ch not in NO_START:
            if cur:
                out.append(cur)
            cur = ch
            continue
        if ch == " ":
            cur += ch
            out.append(cur)
            cur = ""
            continue
        if cur and (is_cjk(cur[-1]) and cur[-1] not in NO_END) and ch not in NO_START:
            out.append(cur)
            cur = ""
        cur += ch
    if cur:
        out.append(cur)
    # punctuation that must not start a line joins the piece before it
    merged = []
    for t in out:
        if merged and (t.strip() and t.strip()[0] in NO_START or merged[-1].rstrip()[-1:] in NO_END):
            merged[-1] += t
        else:
            merged.append(t)
    return merged


def wrap(face, text, px, width):
    """Lines no wider than width, as even as the same number of lines allows."""
    lines = greedy(face, text, px, width)
    lo, hi = width * 0.4, width
    for _ in range(12):
        mid = (lo + hi) / 2
        if len(greedy(face, text, px, mid)) == len(lines):
            hi = mid
        else:
            lo = mid
    return greedy(face, text, px, hi)


def greedy(face, text, px, width):
    lines, cur = [], ""
    for t in tokens(text):
        trial = cur + t
        if cur and measure(face, trial.rstrip(), px) > width:
            lines.append(cur.rstrip())
            cur = t
        else:
            cur = trial
    if cur.strip():
        lines.append(cur.rstrip())
    return lines


def measure(face, line, px):
    return sum(face.advance(ch, px) for ch in line)


def caption_box(s, face, text, corner, where):
    px = FONT_PX
    lines = wrap(face, text, px, BOX_MAX_W - 2 * PAD_X)
    text_w = max(measure(face, ln, px) for ln in lines)
    w = text_w + 2 * PAD_X
    h = len(lines) * px * LINE + 2 * PAD_Y - px * (LINE - 1)
    left, top = S.MARGIN + INSET, S.MARGIN + INSET
    if corner == "br":
        left = S.MARGIN + S.PANEL_W - INSET - w
        top = S.MARGIN + S.PANEL_H - INSET - h
    s.rect(left + 6, top + 7, w, h, fill=INK, rx=14, opacity=0.35)
    s.rect(left, top, w, h, fill=CREAM, stroke=INK, stroke_width=4, rx=14)
    y = top + PAD_Y
    for ln in lines:
        baseline = y + face.ascent * px / face.upm
        x = left + PAD_X
        d = []
        for ch in ln:
            if ch != " ":
                d.append(face.outline(ch, x, baseline, px))
            x += face.advance(ch, px)
        path = " ".join(p for p in d if p)
        if path:
            s.path(path, fill=INK, stroke=INK, stroke_width=EMBOLDEN, stroke_linejoin="round")
        y += px * LINE


def missing_glyphs(face, text):
    return sorted({ch for ch in text if ch != " " and not face.has(ch)})


def load_tables(root=ROOT):
    tables = {}
    for lang in LANGUAGES:
        with open(os.path.join(root, "content", "languages", lang + ".json"), encoding="utf-8") as f:
            tables[lang] = {i["key"]: i["value"] for i in json.load(f)["items"]}
    return tables


def page_words(tables, lang, comic, p, page):
    texts = []
    for n in range(page["captions"]):
        key = S.caption_key(comic, p, n)
        if key not in tables[lang]:
            sys.exit("comic_text: %s.json has no caption '%s'" % (lang, key))
        texts.append(tables[lang][key])
    return texts


def build(w):
    face = Face()
    tables = load_tables()
    problems = []
    for lang in LANGUAGES:
        for comic, p, page in S.pages():
            texts = page_words(tables, lang, comic, p, page)
            for n, text in enumerate(texts):
                for ch in missing_glyphs(face, text):
                    problems.append("%s.json %s: no glyph for %r (U+%04X)" % (lang, S.caption_key(comic, p, n), ch, ord(ch)))
            if problems:
                continue
            s = Svg(S.PAGE_W, S.PAGE_H)
            for n, text in enumerate(texts):
                caption_box(s, face, text, ("tl", "br")[n], n)
            s.body.append("<!-- words %s -->" % words_digest(texts))
            w.save("Comics", "TransltableUIs/%s/Comic/%s_Text" % (lang, S.page_name(comic, p)), s)
    if problems:
        sys.exit("comic_text: the font lacks characters the captions use:\n  " + "\n  ".join(problems))


if __name__ == "__main__":
    import svgkit
    build(svgkit.Writer(os.path.join(ROOT, "content", "resources")))
