#!/usr/bin/env python3
"""The test of the check of the program's table of feature modules (module_order_check.py).

The program's table passes over the tree's manifest, and the check refuses, naming the module
installed too early, the module it uses and how: the table with the documents' module moved to its
end, the table reversed, and the program's table over a manifest in which the customers' windows
declare the invoice windows' library.
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))


def run_check(root, manifest, table):
    done = subprocess.run([sys.executable, os.path.join(HERE, 'module_order_check.py'), '--root', root,
                           '--manifest', manifest, '--table', table], capture_output=True, text=True)
    return done.returncode, done.stdout + done.stderr


def split_table(path):
    """The source's lines before the table's rows, the rows, and the lines after them."""
    with open(path, encoding='utf-8') as f:
        lines = f.read().splitlines()
    start = next(i for i, text in enumerate(lines) if re.search(r'\bkModules\[\]\s*=\s*\{', text)) + 1
    end = next(i for i in range(start, len(lines)) if lines[i].strip().startswith('};'))
    return lines[:start], lines[start:end], lines[end:]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--root', required=True)
    parser.add_argument('--manifest', required=True)
    parser.add_argument('--table', required=True)
    args = parser.parse_args()
    failures = []

    result, output = run_check(args.root, args.manifest, args.table)
    if result != 0:
        failures.append(f'the program\'s table is refused:\n{output}')

    head, rows, tail = split_table(args.table)
    documents = [row for row in rows if '"documents"' in row]
    if len(documents) != 1:
        print(f'{args.table}: the table has no one row of the module "documents"')
        return 1
    others = [row for row in rows if row not in documents]
    manifest_lines = open(args.manifest, encoding='utf-8').read().splitlines()
    planted_manifest = [re.sub(r'^(tvx_features_customers_windows\|[^|]*\|)', r'\1tvx_features_invoices_windows_kinds,',
                               line) for line in manifest_lines]
    cases = [
        ('documents_last', others + documents, None, [
            'the module "invoices list" (tvx_features_invoices_windows_list) is installed before the module '
            '"documents" (tvx_features_documents_windows), whose library it uses through '
            'tvx_features_invoices_windows_list -> tvx_features_documents_windows',
            'the module "vindication documents" (tvx_features_vindication_windows) is installed before the module '
            '"documents"']),
        ('reversed', list(reversed(rows)), None, [
            'the module "inventory documents" (tvx_features_inventory_windows) is installed before the module '
            '"invoice documents" (tvx_features_invoices_windows_kinds)',
            'the module "customers" (tvx_features_customers_windows) is installed before the module "printing" '
            '(tvx_ui_print_windows)']),
        ('declaration', rows, planted_manifest, [
            'the module "customers" (tvx_features_customers_windows) is installed before the module '
            '"invoice documents" (tvx_features_invoices_windows_kinds), whose library it uses through '
            'tvx_features_customers_windows -> tvx_features_invoices_windows_kinds']),
    ]
    with tempfile.TemporaryDirectory() as work:
        for case, table_rows, manifest, reasons in cases:
            table = os.path.join(work, f'{case}.cpp')
            with open(table, 'w', encoding='utf-8') as f:
                f.write('\n'.join(head + table_rows + tail) + '\n')
            manifest_path = args.manifest
            if manifest is not None:
                manifest_path = os.path.join(work, f'{case}_libraries.txt')
                with open(manifest_path, 'w', encoding='utf-8') as f:
                    f.write('\n'.join(manifest) + '\n')
            result, output = run_check(args.root, manifest_path, table)
            if result == 0:
                failures.append(f'the case {case} passes:\n{output}')
                continue
            for reason in reasons:
                if reason not in output:
                    failures.append(f'the case {case} is refused, but not naming "{reason}":\n{output}')
            print(f'The case {case} is refused.')
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
