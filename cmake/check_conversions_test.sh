#!/usr/bin/env bash
# scripts/check_conversions over a planted tree and over the source tree: a window file that reads
# a line edit's text with toDouble() is refused, naming its file and line, as are a cell's text read
# by StrToCurr, a reason marker that gives no reason, a reader qualified by its namespace (std::stod,
# ::strtod, tvx::base::StrToCurr), the toolkit's date readers (QDate::fromString, a locale's toDate),
# a property holding a control's text converted, and the extraction from a stream made on a
# control's text, named or made in place; the rules library of every feature is checked as window
# code is (a digit-keeping reader of a rate's text planted in one is refused). A QVariant's conversion, a conversion with its reason on its line, a shift, a
# test and a core source pass; the source tree passes.
#
# check_conversions_test.sh <source tree> <work folder>
set -euo pipefail
check=$1/scripts/check_conversions
work=$2
rm -rf "$work"
mkdir -p "$work/src/features/demo/windows" "$work/src/core/demo" "$work/src/features/products/rules" \
  "$work/src/features/demo/rules"
cat >"$work/src/features/demo/windows/planted_wnd.cpp" <<'CPP'
// A window that reads what is typed by its own means.
void TPlantedWnd::Store() {
  const double amount = EAmount->text().toDouble();
  const int row = CBKind->itemData(CBKind->currentIndex()).toInt();
  const int column = StrToIntSafe(saved.Column); // untyped: the list's saved layout
  const Currency price = StrToCurr(cell->Text());
  const int count = StrToIntSafe(ECount->text().toStdString()); // untyped:
  const double rate = std::stod(ERate->text().toStdString());
  const double share = ::strtod(EShare->text().toUtf8().constData(), nullptr);
  const Currency fee = tvx::base::StrToCurr(EFee->text().toStdString());
  const QDate issued = QDate::fromString(EIssued->text(), "dd.MM.yyyy");
  const QDate due = QLocale::system().toDate(EDue->text(), QLocale::ShortFormat);
  const double weight = EWeight->property("text").toDouble();
  std::istringstream typed(EQuantity->text().toStdString());
  typed >> quantity;
  QTextStream(&text) >> discount;
  const int flags = CBKind->property("flags").toInt();
  const int half = width >> 1;
}
CPP
cat >"$work/src/features/products/rules/product_card_logic.cpp" <<'CPP'
// A rule a window hands its texts to, reading one by a reader of its own.
void TProductCard::Save(const TEntries& e) {
  FProduct.NetPrice.SetValue(StrToPrice(e.NetPrice, precision));
}
CPP
cat >"$work/src/features/demo/rules/rate_logic.cpp" <<'CPP'
// A feature's rule reading the digits of a rate's text by a reader of its own.
bool Store(const TSelection& s, TData& data) {
  if (const std::optional<double> rate = StrToExchangeRate(s.RateText)) data.Rate.SetValue(*rate);
}
CPP
cat >"$work/src/features/demo/rules/rate_logic_test.cpp" <<'CPP'
TEST(RateLogic, Reads) { EXPECT_EQ(StrToExchangeRate("4,2"), 4.2); }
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
for line in 3 6 7 8 9 10 11 12 13 15 16; do
  grep -q "^  src/features/demo/windows/planted_wnd.cpp:$line: " <<<"$out" || fail "line $line is not named:
$out"
done
grep -q "^  src/features/products/rules/product_card_logic.cpp:3: StrToPrice: " <<<"$out" ||
  fail "the rule's reader of its own is not named:
$out"
grep -q "^  src/features/demo/rules/rate_logic.cpp:3: StrToExchangeRate: " <<<"$out" ||
  fail "the reader planted in a feature's rules is not named:
$out"
[ "$(grep -c '^  src/' <<<"$out")" -eq 13 ] || fail "other lines than the thirteen conversions are named:
$out"
for what in "8: stod:" "9: strtod:" "10: StrToCurr:" "11: QDate::fromString:" "12: toDate:" '13: property("text"):' \
  "15: stream >>:" "16: stream >>:"; do
  grep -q "planted_wnd.cpp:$what" <<<"$out" || fail "\"$what\" is not shown:
$out"
done
grep -q "planted_wnd.cpp:3: toDouble: const double amount = EAmount->text().toDouble();" <<<"$out" ||
  fail "the toDouble() of a line edit's text is not shown:
$out"

out=$("$check" "$1") || fail "the source tree is refused:
$out"
rm -rf "$work"
echo "check_conversions: refuses a window's and a feature's rules' readers of a control's text, passes the source tree"
