#!/usr/bin/env python3
"""Checks that the program is started and stopped in one place: StartProgram and StopProgram of
src/app/main/program_main.cpp, which the program's run and every road fixture call.

Reads every C++ source and header below <root>/src (comments left out) and reports each of the
start's own steps found outside the files that define them or are let use them:
  - the program's windows installed, made or freed (InstallProgramWindows, CreateProgramWindows,
    FreeProgramWindows): only the start and stop, and the wiring that defines them;
  - the start-up sequence run at program start (InitializeApplication(true)): only the start, and
    the tests of the sequence itself;
  - a main window made (TQM280XAR17 constructed): only the start, and the main window's own test,
    which runs it over the sequence without the feature modules.
Each finding is printed as "<path>: <step>"; the exit code is 1 when there is one. With --expect
FILE the findings, one a line, are compared with the lines of FILE instead, and the exit code is 0
exactly when they are equal.
"""
import argparse
import os
import re
import sys

from fixture_expect import compare_with_fixture

WIRING = {'src/app/main/program_main.cpp', 'src/app/main/program_windows.cpp', 'src/app/main/program_windows.h'}
SEQUENCE = {'src/app/main/program_main.cpp', 'src/app/main/startup.cpp', 'src/app/main/startup.h',
            'src/app/main/startup_test.cpp', 'src/app/main/refused_files_test.cpp',
            'src/app/main/program_run_test.cpp', 'src/app/main/main_wnd_test.cpp'}
MAIN_WINDOW = {'src/app/main/program_main.cpp', 'src/app/main/main_wnd_test.cpp'}

STEPS = [
    ('the program\'s windows installed, made or freed',
     re.compile(r'\b(InstallProgramWindows|CreateProgramWindows|FreeProgramWindows)\s*\('), WIRING),
    ('the start-up sequence run at program start',
     re.compile(r'\bInitializeApplication\s*\(\s*(/\*[^*]*\*/\s*)?true\b'), SEQUENCE),
    ('a main window made',
     re.compile(r'make_unique\s*<\s*TQM280XAR17\s*>|\bnew\s+TQM280XAR17\b|\bTQM280XAR17\s+\w+\s*[;({]'), MAIN_WINDOW),
]

STRINGS = re.compile(r'"(\\.|[^"\\\n])*"')


def code_of(text):
    # The comments of a call (InitializeApplication(/*atProgramStart=*/true)) are kept apart from
    # the others: only line comments and comments on lines of their own are dropped.
    text = STRINGS.sub('""', text)
    text = re.sub(r'//[^\n]*', '', text)
    return re.sub(r'^\s*/\*.*?\*/', '', text, flags=re.S | re.M)


def findings(root):
    found = []
    for folder, dirs, files in os.walk(os.path.join(root, 'src')):
        dirs.sort()
        for name in sorted(files):
            if not name.endswith(('.cpp', '.h')):
                continue
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, root).replace(os.sep, '/')
            with open(path, encoding='utf-8', errors='replace') as f:
                code = code_of(f.read())
            for step, pattern, allowed in STEPS:
                if rel not in allowed and pattern.search(code):
                    found.append(f'{rel}: {step}')
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--root', required=True, help='the source tree')
    parser.add_argument('--expect', help='a file of the findings expected, one a line')
    args = parser.parse_args()
    got = findings(args.root)
    if args.expect:
        return compare_with_fixture('The start check', got, args.expect,
                                    'The start check reports the {count} planted copies of the start and nothing '
                                    'else.')
    if got:
        print('The program starts and stops through StartProgram and StopProgram (src/app/main/program_main.h);\n'
              'these sources repeat a step of the start:\n  ' + '\n  '.join(got))
        return 1
    print('Every start of the program goes through StartProgram and StopProgram.')
    return 0


if __name__ == '__main__':
    sys.exit(main())
