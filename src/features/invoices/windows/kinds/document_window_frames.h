// The small frames of the margin, VAT RR and correction windows: TMarginProcedureFrame (the margin
// procedure of a margin invoice), TRRPrintedByFrame (which party prints a VAT RR invoice) and
// TCrtFrame (the invoice a correcting invoice or note corrects). The sales settings page embeds
// the first two too.
#pragma once

#include "core/objects/document_kind.h"
#include "ui/kit/form_table.h"

#include <QWidget>

#include <cstdint>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;
class TDateFrameEx;
class TTDateFrame;

namespace Qmdataspace {
class TCrtDocument;
} // namespace Qmdataspace

class TMarginProcedureFrame : public QWidget {
  Q_OBJECT

public:
  explicit TMarginProcedureFrame(QWidget* parent = nullptr);
  // The selected row's procedure: 1 to 4 for those rows, 0 for row 0 or no row.
  virtual uint32_t GetProcedure() const;
  // Rows 1 to 4 for those values, row 0 for any other.
  virtual void SetProcedure(uint32_t procedure);
  // The frame and its list together.
  void SetEnabled(bool enabled);

  QComboBox* CBMargin;
  // Told when the user picks a row.
  std::function<void(TMarginProcedureFrame* sender)> FOnProcedureChange;

protected:
  void focusInEvent(QFocusEvent* event) override;
};

class TRRPrintedByFrame : public QWidget {
  Q_OBJECT

public:
  explicit TRRPrintedByFrame(QWidget* parent = nullptr);
  // 1 for row 1 (the supplier); 0 for row 0 (the purchaser) and no row.
  virtual uint32_t GetPrintedBy() const;
  // 0 or 1 selects that row; another value leaves the choice.
  virtual void SetPrintedBy(uint32_t printedBy);

  QComboBox* CBRRPrintedBy;

protected:
  void focusInEvent(QFocusEvent* event) override;
};

// The corrected invoice of a correcting invoice or note: its number, dates of issue and sale
// (with continuous sale), and the search that picks it from the stored VAT and VAT MP invoices.
class TCrtFrame : public QWidget {
  Q_OBJECT

public:
  explicit TCrtFrame(QWidget* parent = nullptr);

  // The search button shown when the search is on; the date of sale enabled unless the document
  // is tax-exempt (its date of sale then follows the date of issue).
  virtual void UpdateInterface();
  virtual void SetSearchEnabled(bool enabled);
  // The date of issue changed: an exempt document's date of sale follows it.
  virtual void IssueDateChanged();
  virtual void StoreToDocument();
  virtual void LoadFromDocument();

  QLabel* LCISerialNo;
  QLineEdit* ESerialNo;
  QToolButton* SBSearch;
  QLabel* LCIDateOfIssue;
  TTDateFrame* IssueDateFrame;
  QLabel* LCIDateOfSale;
  TDateFrameEx* DateOfSaleFrame;

  // The picked invoice's kind and id; without it the search does nothing.
  std::function<void(TCrtFrame* sender, Qmdataspace::TDocumentKind kind, uint32_t id)> FOnSearch;
  // The correcting document shown; not owned, set before LoadFromDocument.
  Qmdataspace::TCrtDocument* FDocument = nullptr;

private:
  void SBSearchClick();
  bool Exempted() const;

  bool FSearchEnabled = true;
};

// The corrected-invoice frame bound to its correcting document.
extern const tvx::kit::TFormConverter kCrtConverter;
