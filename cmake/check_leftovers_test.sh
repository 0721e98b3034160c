#!/usr/bin/env bash
# scripts/check_leftovers over folders made here: an empty one passes, one holding what a test left
# (a folder with a file, an empty folder, a file) fails and lists each, and no folder is a usage
# error.
#
# check_leftovers_test.sh <source tree> <work folder>
set -euo pipefail
check=$1/scripts/check_leftovers
work=$2
rm -rf "$work"
mkdir -p "$work/clean" "$work/left/legacy_files" "$work/left/tvx_storage_file_4242"
touch "$work/left/legacy_files/currencies.dat" "$work/left/tvx-kit-printing.pdf"

fail() {
  echo "FAIL: $1"
  exit 1
}
out=$("$check" "$work/clean") || fail "an empty folder is refused: $out"
[ -z "$out" ] || fail "an empty folder gives: $out"

status=0
out=$("$check" "$work/left") || status=$?
[ "$status" -eq 1 ] || fail "a folder with leftovers exits with $status: $out"
expected="check_leftovers: the tests left 3 entries in their temporary folder $work/left:
  legacy_files/
  legacy_files/currencies.dat
  tvx-kit-printing.pdf
  tvx_storage_file_4242/"
[ "$out" = "$expected" ] || fail "a folder with leftovers gives:
$out
instead of:
$expected"

status=0
"$check" "$work/missing" 2>/dev/null || status=$?
[ "$status" -eq 2 ] || fail "a missing folder exits with $status"
rm -rf "$work"
echo "check_leftovers: passes an empty folder, lists what is left, refuses a missing folder"
