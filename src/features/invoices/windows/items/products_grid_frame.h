// TProductsGridFrame: the item grid of the document windows. A table of the document's lines over
// TProductsGridModel with the summary label and the buttons around it; the rules are those of
// tvx::grid::TProductsGrid, whose TObjectsFrame events and guard the frame hands on.
#pragma once

#include "features/invoices/rules/products_grid.h"
#include "ui/kit/command_gate.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QModelIndex;
class QPushButton;
class QTableView;
class QToolButton;
class TProductsGridModel;

namespace tvx {
class IPrompter;
} // namespace tvx

class TProductsGridFrame : public QWidget {
  Q_OBJECT

public:
  using TNotify = std::function<void(TProductsGridFrame& sender)>;

  explicit TProductsGridFrame(QWidget* parent = nullptr);
  ~TProductsGridFrame() override;

  // The rules and the state of the lines.
  tvx::grid::TProductsGrid& Grid() { return FGrid; }

  // --- what the document windows call
  bool SetObjectList(TBasicObjectList* list);
  void Reload();
  void ReloadLines() { Reload(); }
  bool StoreAllItems(bool strict) { return FGrid.StoreAllItems(strict); }
  // The lines left empty at the end go (the first line stays); the lines dropped.
  int DropUntouchedLastLines() { return FGrid.DropUntouchedLastLines(); }
  TBasicDataObject* NewObject() { return FGrid.NewObject(); }
  void RefreshDiscountCells() { FGrid.RefreshDiscountCells(); }
  void RefreshSummary() { FGrid.UpdateSummary(); }
  void ResetTaxRates() { FGrid.ApplyDefaultTaxRates(); }
  void ResetTaxRatesAlt() { FGrid.ApplyDefaultTaxRates(); }
  void ApplyDefaultTaxRates() { FGrid.ApplyDefaultTaxRates(); }
  void SetInventoryEnabled(bool enabled) { FGrid.SetInventoryEnabled(enabled); }
  // The table or one of its cell editors holds the input focus: the windows then keep Esc from
  // closing them.
  bool IsListFocused() const;
  // A cell of the table is being edited (its editor holds the focus): Esc ends that edit.
  bool IsCellEditorFocused() const;
  // Ends an open cell edit, handing its text to the table. False while a cell holds a text it
  // refused (its message is shown and the cell's editor opens again with it): the caller stops, so
  // that no line is saved with a value the user did not see taken. At a command of the window the
  // message names the column and the text, how to give the text up, and, for a command that
  // stores, that nothing was saved.
  bool CommitEdit(bool saving = false, tvx::kit::TCommandKind kind = tvx::kit::TCommandKind::Stores);
  // The columns take their shares of the table's width again.
  void ArrangeList() { ApplyColumnWidths(); }
  void UpdateInterface();
  void RefreshInterface() { UpdateInterface(); }
  void SetPrompter(tvx::IPrompter* prompter);

  // The goods dispatched note menu's events (sender: the frame), set by the owning window.
  TNotify FOnDrawGDN;
  TNotify FOnAcceptStocks;
  TNotify FOnVerifyAvailability;

  // The first time the user enters a grid table in a run of the program, the navigation hint
  // page shows (while its settings flag asks for it). Tests: the next focus may show it again.
  static void ResetNavigationHintShown();

  QTableView* List;
  QLabel* LSummary;
  QToolButton* BUp;
  QToolButton* BDown;
  QToolButton* BDelete;
  QToolButton* BSort;
  QCheckBox* CBFlagZeroRate;
  QPushButton* BAddEmpty;
  QPushButton* BAddFromList;
  QPushButton* BComment;
  QPushButton* BDiscounts;
  QPushButton* BFunds;
  QPushButton* BInventory;
  QPushButton* BGDN;
  QPushButton* BAddFiscal;
  QMenu* GDNMenu;
  QAction* popDrawGDN;
  QAction* popVerifyAvailability;
  QAction* popAcceptStocks;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void BAddEmptyClick();
  // Insert: an empty line added (as Tab from the last cell adds one), its name cell edited.
  void InsertLine();
  void PickClick();
  void BDeleteClick();
  void BUpClick();
  void BDownClick();
  void BSortClick();
  void BCommentClick();
  void BDiscountsClick();
  void BFundsClick();
  void BGDNClick();
  void CBFlagZeroRateClick();
  // Ctrl+Tab: the focus goes on to the first of the controls under the table that takes it.
  void FocusNextControl();
  void ShowNavigationHint();
  // An open cell editor hands its text to the table first.
  void CloseEditor();
  void ApplyTexts();
  void ShowSummary();
  void FollowSelection();
  void ApplyColumnWidths();
  bool IsLastEditableCell(int row, int column) const;
  // Makes the cell current and opens its text editor; none when it cannot be edited.
  QLineEdit* OpenEditor(const QModelIndex& index);

  friend class TGridCellDelegate;
  // The text the cell's editor was refused with: the line keeps its value, the cell shows the
  // text marked and the note beside it says why, taking no key; the cell's editor opens with the
  // text again, and CommitEdit refuses it.
  void CellTextRefused(const QModelIndex& index, const QString& text, const std::string& key);
  void CellTextTaken(const QModelIndex& index);
  // Enter in the current cell's editor holding a text the cell does not take: the message says
  // so, the editor keeps the text and the focus; false for a text the cell takes.
  bool RefuseEnter(QLineEdit& editor);
  struct TRefusedEdit {
    int Row = -1;
    int Column = -1;
    QString Text;
    std::string Key; // the refusal's message
  };
  // The refused text the cell holds; none when it holds none.
  const TRefusedEdit* RefusedAt(int row, int column) const;
  void DropRefused(int row, int column);
  // The refusal's message in a box; while it shows, an editor it closes neither gives its text up
  // nor has it noted again.
  void SayRefusal(const std::string& key);
  // The refusal of a save: the cell's column and text named, nothing saved.
  void SayRefusalOfSave(const TRefusedEdit& refused, tvx::kit::TCommandKind kind);
  // Runs a command that adds or deletes lines: each refused text stays with its line (the cell of
  // the same line and column), a deleted line's goes with it.
  void FollowRefusedLines(const std::function<void()>& command);
  // Moves the selected line up (-1) or down (+1), its refused texts with it.
  void MoveSelected(int step);
  // The cell current and its editor open again, the table focused: the refused text comes back.
  void EditAgain(const QModelIndex& cell);
  std::vector<TRefusedEdit> FRefused;
  bool FRefusalShowing = false;
  bool FRefusalQueued = false;
  bool FPressedCurrent = false; // the mouse was pressed on the current cell of the focused table

  tvx::grid::TProductsGrid FGrid;
  TProductsGridModel* FModel;
  tvx::IPrompter* FPrompter;
  bool FFollowing = false;
};
