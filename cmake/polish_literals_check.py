#!/usr/bin/env python3
"""Checks that no text a user reads is written into the code: every Polish text of a window, a
message or a default comes from the language files (resources/lang), as its English one does.

Reads every C++ source and header below <root>/src but the tests (*_test.cpp, testing/ and
testdata/ folders), comments left out, and reports each string literal holding a Polish letter,
unless the table of exceptions below names its file (and, where given, the literal's beginning):
texts that are no user's text (data formats, the letters of a case table) or that must stand
before any language can be read. Each finding is printed as "<path>:<line>: <literal>"; the exit
code is 1 when there is one. With --expect FILE the findings' "<path>: <literal>", one a line, are
compared with the lines of FILE instead, and the exit code is 0 exactly when they are equal.
"""
import argparse
import os
import re
import sys

from fixture_expect import compare_with_fixture

POLISH = re.compile('[ąćęłńóśźżĄĆĘŁŃÓŚŹŻ]')

# (path, beginning of the literal or None for any literal of the file, why it may stay).
EXCEPTIONS = [
    ('src/core/objects/select_result.cpp', None, 'the upper and lower case letters of the case table'),
    ('src/core/data/amount_texts.cpp', 'zł', 'the home currency\'s stored sign, compared with a currency\'s sign'),
    ('src/core/base/text_lookup.cpp', 'Nie można załadować biblioteki',
     'the fixed bilingual text shown when no language file can be read'),
    ('src/app/main/startup.cpp', 'Nie można załadować biblioteki',
     'the fixed bilingual text shown when no language file can be read'),
    ('src/ui/kit/lang_wnd.cpp', None, 'the first start\'s bilingual choice of a language, before one is loaded'),
    ('src/core/markup/amount_in_words.cpp', None, 'the Polish words of an amount written out, a grammar\'s data'),
    ('src/core/markup/generator_helpers.cpp', None,
     'the program\'s built-in units as documents store them, matched to print their translation'),
    ('src/features/products/windows/product_wnd.cpp', 'usł.',
     'the program\'s built-in units offered for a product\'s unit, stored as written and translated on printouts'),
    ('src/core/notemarkup/', None, 'the printouts, written in the document\'s language by its own files'),
    ('src/core/base/layout_templates.cpp', 'Wydruk z programu', 'the printouts\' footer, recognised in stored layouts'),
    ('src/features/invoices/rules/invoice_sample.cpp', None, 'the sample document of a layout\'s preview'),
    ('src/features/accounting/rules/accounting_note_sample.cpp', None, 'the sample document of a layout\'s preview'),
    ('src/features/inventory/windows/goods_dispatched_note_sample.cpp', None,
     'the sample document of a layout\'s preview'),
    ('src/core/data/due_dates.cpp', None, 'the words of a payment term in each printout language, a grammar\'s data'),
    ('src/features/fiscal/rules/emu_fiscal_handler.h', 'gotówka', 'the payment name the emulated fiscal device prints'),
    ('src/ui/smartlist/smart_list_values.h', None, 'the editable list\'s own texts, the same in every language'),
]

LITERAL = re.compile(r'(?:u8|u|U|L)?R"([^(\s]*)\((.*?)\)\1"|(?:u8|u|U|L)?"((?:\\.|[^"\\\n])*)"|\'(?:\\.|[^\'\\\n])*\'',
                     re.S)


def literals(text):
    """The string literals of the code with their line numbers, comments left out; literals that
    stand side by side (one text written over several lines) count as one."""
    found = []
    at = 0
    line = 1
    joined = False  # the last token was a string literal and only blanks came since
    while at < len(text):
        if text.startswith('//', at):
            end = text.find('\n', at)
            at = len(text) if end < 0 else end
            continue
        if text.startswith('/*', at):
            end = text.find('*/', at + 2)
            end = len(text) if end < 0 else end + 2
            line += text.count('\n', at, end)
            at = end
            continue
        m = LITERAL.match(text, at)
        if m and (at == 0 or not (text[at - 1].isalnum() or text[at - 1] == '_') or m.group(0)[0] in 'uUL'):
            value = m.group(2) if m.group(2) is not None else m.group(3)
            if value is not None:
                if joined:
                    found[-1] = (found[-1][0], found[-1][1] + value)
                else:
                    found.append((line, value))
            joined = value is not None
            line += m.group(0).count('\n')
            at = m.end()
            continue
        if text[at] == '\n':
            line += 1
        elif not text[at].isspace():
            joined = False
        at += 1
    return found


USED = set()


def excepted(rel, value):
    for path, beginning, _ in EXCEPTIONS:
        if (rel == path or (path.endswith('/') and rel.startswith(path))) and (
                beginning is None or value.startswith(beginning)):
            USED.add((path, beginning))
            return True
    return False


def findings(root):
    found = []
    for folder, dirs, files in os.walk(os.path.join(root, 'src')):
        dirs[:] = sorted(d for d in dirs if d not in ('testing', 'testdata'))
        for name in sorted(files):
            if not name.endswith(('.cpp', '.h')) or name.endswith('_test.cpp'):
                continue
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, root).replace(os.sep, '/')
            with open(path, encoding='utf-8', errors='replace') as f:
                text = f.read()
            for line, value in literals(text):
                if POLISH.search(value) and not excepted(rel, value):
                    found.append((rel, line, value))
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--root', required=True, help='the source tree')
    parser.add_argument('--expect', help='a file of the findings expected, one a line')
    args = parser.parse_args()
    got = findings(args.root)
    if args.expect:
        reported = [f'{rel}: {value}' for rel, _, value in got]
        # A literal's own spaces are part of what is expected: only the line end is taken off.
        return compare_with_fixture('The check', reported, args.expect,
                                    'The check reports the {count} planted texts and nothing else.', strip=False)
    stale = [f'{path}: {beginning or "any text"}' for path, beginning, _ in EXCEPTIONS
             if (path, beginning) not in USED]
    if stale:
        print('These exceptions match no text any more; take them out of the table:\n  ' + '\n  '.join(stale))
        return 1
    if got:
        print('Every text a user reads comes from the language files (resources/lang/gui/pl and en);\n'
              'these sources write one in Polish:\n  ' +
              '\n  '.join(f'{rel}:{line}: "{value}"' for rel, line, value in got))
        return 1
    print('No source writes a user\'s text in Polish outside the language files.')
    return 0


if __name__ == '__main__':
    sys.exit(main())
