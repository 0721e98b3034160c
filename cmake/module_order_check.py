#!/usr/bin/env python3
"""Checks the order of the program's table of feature modules against the libraries' dependencies.

The table (kModules of src/app/main/program_windows.cpp) lists the modules in the order the program
start installs them, one row a module: {"name", &namespace::Install}. A module's library is the
library whose folder holds the module header (one the table's file includes) that declares that
Install in that namespace. A module is installed after every module whose library its own library
uses, directly or through the dependencies the libraries declare (the manifest of
tvx_write_library_manifest, which the features' feature.cmake bound): what a module provides, a
module above it may ask for as it installs, and the modules are withdrawn the last first.

Prints one line a module installed too early, "<table>:<line>: the module "a" (library) is installed
before the module "b" (library), whose library it uses through x -> y", and exits 1 when there is
any. With --expect FILE it compares the lines found (as "<line>|<module>|<module used>") with the
lines of FILE instead, and exits 0 exactly when they are equal.
"""
import argparse
import os
import re
import sys

from fixture_expect import compare_with_fixture
from include_check import owner, read_manifest

TABLE_START = re.compile(r'\bkModules\[\]\s*=\s*\{')
ROW = re.compile(r'^\s*\{\s*"([^"]+)"\s*,\s*&\s*([A-Za-z_][A-Za-z0-9_:]*)::Install\s*\}\s*,?\s*$')
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
NAMESPACE = re.compile(r'^\s*namespace\s+([A-Za-z_][A-Za-z0-9_:]*)\s*\{')
DECLARES_INSTALL = re.compile(r'^\s*void\s+Install\s*\(\s*(::)?tvx::kit::TAppServices\s*&')


class TableError(Exception):
    pass


def read_table(path):
    """The table's rows: [(line, name, namespace)], in their order."""
    with open(path, encoding='utf-8') as f:
        lines = f.read().splitlines()
    start = next((i for i, text in enumerate(lines) if TABLE_START.search(text)), None)
    if start is None:
        raise TableError(f'{path}: has no table of modules (kModules[] = {{...}})')
    rows = []
    for number in range(start + 2, len(lines) + 1):
        text = lines[number - 1]
        if text.strip().startswith('};'):
            return rows
        m = ROW.match(text)
        if not m:
            raise TableError(f'{path}:{number}: is no row {{"name", &namespace::Install}} of the table of modules')
        rows.append((number, m.group(1), m.group(2)))
    raise TableError(f'{path}: the table of modules has no end')


def installers(root, table):
    """The namespaces whose Install the headers included by the table's file declare: {namespace: header}."""
    found = {}
    with open(table, encoding='utf-8') as f:
        included = [m.group(1) for m in map(INCLUDE.match, f) if m]
    for header in included:
        path = os.path.join(root, 'src', header)
        if not os.path.isfile(path):
            continue
        namespace = None
        with open(path, encoding='utf-8', errors='replace') as f:
            for text in f:
                m = NAMESPACE.match(text)
                if m:
                    namespace = m.group(1)
                elif namespace and DECLARES_INSTALL.match(text):
                    found.setdefault(namespace, os.path.join('src', header))
    return found


def path_to(libraries, start, goal):
    """The libraries from start to goal along the declared dependencies, or None."""
    came_from = {start: None}
    queue = [start]
    while queue:
        name = queue.pop(0)
        if name == goal:
            path = [name]
            while came_from[path[-1]] is not None:
                path.append(came_from[path[-1]])
            return list(reversed(path))
        for dep in libraries.get(name, {}).get('deps', []):
            if dep not in came_from:
                came_from[dep] = name
                queue.append(dep)
    return None


def check(root, libraries, table):
    """The modules installed before one whose library theirs uses: [(line, module, used, text)]."""
    rel = os.path.relpath(table, root)
    rows = read_table(table)
    declared = installers(root, table)
    modules = []
    for number, name, namespace in rows:
        header = declared.get(namespace.removeprefix('::'))
        if header is None:
            raise TableError(f'{rel}:{number}: the module "{name}": no header that {rel} includes declares '
                             f'{namespace}::Install(tvx::kit::TAppServices&)')
        library = owner(libraries, header)
        if library is None:
            raise TableError(f'{rel}:{number}: the module "{name}": its header {header} lies in no library')
        modules.append((number, name, library))
    found = []
    for at, (number, name, library) in enumerate(modules):
        for _, later, later_library in modules[at + 1:]:
            if later_library == library:
                continue
            path = path_to(libraries, library, later_library)
            if path:
                found.append((number, name, later,
                              f'{rel}:{number}: the module "{name}" ({library}) is installed before the module '
                              f'"{later}" ({later_library}), whose library it uses through {" -> ".join(path)}: '
                              f'a module comes after every module whose library it uses'))
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--root', required=True, help='the source tree (holding src/)')
    parser.add_argument('--manifest', required=True)
    parser.add_argument('--table', required=True, help='the source holding kModules')
    parser.add_argument('--expect', help='a file of the refusals expected, as "line|module|module used"')
    args = parser.parse_args()
    libraries = read_manifest(args.manifest)
    try:
        found = check(args.root, libraries, args.table)
    except TableError as error:
        print(error)
        return 1
    if args.expect:
        got = sorted(f'{number}|{name}|{used}' for number, name, used, _ in found)
        return compare_with_fixture('The module order check', got, args.expect,
                                    'The module order check reports the {count} modules installed too early and '
                                    'nothing else.')
    for _, _, _, text in found:
        print(text)
    if found:
        return 1
    print(f'Each of the {len(read_table(args.table))} modules is installed after the modules whose libraries it uses.')
    return 0


if __name__ == '__main__':
    sys.exit(main())
