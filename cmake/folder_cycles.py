#!/usr/bin/env python3
"""Checks that the folders of the source tree depend on each other without a cycle.

Reads the library manifest (tvx_write_library_manifest: "name|folder|deps|..." a line) and
builds two graphs from the libraries' declared dependencies (DEPS and PRIVATE_DEPS; the tests' are
left out): one of the top folders below src/ (the bands: core, ui, features, app) and one of the
folders one below them (src/core/base, src/ui/lists, src/features/invoices, src/app/main). A
folder depends on another when one of its libraries declares a library of the other. Every cycle
(a set of folders each reaching the others) is printed as "cycle: a -> b -> a"; the exit code is 1
when there is one. With --expect FILE the cycles found, one a line as "a b c" (the folders sorted),
are compared with the lines of FILE instead, and the exit code is 0 exactly when they are equal.
"""
import argparse
import sys

from fixture_expect import compare_with_fixture


def read_manifest(path):
    libraries = {}
    with open(path, encoding='utf-8') as f:
        for line in f:
            line = line.rstrip('\n')
            if line:
                name, folder, deps = line.split('|')[:3]
                libraries[name] = (folder.rstrip('/'), [d for d in deps.split(',') if d])
    return libraries


def folder_at(folder, depth):
    parts = folder.split('/')  # src/<band>/<folder>/...
    return '/'.join(parts[:1 + depth]) if len(parts) > depth else None


def graph(libraries, depth):
    edges = {}
    for folder, deps in libraries.values():
        here = folder_at(folder, depth)
        if here is None:
            continue
        edges.setdefault(here, set())
        for dep in deps:
            if dep in libraries:
                there = folder_at(libraries[dep][0], depth)
                if there is not None and there != here:
                    edges[here].add(there)
    return edges


def cycles(edges):
    """The strongly connected components of more than one folder (Tarjan), each with one cycle."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for other in sorted(edges.get(node, ())):
            if other not in index:
                visit(other)
                low[node] = min(low[node], low[other])
            elif other in on_stack:
                low[node] = min(low[node], index[other])
        if low[node] == index[node]:
            component = []
            while True:
                other = stack.pop()
                on_stack.discard(other)
                component.append(other)
                if other == node:
                    break
            if len(component) > 1:
                found.append(sorted(component))

    for node in sorted(edges):
        if node not in index:
            visit(node)
    return found


def one_cycle(edges, component):
    """A path from the component's first folder back to it, through the component."""
    start, members = component[0], set(component)
    paths = [[start]]
    while paths:
        path = paths.pop(0)
        for other in sorted(edges.get(path[-1], ())):
            if other == start:
                return path + [start]
            if other in members and other not in path:
                paths.append(path + [other])
    return component


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--manifest', required=True)
    parser.add_argument('--expect', help='a file of the cycles expected, one a line, its folders sorted')
    args = parser.parse_args()
    libraries = read_manifest(args.manifest)
    found = []
    for depth in (1, 2):
        edges = graph(libraries, depth)
        for component in cycles(edges):
            found.append((component, one_cycle(edges, component)))
    if args.expect:
        got = sorted(' '.join(component) for component, _ in found)
        return compare_with_fixture('The folder check', got, args.expect,
                                    'The folder check reports the {count} planted cycles and nothing else.')
    for _, cycle in found:
        print('cycle: ' + ' -> '.join(cycle))
    if found:
        return 1
    tops = len(graph(libraries, 1))
    print(f'The {tops} top folders and the {len(graph(libraries, 2))} folders below them depend on each other '
          'without a cycle.')
    return 0


if __name__ == '__main__':
    sys.exit(main())
