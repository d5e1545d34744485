#!/usr/bin/env python3
"""Cuts the Noto fonts the game draws with down to the characters its texts use.

Usage: web-fonts.py OUT_DIR TEXT_FILE_OR_FOLDER...

Every character of the given files, and of the .json, .txt, .bytes, .cpp and .h files in the
given folders (the language table, the scenes, the names of the languages in the code), is
kept, with the letters of the 13 languages' alphabets and the common punctuation, so a font
carries what any text of the game can show and nothing more. The family names stay, so
fontconfig in the web player finds each face under the name the desktop does.

The Simplified Chinese face draws any CJK text the others lack, so it takes every character;
the Traditional Chinese, Japanese and Korean faces draw the texts of their own language (the
game picks them by the player's language, and by kana or hangul in a text), so they take their
column of the language sheet (a .tsv file); a character one lacks (a language's name in
another script) is drawn by the Simplified Chinese face.
"""
import os
import subprocess
import sys

NOTO = '/usr/share/fonts'


def is_thai(c):
    return 0x0E00 <= ord(c) <= 0x0E7F


def is_cjk(c):
    # CJK punctuation, kana, hangul, Han, and full-width forms.
    return ord(c) >= 0x2E80


# Each face carries the characters of the texts in its script, and its alphabet whole, so that
# a name or a number typed later is drawn too. The CJK faces leave Latin to Noto Sans (the
# backend takes the next font that has a character).
LATIN = ('U+0020-024F,U+0300-036F,U+0400-04FF,U+1E00-1EFF,U+2000-206F,U+20A0-20CF,'
         'U+2100-218F,U+2190-21FF,U+25A0-25FF,U+2600-26FF')
THAI = 'U+0E00-0E7F'
CJK = 'U+3000-303F,U+FF01-FF5E'
# (output, source file, face in a collection or None, characters of the texts it takes, ranges)
FACES = [
    ('NotoSans-Regular.ttf', 'truetype/noto/NotoSans-Regular.ttf', None,
     lambda c: not is_thai(c) and not is_cjk(c), LATIN),
    ('NotoSans-Bold.ttf', 'truetype/noto/NotoSans-Bold.ttf', None,
     lambda c: not is_thai(c) and not is_cjk(c), LATIN),
    ('NotoSansThai-Regular.ttf', 'truetype/noto/NotoSansThai-Regular.ttf', None, is_thai, THAI),
    ('NotoSansThai-Bold.ttf', 'truetype/noto/NotoSansThai-Bold.ttf', None, is_thai, THAI),
]
# The collection's faces: 0 JP, 1 KR, 2 SC, 3 TC; the sheet's column of each regional face.
REGIONS = ((2, 'SC', None), (3, 'TC', 'c_cht'), (0, 'JP', 'c_japanese'), (1, 'KR', 'c_korean'))
for weight in ('Regular', 'Bold'):
    for index, region, column in REGIONS:
        FACES.append((f'NotoSansCJK{region}-{weight}.otf',
                      f'opentype/noto/NotoSansCJK-{weight}.ttc', index, is_cjk, CJK, column))


def sheet_columns(name):
    """The text of each column of a tab-separated language sheet, by the header's names."""
    columns = {}
    with open(name, encoding='utf-8') as f:
        header = f.readline().rstrip('\r\n').split('\t')
        for line in f:
            for key, cell in zip(header, line.rstrip('\r\n').split('\t')):
                columns[key] = columns.get(key, '') + cell
    return columns


def main():
    out_dir, sources = sys.argv[1], sys.argv[2:]
    text_files = []
    for source in sources:
        if not os.path.isdir(source):
            text_files.append(source)
            continue
        for folder, _, names in os.walk(source):
            text_files += [os.path.join(folder, n) for n in names
                           if n.endswith(('.json', '.txt', '.bytes', '.cpp', '.h'))]
    text = ''
    columns = {}
    for name in text_files:
        with open(name, encoding='utf-8', errors='ignore') as f:
            contents = f.read()
        text += contents
        if name.endswith('.tsv'):
            columns.update(sheet_columns(name))
    chars = {c for c in text if c.isprintable()}
    os.makedirs(out_dir, exist_ok=True)
    for output, source, index, takes, ranges, *column in FACES:
        own = chars
        if column and column[0]:
            if column[0] not in columns:
                sys.exit(f'web-fonts: no column {column[0]} in the language sheet')
            own = {c for c in columns[column[0]] if c.isprintable()}
        command = ['pyftsubset', os.path.join(NOTO, source),
                   '--text=' + ''.join(sorted(c for c in own if takes(c))),
                   f'--unicodes={ranges}', f'--output-file={os.path.join(out_dir, output)}',
                   '--layout-features=*', '--name-IDs=*', '--name-languages=*',
                   '--notdef-outline', '--no-hinting']
        if index is not None:
            command.append(f'--font-number={index}')
        subprocess.run(command, check=True)


if __name__ == '__main__':
    main()
