#!/usr/bin/env bash
# scripts/check_conversions over a planted tree and over the source tree: a window file that reads
# a line edit's text with toDouble() is refused, naming its file and line, as are a cell's text read
# by StrToCurr and a reason marker that gives no reason; a QVariant's conversion, a conversion with
# its reason on its line, a test and a core source pass; the source tree passes.
#
# check_conversions_test.sh <source tree> <work folder>
set -euo pipefail
check=$1/scripts/check_conversions
work=$2
rm -rf "$work"
mkdir -p "$work/src/features/demo/windows" "$work/src/core/demo"
cat >"$work/src/features/demo/windows/planted_wnd.cpp" <<'CPP'
// A window that reads what is typed by its own means.
void TPlantedWnd::Store() {
  const double amount = EAmount->text().toDouble();
  const int row = CBKind->itemData(CBKind->currentIndex()).toInt();
  const int column = StrToIntSafe(saved.Column); // untyped: the list's saved layout
  const Currency price = StrToCurr(cell->Text());
  const int count = StrToIntSafe(ECount->text().toStdString()); // untyped:
}
CPP
cat >"$work/src/features/demo/windows/planted_wnd_test.cpp" <<'CPP'
TEST(PlantedWnd, Reads) { EXPECT_EQ(EAmount->text().toDouble(), 2.5); }
CPP
cat >"$work/src/core/demo/reader.cpp" <<'CPP'
double Read(const std::string& text) { return std::stod(text); }
CPP

fail() {
  echo "FAIL: $1"
  exit 1
}
status=0
out=$("$check" "$work") || status=$?
[ "$status" -eq 1 ] || fail "the planted tree exits with $status: $out"
for line in 3 6 7; do
  grep -q "^  src/features/demo/windows/planted_wnd.cpp:$line: " <<<"$out" || fail "line $line is not named:
$out"
done
[ "$(grep -c '^  src/' <<<"$out")" -eq 3 ] || fail "more than the three conversions are named:
$out"
grep -q "planted_wnd.cpp:3: toDouble: const double amount = EAmount->text().toDouble();" <<<"$out" ||
  fail "the toDouble() of a line edit's text is not shown:
$out"

out=$("$check" "$1") || fail "the source tree is refused:
$out"
rm -rf "$work"
echo "check_conversions: refuses a window's toDouble() of a line edit's text, passes the source tree"
