#!/usr/bin/env python3
"""Cuts the Noto fonts the game draws with down to the characters its texts use.

Usage: web-fonts.py OUT_DIR TEXT_FILE...

Every character of the given files (the language table, the scenes) is kept, with the
letters of the 13 languages' alphabets and the common punctuation, so a font carries what
any text of the game can show and nothing more. The family names stay, so fontconfig in the
web player finds each face under the name the desktop does.
"""
import os
import subprocess
import sys

NOTO = '/usr/share/fonts'
# (output, source file, face in a collection or None, what it must carry)
LATIN = 'U+0020-024F,U+0300-036F,U+0400-04FF,U+1E00-1EFF,U+2000-206F,U+20A0-20CF,U+2100-218F,U+2190-21FF,U+25A0-25FF,U+2600-26FF'
THAI = 'U+0020-007E,U+0E00-0E7F,U+2000-206F'
CJK_COMMON = 'U+0020-007E,U+2000-206F,U+3000-303F,U+FF00-FFEF,U+3040-30FF'
FACES = [
    ('NotoSans-Regular.ttf', 'truetype/noto/NotoSans-Regular.ttf', None, LATIN),
    ('NotoSans-Bold.ttf', 'truetype/noto/NotoSans-Bold.ttf', None, LATIN),
    ('NotoSansThai-Regular.ttf', 'truetype/noto/NotoSansThai-Regular.ttf', None, THAI),
    ('NotoSansThai-Bold.ttf', 'truetype/noto/NotoSansThai-Bold.ttf', None, THAI),
]
# The collection's faces: 0 JP, 1 KR, 2 SC, 3 TC.
for weight in ('Regular', 'Bold'):
    for index, region in ((2, 'SC'), (3, 'TC'), (0, 'JP'), (1, 'KR')):
        FACES.append((f'NotoSansCJK{region}-{weight}.otf',
                      f'opentype/noto/NotoSansCJK-{weight}.ttc', index, CJK_COMMON))


def main():
    out_dir, text_files = sys.argv[1], sys.argv[2:]
    text = ''
    for name in text_files:
        with open(name, encoding='utf-8', errors='ignore') as f:
            text += f.read()
    chars = ''.join(sorted({c for c in text if c.isprintable()}))
    os.makedirs(out_dir, exist_ok=True)
    chars_file = os.path.join(out_dir, 'characters.txt')
    with open(chars_file, 'w', encoding='utf-8') as f:
        f.write(chars)
    for output, source, index, ranges in FACES:
        command = ['pyftsubset', os.path.join(NOTO, source), f'--text-file={chars_file}',
                   f'--unicodes={ranges}', f'--output-file={os.path.join(out_dir, output)}',
                   "--layout-features=*", "--name-IDs=*", "--name-languages=*",
                   '--notdef-outline', '--no-hinting']
        if index is not None:
            command.append(f'--font-number={index}')
        subprocess.run(command, check=True)
    os.remove(chars_file)


if __name__ == '__main__':
    main()
