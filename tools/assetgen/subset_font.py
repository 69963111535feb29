#!/usr/bin/python3
"""Cuts a face the game ships down to the characters it can be asked to draw.

cjk: the CJK fallback, for what a player may type in a company name. The whole face
is 3.4 MB, most of it rare hanzi. Kept: the symbols and the first level of GB2312 (its
3755 commonest simplified hanzi) and of JIS X 0208 (its 2965 commonest kanji, kana and
symbols), Big5's common hanzi (traditional Chinese), KS X 1001's 2350 Hangul
syllables, CJK punctuation, kana, Hangul jamo, full-width forms and ASCII. Each
standard's second level (rare characters, mostly names of places and people of old)
is left out. Vertical metrics go too: the game writes only across.

symbols: the debug face, which is also every face's last fallback. Kept: ASCII (all
the debug texts use), the Latin, Greek, Cyrillic, Armenian and Georgian alphabets with
their extensions, punctuation, currency, letterlike signs, number forms, arrows, maths,
shapes, the common symbols and dingbats. Left out: the scripts the game's glyph by
glyph, left to right layout cannot write (Arabic, which joins and runs right to left;
Lao, which stacks its marks), phonetic and mathematical alphabets, technical signs
and box drawing.

The game draws a character no face has as "?".

usage: subset_font.py cjk|symbols SOURCE.ttf OUT.ttf
"""
import sys

from fontTools import subset
from fontTools.ttLib import TTFont


def double_byte(encoding, leads, trails):
    """The characters an East Asian double-byte encoding can write."""
    found = set()
    for lead in leads:
        for trail in trails:
            try:
                found.add(ord(bytes([lead, trail]).decode(encoding)))
            except UnicodeDecodeError:
                pass
    return found


def spans(*ranges):
    return {c for first, last in ranges for c in range(first, last + 1)}


def cjk():
    # Lead bytes A1-AF are symbols, kana and the like; level 1 is B0-D7 in GB2312, B0-CF in JIS X 0208.
    chars = double_byte("gb2312", range(0xA1, 0xD8), range(0xA1, 0xFF))
    chars |= double_byte("euc_jp", range(0xA1, 0xD0), range(0xA1, 0xFF))
    # Big5 rows A4-C6 are its frequently used hanzi (and their punctuation rows before).
    chars |= double_byte("big5", range(0xA1, 0xC7), [*range(0x40, 0x7F), *range(0xA1, 0xFF)])
    chars |= {c for c in double_byte("euc_kr", range(0xB0, 0xC9), range(0xA1, 0xFF)) if 0xAC00 <= c <= 0xD7A3}
    return chars | spans((0x20, 0x7E), (0x3000, 0x30FF), (0x3130, 0x318F), (0xFF00, 0xFFEF))


def symbols():
    return spans(
        (0x20, 0x7E),
        (0xA0, 0x36F),  # Latin-1, Latin Extended-A and -B, IPA, modifier letters, combining marks
        (0x370, 0x3FF),  # Greek
        (0x400, 0x52F),  # Cyrillic and its supplement
        (0x530, 0x58F),  # Armenian
        (0x10A0, 0x10FF),  # Georgian
        (0x1E00, 0x1FFF),  # Latin Extended Additional (Vietnamese), Greek Extended
        (0x2000, 0x22FF),  # punctuation, super- and subscripts, currency, letterlike, number forms, arrows, maths
        (0x25A0, 0x27BF),  # geometric shapes, miscellaneous symbols, dingbats
        (0x2C60, 0x2C7F),  # Latin Extended-C
        (0xA720, 0xA7FF),  # Latin Extended-D
        (0xFFFD, 0xFFFD),
    )


def main():
    kinds = {"cjk": cjk, "symbols": symbols}
    if len(sys.argv) != 4 or sys.argv[1] not in kinds:
        sys.exit(__doc__)
    kind, source, out = sys.argv[1:]
    try:
        # The source face's own date, so a build makes the same bytes, and its own glyph boxes:
        # FreeType places a glyph by its box and side bearing, and a box made again can be a
        # font unit off (a glyph then drawn a little shifted).
        font = TTFont(source, recalcBBoxes=False, recalcTimestamp=False)
    except Exception as e:  # fontTools raises whatever its parser meets
        sys.exit(f"subset_font: cannot read {source}: {e}")
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    if kind == "cjk":
        options.drop_tables += ["vhea", "vmtx"]
    cut = subset.Subsetter(options)
    cut.populate(unicodes=kinds[kind]())
    cut.subset(font)
    font.save(out)


if __name__ == "__main__":
    main()
