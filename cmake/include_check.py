#!/usr/bin/env python3
"""Checks every project include of the source tree against the libraries' declared dependencies.

The manifest (written at configure time by tvx_write_library_manifest) has one line a library:
"name|folder|deps|test deps|testing|testing deps|uses|test uses", lists joined by ","; "testing" says
that the library has test fakes, the library <name>_testing made from its folder's testing/, "uses"
lists the features that a feature's libraries may use and "test uses" those that only its tests
may use besides (its feature.cmake; the last four fields may be missing: no test fakes, no
feature). A header belongs to the library whose folder holds it (the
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

With --layers the bands' rules that only the sources show are checked instead (the configuration
refuses them too): a source of a feature's windows/ needs Qt (a file without it belongs in the
feature's rules/), the tests of a library without Qt include nothing of ui/, of a feature's
windows/ or of app/, and a feature reaches no other feature that its feature.cmake does not declare,
neither through the dependencies of its libraries nor by an include: its libraries (their
dependencies, the includes of their sources) only those it declares for them (USES, the manifest's
seventh field), its tests and test fakes besides only those it declares for its tests (TEST_USES,
the eighth); and it declares none that nothing of it reaches so, none for its libraries that only
its tests reach and none for its tests that its libraries reach. With --architecture FILE the
table of the features' uses in FILE ("| feature | uses | its tests also use |") is what their
feature.cmake declare, row for row.

Prints one line a violation, "file:line: includes header of library X, which library Y does not
declare", and exits 1 when there is any. With --expect FILE it compares the violations (as
"file:line header") with the lines of FILE instead, and exits 0 exactly when they are equal.
"""
import argparse
import os
import re
import sys

