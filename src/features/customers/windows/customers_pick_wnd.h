// TCustomersPickWnd: the modal window in which the user picks saved customers (select 23), with
// the one search box the caller asks for.
#pragma once

#include "ui/lists/base/list_form.h"
#include "ui/lists/base/object_list_base_wnd.h"

#include <cstdint>
#include <optional>

class QPushButton;
class TListAutoSearchFilterWnd;
template <class Panel>
class TFilterFrameOf;

class TCustomersPickWnd : public TObjectListBaseWnd {
  Q_OBJECT

public:
  explicit TCustomersPickWnd(QWidget* owner = nullptr);

  void RunQuery() override;
  void OnShellLoaded() override;
  virtual void ApplyView();

  // The search box shown: 422 name, 424 VAT ID, 432 PESEL, 0 none.
  uint32_t FSearchColumn = 0;

  QWidget* Panel1;
  TFilterFrameOf<TListAutoSearchFilterWnd>* NameFilter;
  TFilterFrameOf<TListAutoSearchFilterWnd>* NIPFilter;
  TFilterFrameOf<TListAutoSearchFilterWnd>* PESELFilter;
  QPushButton* BView;
  QWidget* Panel2;
  QPushButton* BPick;
  QPushButton* BCancel;

  // The search box of the column; null for any other column.
  TFilterFrameOf<TListAutoSearchFilterWnd>* SearchBox(uint32_t column) const;

protected:
  void FormShow() override;

private:
  void BViewClick();
};

// The column set of the settings' view: the select's parameter and the column widths.
void ApplyCustomersView(TSelectQuery& query, TSelectResultFrame& frame);
// The list font colour of the master-data lists.
using tvx::lists::SetListFontNavy;

// The callers' protocol for one customer: the picker of the window catalog searching by the
// column, single selection, the select run and the rows refilled, shown modally; the picked id,
// none after Cancel.
std::optional<uint32_t> PickOneCustomer(uint32_t searchColumn, QWidget* parent);
