"""The --expect half the source checks share: the findings compared with a fixture's expected lines.

A check run with --expect FILE on a fixture tree or manifest reports nothing itself: it compares
what it found with the lines of FILE (blank lines and lines starting with "#" left out) and passes
exactly when the two are equal as sets of lines, counted.
"""


def read_expected(path, strip=True):
    """The expected lines of the file; with strip=False only the line end is taken off."""
    with open(path, encoding='utf-8') as f:
        return [line.strip() if strip else line.rstrip('\n') for line in f
                if line.strip() and not line.startswith('#')]


def compare_with_fixture(check, got, path, passed, strip=True):
    """Prints why the findings differ from the fixture's, or what passed; answers the exit code."""
    expected = read_expected(path, strip)
    if sorted(got) != sorted(expected):
        print(f'{check} found:\n  ' + '\n  '.join(got) + '\nbut the fixture expects:\n  ' +
              '\n  '.join(sorted(expected)))
        return 1
    print(passed.format(count=len(expected)))
    return 0