from fixture_expect import compare_with_fixture

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def read_manifest(path):
    libraries = {}
    with open(path, encoding='utf-8') as f:
        for line in f:
            line = line.rstrip('\n')
            if not line:
                continue
            fields = line.split('|') + ['', '', '', '']
            name, folder, deps, test_deps, testing, testing_deps, uses, test_uses = fields[:8]
            libraries[name] = {
                'folder': folder.rstrip('/'),
                'deps': [d for d in deps.split(',') if d],
                'test_deps': [d for d in test_deps.split(',') if d],
                'uses': [u for u in uses.split(',') if u],
                'test_uses': [u for u in test_uses.split(',') if u],
            }
            if testing == 'testing':
                # The test fakes' library: the folder's testing/, on the library and what it declares.
                libraries[name + '_testing'] = {
                    'folder': folder.rstrip('/') + '/testing',
                    'deps': [name] + [d for d in testing_deps.split(',') if d],
                    'test_deps': [],
                    'uses': [],
                    'test_uses': [],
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


# The bands' rules that only the sources show (--layers).
ANY_INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')
QT_HEADER = re.compile(r'^(Q[A-Za-z]|qt)')
WINDOWS_FOLDER = re.compile(r'^src/features/[a-z0-9]+/windows(/[^/]+)?$')
WITHOUT_QT_FOLDER = re.compile(r'^src/(core/[^/]+|features/[a-z0-9]+/rules(/[^/]+)?)$')
WITH_QT_HEADER = re.compile(r'^src/(ui|app|features/[a-z0-9]+/windows)/')
FEATURE_PATH = re.compile(r'^src/features/([a-z0-9]+)/')
# A module or registration file hands the feature's windows to the kit; it may need no Qt itself.
HANDS_OVER = re.compile(r'(_module|_registration)\.(h|cpp)$')


def sources_of(root, libraries, name):
    """The .cpp and .h files of the library's folder (its tests and test fakes too), as paths below root."""
    found = []
    base = os.path.join(root, libraries[name]['folder'])
    for folder, _, files in os.walk(base):
        for file in sorted(files):
            if file.endswith(('.cpp', '.h')):
                found.append(os.path.relpath(os.path.join(folder, file), root))
    return found


_includes = {}


def includes_of(root, rel):
    """The includes of a file: (line, quoted, included, the file of the tree it names or None)."""
    if rel not in _includes:
        found = []
        with open(os.path.join(root, rel), encoding='utf-8', errors='replace') as f:
            for number, text in enumerate(f, 1):
                m = ANY_INCLUDE.match(text)
                if not m:
                    continue
                quoted, included = m.group(1) == '"', m.group(2)
                target = None
                if quoted:
                    beside = os.path.normpath(os.path.join(os.path.dirname(rel), included))
                    if os.path.isfile(os.path.join(root, beside)):
                        target = beside
                    elif os.path.isfile(os.path.join(root, 'src', included)):
                        target = os.path.join('src', included)
                found.append((number, quoted, included, target))
        _includes[rel] = found
    return _includes[rel]


def feature_of(path):
    m = FEATURE_PATH.match(path + '/')
    return m.group(1) if m else None


def windows_without_qt(root, libraries):
    """Sources of a feature's windows/ that include no Qt header, no header of ui/ and no header of a
    feature's windows/ but their own: a .cpp and its header are judged together."""
    found = []
    for name, lib in sorted(libraries.items()):
        if 'fakes_of' in lib or not WINDOWS_FOLDER.match(lib['folder']):
            continue
        pairs = {}
        for rel in sources_of(root, libraries, name):
            if not HANDS_OVER.search(rel):
                pairs.setdefault(os.path.splitext(rel)[0], []).append(rel)
        for _, files in sorted(pairs.items()):
            def with_qt(rel):
                for _, quoted, included, target in includes_of(root, rel):
                    if not quoted and QT_HEADER.match(included):
                        return True
                    if quoted and target and target not in files and WITH_QT_HEADER.match(target):
                        return True
                return False
            if any(with_qt(rel) for rel in files):
                continue
            for rel in files:
                found.append((rel, 0, f'needs no Qt (it includes no Qt header, no header of ui/ and no other '
                                      f'header of a feature\'s windows/): a file without Qt goes into the '
                                      f'feature\'s rules/ (or core/), not into {lib["folder"]}/'))
    return found


def tests_with_qt(root, libraries):
    """Includes of ui/, windows/ or app/ headers by the tests and test fakes of a library without Qt."""
    found = []
    for name, lib in sorted(libraries.items()):
        if 'fakes_of' in lib or not WITHOUT_QT_FOLDER.match(lib['folder']):
            continue
        for rel in sources_of(root, libraries, name):
            if not is_test_source(rel):
                continue
            for number, _, included, target in includes_of(root, rel):
                if target and WITH_QT_HEADER.match(target):
                    found.append((rel, number, f'includes {included}, which asks for Qt: the tests of {name}, a '
                                               f'library of core/ or of a feature\'s rules/, are without Qt; a test '
                                               f'that needs a window goes into ui/ or the feature\'s windows/'))
    return found


def _reached_features(libraries, feature, start):
    """The features other than the feature that the libraries of start reach through their declared
    dependencies, breadth first: {feature: the libraries leading to it}. start maps a library to
    the library that led to it (None for the first ones). The program's libraries (app/), which a
    test may use as its fixture, hold every feature and are not followed."""
    came_from = dict(start)
    queue = list(start)
    reached = {}
    while queue:
        name = queue.pop(0)
        if name not in libraries or libraries[name]['folder'].startswith('src/app/'):
            continue
        other = feature_of(libraries[name]['folder'])
        if other and other != feature and other not in reached:
            path = [name]
            while came_from[path[-1]] is not None:
                path.append(came_from[path[-1]])
            reached[other] = list(reversed(path))
        for dep in libraries[name]['deps']:
            if dep not in came_from:
                came_from[dep] = name
                queue.append(dep)
    return reached


def undeclared_features(root, libraries):
    """Features that a feature's libraries reach, through their dependencies or by an include of
    their sources, that its feature.cmake does not declare (USES), and features that only its tests
    and test fakes reach so that it declares neither for its libraries nor for its tests
    (TEST_USES); and the features it declares that nothing of it reaches so: one of USES that only
    its tests reach, one of TEST_USES that its libraries reach, and one that nothing reaches."""
    found = []
    features = {}
    for name, lib in libraries.items():
        feature = feature_of(lib['folder'])
        if feature and 'fakes_of' not in lib:
            features.setdefault(feature, []).append(name)
    for feature, own in sorted(features.items()):
        uses = set(libraries[own[0]]['uses'])
        test_uses = set(libraries[own[0]]['test_uses'])
        declaration = f'src/features/{feature}/feature.cmake'
        # What the libraries reach, and what their tests and test fakes reach besides.
        library_start = {name: None for name in sorted(own)}
        test_start = dict(library_start)
        for name in sorted(own):
            if name + '_testing' in libraries:
                test_start[name + '_testing'] = None
        for name in sorted(own):
            for dep in libraries[name]['test_deps']:
                test_start.setdefault(dep, name)
        by_libraries = _reached_features(libraries, feature, library_start)
        by_tests = _reached_features(libraries, feature, test_start)
        library_includes = []
        test_includes = []
        for name in sorted(own):
            for rel in sources_of(root, libraries, name):
                for number, _, included, target in includes_of(root, rel):
                    other = feature_of(target) if target else None
                    if other and other != feature:
                        (test_includes if is_test_source(rel) else library_includes).append(
                            (rel, number, included, other))
        reached = set(by_libraries) | {other for _, _, _, other in library_includes}
        reached_by_tests = (set(by_tests) | {other for _, _, _, other in test_includes}) - reached

        reported = set()
        for other, path in sorted(by_libraries.items(), key=lambda item: len(item[1])):
            if other not in uses:
                reported.add(other)
                found.append((f'src/features/{feature}', 0,
                              f'reaches the feature {other} through {" -> ".join(path)}, which {declaration} '
                              f'does not declare (tvx_feature({feature} USES ...))'))
        for rel, number, included, other in library_includes:
            if other not in uses and other not in reported:
                found.append((rel, number, f'includes {included} of the feature {other}, which {declaration} '
                                           f'does not declare (tvx_feature({feature} USES ...))'))
        declared = uses | test_uses
        for other, path in sorted(by_tests.items(), key=lambda item: len(item[1])):
            if other in reached_by_tests and other not in declared:
                reported.add(other)
                found.append((f'src/features/{feature}', 0,
                              f'its tests reach the feature {other} through {" -> ".join(path)}, which '
                              f'{declaration} does not declare (tvx_feature({feature} TEST_USES ...))'))
        for rel, number, included, other in test_includes:
            if other in reached_by_tests and other not in declared and other not in reported:
                found.append((rel, number, f'includes {included} of the feature {other}, which {declaration} '
                                           f'does not declare (tvx_feature({feature} TEST_USES ...))'))

        for other in sorted(uses - reached):
            if other in reached_by_tests:
                found.append((declaration, 0, f'declares the feature {other} as used by its libraries, but only '
                                              f'the tests of the feature {feature} use it: tvx_feature({feature} '
                                              f'TEST_USES ...) names the features only its tests use'))
            else:
                found.append((declaration, 0, f'declares the feature {other}, which nothing of the feature {feature} '
                                              f'uses (neither its libraries, their tests and test fakes through '
                                              f'their dependencies, nor an include of its sources): '
                                              f'tvx_feature({feature} USES ...) names exactly the features it uses'))
        for other in sorted(test_uses - reached_by_tests):
            if other in reached:
                found.append((declaration, 0, f'declares the feature {other} for its tests only, but the libraries '
                                              f'of the feature {feature} use it: tvx_feature({feature} USES ...) '
                                              f'names it'))
            elif other not in uses:
                found.append((declaration, 0, f'declares the feature {other} for its tests, which nothing of the '
                                              f'feature {feature} uses (neither its tests and test fakes through '
                                              f'their dependencies, nor an include of its tests): '
                                              f'tvx_feature({feature} TEST_USES ...) names exactly the features '
                                              f'only its tests use'))
    return found


USES_TABLE_HEAD = re.compile(r'^\|\s*feature\s*\|\s*uses\s*\|\s*its tests also use\s*\|\s*$')
NO_OTHER_FEATURE = 'no other feature'
USES_TABLE = '"| feature | uses | its tests also use |"'


def uses_table(path):
    """The features' table of uses in the architecture's description: {feature: (line, [uses], [test
    uses])}, its header "| feature | uses | its tests also use |", a row "| `feature` | `a`, `b` | `c` |",
    a feature using none "no other feature"."""
    rows = {}
    with open(path, encoding='utf-8') as f:
        lines = f.read().splitlines()
    start = next((i for i, text in enumerate(lines) if USES_TABLE_HEAD.match(text)), None)
    if start is None:
        return None
    def features(cell):
        return [] if cell == NO_OTHER_FEATURE else [use.strip().strip('`') for use in cell.split(',')]
    for number in range(start + 3, len(lines) + 1):
        text = lines[number - 1].strip()
        if not text.startswith('|'):
            break
        cells = [cell.strip() for cell in text.strip('|').split('|')] + ['']
        rows[cells[0].strip('`')] = (number, features(cells[1]), features(cells[2]))
    return rows


def drifted_uses_table(root, libraries, architecture):
    """The rows of the architecture's table of uses that differ from what the features' feature.cmake
    declare, and the features it lacks or names without a feature.cmake."""
    rel = os.path.relpath(architecture, root)
    if not os.path.isfile(architecture):
        return [(rel, 0, 'is missing: it holds the table of the features\' uses')]
    table = uses_table(architecture)
    if table is None:
        return [(rel, 0, f'has no table of the features\' uses ({USES_TABLE})')]
    declared = {}
    for lib in libraries.values():
        feature = feature_of(lib['folder'])
        if feature and 'fakes_of' not in lib:
            declared[feature] = (sorted(lib['uses']), sorted(lib['test_uses']))
    def shown(uses):
        return ', '.join(f'`{use}`' for use in uses) if uses else NO_OTHER_FEATURE
    found = []
    for feature, (uses, test_uses) in sorted(declared.items()):
        if feature not in table:
            found.append((rel, 0, f'lacks the row of the feature {feature}: | `{feature}` | {shown(uses)} | '
                                  f'{shown(test_uses)} |'))
            continue
        number, shown_uses, shown_test_uses = table[feature]
        if sorted(shown_uses) != uses:
            found.append((rel, number, f'gives the feature {feature} as using {shown(shown_uses)}, '
                                       f'but src/features/{feature}/feature.cmake declares {shown(uses)}'))
        if sorted(shown_test_uses) != test_uses:
            found.append((rel, number, f'gives the tests of the feature {feature} as also using '
                                       f'{shown(shown_test_uses)}, but src/features/{feature}/feature.cmake '
                                       f'declares {shown(test_uses)} for them (TEST_USES)'))
    for feature, (number, _, _) in sorted(table.items()):
        if feature not in declared:
            found.append((rel, number, f'names the feature {feature}, which has no library'))
    return found


def check_layers(root, libraries, architecture=None):
    return (windows_without_qt(root, libraries) + tests_with_qt(root, libraries) +
            undeclared_features(root, libraries) +
            (drifted_uses_table(root, libraries, architecture) if architecture else []))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--root', required=True, help='the source tree (holding src/)')
    parser.add_argument('--manifest', required=True)
    parser.add_argument('--expect', help='a file of the violations expected, as "file:line header"')
    parser.add_argument('--testing', action='store_true', help='check only the test fakes and their headers\' users')
    parser.add_argument('--layers', action='store_true', help='check the bands\' rules that the sources show')
    parser.add_argument('--architecture', help='with --layers, the description whose table of the features\' uses '
                                               '(and their tests\') must be what their feature.cmake declare')
    args = parser.parse_args()
    libraries = read_manifest(args.manifest)
    if args.layers:
        violations = check_layers(args.root, libraries, args.architecture)
    else:
        violations = check(args.root, libraries, args.testing)
    if args.expect:
        found = sorted(f'{file}:{line} {what.split()[1]}' if line else f'{file}:0 nested' for file, line, what in violations)
        return compare_with_fixture('The include check', found, args.expect,
                                    'The include check reports the {count} planted violations and nothing else.')
    for file, line, what in violations:
        print(f'{file}:{line}: {what}' if line else f'{file}: {what}')
    if violations:
        return 1
    count = sum(1 for lib in libraries.values() if 'fakes_of' not in lib)
    if args.layers:
        print(f'The sources of the {count} libraries keep to their bands and to the features they declare.')
    else:
        print(f'Every project include of the {count} libraries lies in a declared dependency.')
    return 0


if __name__ == '__main__':
    sys.exit(main())
