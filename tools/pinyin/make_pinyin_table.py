#!/usr/bin/env python3
"""Turns the Unihan readings into the compiled pinyin table of src/core/pinyin.

Usage: make_pinyin_table.py Unihan_Readings.txt[.bz2|.zip] output.cpp

Every reading of a character counts: kMandarin, kHanyuPinyin, kHanyuPinlu, kXHC1983 and
kTGHZ2013 (kMandarin alone names one reading of a polyphonic character, and some common
second readings, such as shan of 单, are only in the dictionary fields). Readings lose their
tones; ü is written both as v and as u. The output holds the syllables, the distinct sets of
syllables, and per run of consecutive code points the set of each character.
"""
import bz2
import io
import re
import sys
import unicodedata
import zipfile

FIELDS = {'kMandarin', 'kHanyuPinyin', 'kHanyuPinlu', 'kXHC1983', 'kTGHZ2013'}
LETTERS = re.compile(r'^[a-z]+$')


def open_readings(path):
    if path.endswith('.bz2'):
        return io.TextIOWrapper(bz2.open(path), encoding='utf-8')
    if path.endswith('.zip'):
        archive = zipfile.ZipFile(path)
        return io.TextIOWrapper(archive.open('Unihan_Readings.txt'), encoding='utf-8')
    return open(path, encoding='utf-8')


def toneless(reading):
    """The plain-letter forms of one reading: 'lǚ' -> ['lv', 'lu'], 'dān' -> ['dan']."""
    text = unicodedata.normalize('NFD', reading.strip().lower()).replace('u\u0308', 'v')
    text = ''.join(c for c in text if not unicodedata.combining(c))
    if not LETTERS.match(text):
        return []
    forms = [text]
    if 'v' in text:
        forms.append(text.replace('v', 'u'))
    return forms


def readings_of(field, value):
    if field == 'kMandarin':
        items = value.split()
    elif field == 'kHanyuPinlu':  # dān(603) de(15)
        items = [re.sub(r'\(.*?\)', '', v) for v in value.split()]
    else:  # 10019.020:tiàn,tián 80001.030:...
        items = []
        for entry in value.split():
            items.extend(entry.split(':', 1)[-1].split(','))
    return items


def main():
    source, target = sys.argv[1], sys.argv[2]
    chars = {}
    with open_readings(source) as lines:
        for line in lines:
            if line.startswith('#') or not line.strip():
                continue
            code, field, value = line.rstrip('\n').split('\t', 2)
            if field not in FIELDS:
                continue
            forms = chars.setdefault(int(code[2:], 16), [])
            for reading in readings_of(field, value):
                for form in toneless(reading):
                    if form not in forms:
                        forms.append(form)
    chars = {cp: sorted(forms) for cp, forms in chars.items() if forms}

    syllables = sorted({s for forms in chars.values() for s in forms})
    syllable_index = {s: i for i, s in enumerate(syllables)}
    sets, set_index = [], {}
    char_sets = {}
    for cp in sorted(chars):
        key = tuple(syllable_index[s] for s in chars[cp])
        if key not in set_index:
            set_index[key] = len(sets)
            sets.append(key)
        char_sets[cp] = set_index[key]

    runs = []  # (first code point, count, offset into CharSets)
    order = sorted(chars)
    for cp in order:
        if runs and runs[-1][0] + runs[-1][1] == cp:
            runs[-1][1] += 1
        else:
            runs.append([cp, 1, 0])
    offset = 0
    for run in runs:
        run[2] = offset
        offset += run[1]

    out = io.StringIO()
    out.write('// Generated at build time by tools/pinyin/make_pinyin_table.py from the Unihan readings.\n')
    out.write('// clang-format off\n#include "core/pinyin/TPinyinTableData.h"\n\nnamespace PinyinTableData {\n')
    out.write('const char *const Syllables[] = {\n')
    for i in range(0, len(syllables), 12):
        out.write('  ' + ', '.join('"%s"' % s for s in syllables[i:i + 12]) + ',\n')
    out.write('};\nconst int SyllableCount = %d;\n\n' % len(syllables))

    starts, flat = [], []
    for key in sets:
        starts.append(len(flat))
        flat.extend(key)
    starts.append(len(flat))

    def numbers(name, ctype, values):
        out.write('const %s %s[] = {\n' % (ctype, name))
        for i in range(0, len(values), 20):
            out.write('  ' + ','.join(str(v) for v in values[i:i + 20]) + ',\n')
        out.write('};\n')

    numbers('SetSyllables', 'std::uint16_t', flat)
    numbers('SetStarts', 'std::uint32_t', starts)
    out.write('const int SetCount = %d;\n\n' % len(sets))
    out.write('const TRun Runs[] = {\n')
    for first, count, off in runs:
        out.write('  {0x%X,%d,%d},\n' % (first, count, off))
    out.write('};\nconst int RunCount = %d;\n\n' % len(runs))
    numbers('CharSets', 'std::uint16_t', [char_sets[cp] for cp in order])
    out.write('} // namespace PinyinTableData\n')
    with open(target, 'w', encoding='utf-8') as f:
        f.write(out.getvalue())


if __name__ == '__main__':
    main()
