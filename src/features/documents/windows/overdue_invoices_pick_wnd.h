// TOverdueInvoicesPickWnd: the picker of invoice-family documents for payment reminders (still
// unpaid after their due date) and interest notes (paid after it), with its period, customer and
// currency filters; the select's parameters of a mode as a plain function.
#pragma once

#include "ui/lists/base/object_list_base_wnd.h"

#include <QStyle>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QPainter;
class QPushButton;
class TListFilterWnd;
class TListPeriodFilterWnd;
class TSelectField;
namespace Qmdataspace {
class TBasicInvoice;
}

namespace tvx::docshared {

// The picker's modes.
enum TOverdueMode : uint8_t {
  omPending = 0,  // reminders: unpaid after the due date
  omPaidLate = 1, // interest notes: paid after the due date
};

// The parameters of select 35 for the mode, the status check box and the period's first and last
// day ("yyyy-mm-dd"): every kind, the period, the payment columns, the overdue and the paid-late
// filter.
std::vector<std::string> OverdueQueryParams(uint8_t mode, bool filterByStatus, const std::string& from,
                                            const std::string& to);

// The widths of the eleven visible columns.
const std::vector<double>& OverdueColumnWidths();

// The picked objects as the picking rules take them.
template <class T>
std::vector<const T*> ViewsOf(const std::vector<std::unique_ptr<T>>& owned) {
  std::vector<const T*> views;
  views.reserve(owned.size());
  for (const std::unique_ptr<T>& object : owned) views.push_back(object.get());
  return views;
}

} // namespace tvx::docshared

class TOverdueInvoicesPickWnd : public TObjectListBaseWndEx {
  Q_OBJECT

public:
  explicit TOverdueInvoicesPickWnd(QWidget* owner = nullptr);
  ~TOverdueInvoicesPickWnd() override;

  void OnShellLoaded() override;
  void UpdateActions() override;
  void RunQuery() override;

  virtual void OnPeriodTypeChanged();
  virtual void OnPeriodChanged();
  virtual void PrepareQuery();
  virtual void SetMode(uint8_t mode) { FMode = mode; }
  // Filters the purchasers by the trimmed name without refiltering at once; an empty name
  // switches the filter off; the name the filter holds already leaves it as it is.
  virtual void SetCustomerFilter(const std::string& name);
  virtual void ClearCustomerFilter();

  uint8_t Mode() const { return FMode; }

  // Shows the picker in the mode over `parent` (one row or many); on "Pick", the chosen invoices
  // loaded, each of its row's own type, in the order chosen; none on cancel.
  std::vector<std::unique_ptr<Qmdataspace::TBasicInvoice>> PickInvoices(uint8_t mode, bool multiSelect,
                                                                        QWidget* parent);

  QWidget* Panel1;
  TListPeriodFilterWnd* PeriodFilter;
  TListFilterWnd* CustomerFilter;
  TListFilterWnd* CurrencyFilter;
  QCheckBox* CBFilterByStatus;
  QWidget* Panel2;
  QPushButton* BCancel;
  QPushButton* BPick;

private:
  void MakeFilters();
  void CBFilterByStatusClick();
  void Requery();
  // Runs the change with the customer filter's change event detached.
  template <class F>
  void WithoutCustomerEvents(F change);

  uint8_t FMode = tvx::docshared::omPending;
};

// Draws the fiscal receipt flag as a check mark and "-" for the payments of a document without
// payment records; answers whether the cell is drawn the default way instead.
bool DrawOverdueRow(const TSelectRecord& record, const TSelectField* field, QPainter& painter, const QRect& rect);

// The program-wide picker, made on first use through the window catalog.
extern TOverdueInvoicesPickWnd* OverdueInvoicesPickWnd;
// Registers the class "TOverdueInvoicesPickWnd" in the window catalog.
void RegisterOverdueInvoicesPickWnd();
