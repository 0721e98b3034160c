#!/usr/bin/env python3
"""Checks every project include of the source tree against the libraries' declared dependencies.

The manifest (written at configure time by tvx_write_library_manifest) has one line a library:
"name|folder|deps|test deps|testing|testing deps", lists joined by ","; "testing" says that the
library has test fakes, the library <name>_testing made from its folder's testing/ (the last two
fields may be missing: no test fakes). A header belongs to the library whose folder holds it (the
longest folder that is a prefix of its path), a header of a folder's testing/ to its test fakes'
library when there is one. A library's sources may include its own headers and those of the
libraries it declares, directly or through their declarations; its test fakes also those of the
libraries the fakes declare (TESTING_DEPS), and its tests (*_test.cpp) those of the test fakes and
of their test dependencies. So a test fakes' library that uses another's fakes declares them: a
linker that reads static libraries in order (the GNU linker) resolves its calls only then. An
include that resolves to no file of the tree (a Qt moc file, a system header in quotes) is not
checked.

With --testing only the includes of test fakes' sources and of test fakes' headers are checked (the
configuration refuses those; the test of the whole tree checks the rest).

Prints one line a violation, "file:line: includes header of library X, which library Y does not
declare", and exits 1 when there is any. With --expect FILE it compares the violations (as
"file:line header") with the lines of FILE instead, and exits 0 exactly when they are equal.
"""
import argparse
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def read_manifest(path):
    libraries = {}
    with open(path, encoding='utf-8') as f:
        for line in f:
            line = line.rstrip('\n')
            if not line:
                continue
            fields = line.split('|') + ['', '']
            name, folder, deps, test_deps, testing, testing_deps = fields[:6]
            libraries[name] = {
                'folder': folder.rstrip('/'),
                'deps': [d for d in deps.split(',') if d],
                'test_deps': [d for d in test_deps.split(',') if d],
            }
            if testing == 'testing':
                # The test fakes' library: the folder's testing/, on the library and what it declares.
                libraries[name + '_testing'] = {
                    'folder': folder.rstrip('/') + '/testing',
                    'deps': [name] + [d for d in testing_deps.split(',') if d],
                    'test_deps': [],
                    'fakes_of': name,
                }
    return libraries


def closure(libraries, start):
    seen = set()
    stack = list(start)
    while stack:
        lib = stack.pop()
        if lib in seen or lib not in libraries:
            continue
        seen.add(lib)
        stack.extend(libraries[lib]['deps'])
    return seen


def owner(libraries, path):
    best = None
    for name, lib in libraries.items():
        folder = lib['folder']
        if path.startswith(folder + '/') and (best is None or len(folder) > len(libraries[best]['folder'])):
            best = name
    return best


def is_test_source(rel):
    return rel.endswith('_test.cpp') or '/testing/' in rel


def check(root, libraries, testing_only=False):
    violations = []
    # A library folder inside another's is refused at configure time; a manifest that still has
    # one is reported as such.
    for name, lib in sorted(libraries.items()):
        if 'fakes_of' in lib:
            continue
        for other, outer in libraries.items():
            if other != name and 'fakes_of' not in outer and lib['folder'].startswith(outer['folder'] + '/'):
                violations.append((lib['folder'], 0, f'library {name} lies inside the folder of library {other}'))
    for name, lib in sorted(libraries.items()):
        if 'fakes_of' in lib:
            continue
        fakes = name + '_testing'
        own = [name, fakes] if fakes in libraries else [name]
        allowed = closure(libraries, [name])
        allowed_fakes = closure(libraries, [fakes]) if fakes in libraries else allowed
        allowed_tests = closure(libraries, own + lib['test_deps'])
        base = os.path.join(root, lib['folder'])
        for folder, _, files in os.walk(base):
            for file in sorted(files):
                if not file.endswith(('.cpp', '.h')):
                    continue
                path = os.path.join(folder, file)
                rel = os.path.relpath(path, root)
                file_owner = owner(libraries, rel)
                if file_owner not in own:
                    continue  # a nested library's file, checked as its own
                if file_owner == fakes:
                    permitted = allowed_fakes
                elif is_test_source(rel):
                    permitted = allowed_tests
                else:
                    permitted = allowed
                with open(path, encoding='utf-8', errors='replace') as f:
                    for number, text in enumerate(f, 1):
                        m = INCLUDE.match(text)
                        if not m:
                            continue
                        included = m.group(1)
                        beside = os.path.normpath(os.path.join(os.path.dirname(rel), included))
                        if os.path.isfile(os.path.join(root, beside)):
                            target = beside
                        elif os.path.isfile(os.path.join(root, 'src', included)):
                            target = os.path.join('src', included)
                        else:
                            continue
                        lib_of_header = owner(libraries, target)
                        if lib_of_header is None or lib_of_header in permitted:
                            continue
                        if testing_only and file_owner != fakes and 'fakes_of' not in libraries[lib_of_header]:
                            continue
                        violations.append((rel, number, f'includes {included} of library {lib_of_header}, '
                                                        f'which library {name} does not declare'))
    return violations


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--root', required=True, help='the source tree (holding src/)')
    parser.add_argument('--manifest', required=True)
    parser.add_argument('--expect', help='a file of the violations expected, as "file:line header"')
    parser.add_argument('--testing', action='store_true', help='check only the test fakes and their headers\' users')
    args = parser.parse_args()
    libraries = read_manifest(args.manifest)
    violations = check(args.root, libraries, args.testing)
    if args.expect:
        with open(args.expect, encoding='utf-8') as f:
            expected = sorted(line.strip() for line in f if line.strip() and not line.startswith('#'))
        found = sorted(f'{file}:{line} {what.split()[1]}' if line else f'{file}:0 nested' for file, line, what in violations)
        if found != expected:
            print('The include check found:\n  ' + '\n  '.join(found) + '\nbut the fixture expects:\n  ' +
                  '\n  '.join(expected))
            return 1
        print(f'The include check reports the {len(expected)} planted violations and nothing else.')
        return 0
    for file, line, what in violations:
        print(f'{file}:{line}: {what}')
    if violations:
        return 1
    count = sum(1 for lib in libraries.values() if 'fakes_of' not in lib)
    print(f'Every project include of the {count} libraries lies in a declared dependency.')
    return 0


if __name__ == '__main__':
    sys.exit(main())
