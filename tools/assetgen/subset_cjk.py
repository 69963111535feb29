#!/usr/bin/python3
"""Cuts the CJK fallback face down to what a player may type in a company name.

The whole face is 3.4 MB, most of it rare hanzi. Kept: the symbols and the first
level of GB2312 (its 3755 commonest simplified hanzi) and of JIS X 0208 (its 2965
commonest kanji, kana and symbols), Big5's common hanzi (traditional Chinese),
KS X 1001's 2350 Hangul syllables, CJK punctuation, kana, Hangul jamo, full-width
forms and ASCII. Each standard's second level (rare characters, mostly names of
places and people of old) is left out; the game draws a character no face has as
"?". Vertical metrics go too: the game writes only across.

usage: subset_cjk.py SOURCE.ttf OUT.ttf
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


def wanted():
    # Lead bytes A1-AF are symbols, kana and the like; level 1 is B0-D7 in GB2312, B0-CF in JIS X 0208.
    chars = double_byte("gb2312", range(0xA1, 0xD8), range(0xA1, 0xFF))
    chars |= double_byte("euc_jp", range(0xA1, 0xD0), range(0xA1, 0xFF))
    # Big5 rows A4-C6 are its frequently used hanzi (and their punctuation rows before).
    chars |= double_byte("big5", range(0xA1, 0xC7), [*range(0x40, 0x7F), *range(0xA1, 0xFF)])
    chars |= {c for c in double_byte("euc_kr", range(0xB0, 0xC9), range(0xA1, 0xFF)) if 0xAC00 <= c <= 0xD7A3}
    for first, last in ((0x20, 0x7E), (0x3000, 0x30FF), (0x3130, 0x318F), (0xFF00, 0xFFEF)):
        chars |= set(range(first, last + 1))
    return chars


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    source, out = sys.argv[1], sys.argv[2]
    try:
        # The source face's own date: the same build makes the same bytes.
        font = TTFont(source, recalcTimestamp=False)
    except Exception as e:  # fontTools raises whatever its parser meets
        sys.exit(f"subset_cjk: cannot read {source}: {e}")
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.drop_tables += ["vhea", "vmtx"]
    cut = subset.Subsetter(options)
    cut.populate(unicodes=wanted())
    cut.subset(font)
    font.save(out)


if __name__ == "__main__":
    main()
