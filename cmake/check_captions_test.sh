#!/usr/bin/env bash
# scripts/check_captions over a planted tree and over the source tree: a window that makes its
# combo box editable by hand (setEditable(true), or with a flag) is refused, naming its file and
# line; a box made not editable, a comment, a test and the kit's maker pass; the source tree passes.
#
# check_captions_test.sh <source tree> <work folder>
set -euo pipefail
check=$1/scripts/check_captions
work=$2
rm -rf "$work"
mkdir -p "$work/src/features/demo/windows" "$work/src/ui/kit"
cat >"$work/src/features/demo/windows/planted_wnd.cpp" <<'CPP'
// A window that makes its boxes editable by its own means.
TPlantedWnd::TPlantedWnd(QWidget* owner) : TBaseForm(owner) {
  CBUnit->setEditable(true);
  CBKind->setEditable(false);
  // CBOld->setEditable(true);
  CBFilter->setEditable(freeText);
}
CPP
cat >"$work/src/features/demo/windows/planted_wnd_test.cpp" <<'CPP'
TEST(PlantedWnd, Completes) { combo->setEditable(true); }
CPP
cat >"$work/src/ui/kit/number_field.cpp" <<'CPP'
void MakeComboBoxEditable(QComboBox* box) { box->setEditable(true); }
CPP

fail() {
  echo "FAIL: $1"
  exit 1
}
status=0
out=$("$check" "$work") || status=$?
[ "$status" -eq 1 ] || fail "the planted tree exits with $status: $out"
for line in 3 6; do
  grep -q "^  src/features/demo/windows/planted_wnd.cpp:$line: a combo box made editable by hand" <<<"$out" ||
    fail "line $line is not named:
$out"
done
[ "$(grep -c '^  src/' <<<"$out")" -eq 2 ] || fail "more than the two boxes are named:
$out"

out=$("$check" "$1") || fail "the source tree is refused:
$out"
rm -rf "$work"
echo "check_captions: refuses a window's combo box made editable by hand, passes the source tree"
