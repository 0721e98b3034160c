// The small frames of the margin and VAT RR invoice windows: TMarginProcedureFrame (the margin
// procedure of a margin invoice) and TRRPrintedByFrame (which party prints a VAT RR invoice).
// The sales settings page embeds them too.
#pragma once

#include <QWidget>

#include <cstdint>
#include <functional>

class QComboBox;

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
