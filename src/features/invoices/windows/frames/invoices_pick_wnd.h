// TInvoicesPickWnd: the modal window in which the user picks one stored invoice-family document
// of the kinds the caller wants, narrowed by the month or quarter of its issue date and by its
// number (the all-invoices select without payment columns).
#pragma once

#include "features/documents/windows/document_frames_ports.h"
#include "features/documents/windows/period_filter_ex.h"
#include "ui/lists/base/object_list_base_wnd.h"

#include <QStyle>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class QPainter;
class TSelectField;

// The parameters of the select: the kinds of the set (bit k for kind k, 1..23) ascending joined
// with ";" (empty for every kind), the period's first and last day, no payment columns.
std::vector<std::string> InvoicesPickParameters(uint32_t kinds, const std::string& periodFrom,
                                                const std::string& periodTo);

class TInvoicesPickWnd : public TObjectListBaseWnd,
                         public TDocumentPickParts,
                         public tvx::docshared::IStoredInvoicePicker {
  Q_OBJECT

public:
  explicit TInvoicesPickWnd(QWidget* owner = nullptr);
  ~TInvoicesPickWnd() override;

  void RunQuery() override;
  void OnShellLoaded() override;
  virtual void OnPeriodTypeChanged();
  virtual void OnPeriodChanged();
  virtual void PrepareQuery();
  // Draws the fiscal receipt column as a check box; every other cell the default way.
  virtual void DrawListRow(const TSelectField* field, QPainter& painter, const QRect& rect, QStyle::State state,
                           bool& defaultDrawing);

  // Its query run for the kinds, shown modally above the parent; the kind and id of the row picked,
  // none after Cancel.
  std::optional<tvx::docshared::TPickedDocument> PickStored(uint32_t kinds, QWidget* parent) override;

  // The kinds offered (bit k for kind k); the caller sets them before each use.
  uint32_t FDocumentKinds = 0;
};

// The program's picker (the window catalog's "TInvoicesPickWnd") offering the kinds: its query
// run, shown modally above the parent; the kind and id of the row picked, none after Cancel.
std::optional<tvx::docshared::TPickedDocument> PickStoredInvoice(uint32_t kinds, QWidget* parent);
