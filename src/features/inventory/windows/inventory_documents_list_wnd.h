// TInventoryDocumentsListWnd: the list of the stored goods notes of a kind (or of all kinds) and a
// period, with the recipient and goods filters: new notes of the four kinds, clones, corrections,
// deletion, the notes printed as originals, copies or both, and an invoice or a receipt drawn from
// one or several goods dispatched notes.
#pragma once

#include "core/objects/document_kind.h"
#include "ui/lists/base/document_list_form.h"
#include "ui/lists/base/object_list_base_wnd.h"

#include <QStyle>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QMenu;
class QPainter;
class QPushButton;
class TInventoryDocumentTypeFrame;
class TProductsFilterWnd;
class TSelectField;

class TInventoryDocumentsListWnd : public tvx::lists::TDocumentListWnd<TObjectListBaseWndEx> {
  Q_OBJECT

public:
  explicit TInventoryDocumentsListWnd(QWidget* owner = nullptr);
  ~TInventoryDocumentsListWnd() override;

  void OnShellLoaded() override;
  void ExecuteDefaultAction() override;
  void OpenSelectedObject() override;
  void DeleteSelectedObjects() override;
  TBasicDataObject* GetExternalObject() override { return FPreparedObject.get(); }
  void UpdateActions() override;
  void RunQuery() override;
  void SelectionChanged() override { UpdateActions(); }
  void MakeDocumentScript(TBasicDataObject& object, std::vector<std::string>& lines) override;
  // The note in the dialog's copies with the printer dialog's copies made as copies: one original.
  unsigned MakeBatchPrintScript(TBasicDataObject& object, std::vector<std::string>& lines,
                                unsigned printerCopies) override;
  std::string BatchPrintJobTitle(TBasicDataObject& object) override;
  bool PrepareDocumentOutput(TBasicDataObject& object, std::string& status) override;
  TBasicDataObject* GetRowObject(TSelectRecord& record) override;

  // The select and its dates; after the query the periods' range and the accepted column's texts.
  virtual void BeforeRunQuery();
  virtual void AfterRunQuery();
  virtual void UpdateCaption();
  // A new note of kind 18 to 21 in its window.
  virtual void NewDocument(Qmdataspace::TDocumentKind kind);
  // The edit window and object type of the one selected row; the number of selected rows.
  virtual int SelectDocumentWnd();
  // An invoice of kind 1, 2, 9 or a receipt (7) from the selected dispatched notes, in its window.
  virtual void DrawInvoice(Qmdataspace::TDocumentKind kind);
  // The notes of the selected rows printed with the copies (1 original, 2 copy, 3 both).
  virtual void PrintSelectedWithMarking(int32_t copies);
  void APrintDocExecute();
  void ACloneExecute();
  void ACorrectExecute();

  // The kinds of the selected rows, in selection order.
  std::vector<Qmdataspace::TDocumentKind> SelectedKinds() const;

  TInventoryDocumentTypeFrame* DocumentTypeFrame;
  TProductsFilterWnd* ProductsFilter;
  QPushButton* BNew = nullptr;
  QPushButton* BMenu = nullptr;
  QPushButton* BClose = nullptr;
  QMenu* PopupMenu;
  QMenu* PopupNew;
  QMenu* popDrawInvoice;
  QMenu* popPrintDocuments;
  QAction* AClone = nullptr;
  QAction* ACorrect = nullptr;
  QAction* ANewGDN = nullptr;
  QAction* ANewGDNCrt = nullptr;
  QAction* ANewGRN = nullptr;
  QAction* ANewGRNCrt = nullptr;
  QAction* ADrawVAT = nullptr;
  QAction* ADrawMP = nullptr;
  QAction* ADrawMargin = nullptr;
  QAction* ADrawReceipt = nullptr;
  QAction* APrintOrg = nullptr;
  QAction* APrintCopy = nullptr;
  QAction* APrintCopyOrg = nullptr;
  QAction* APrintDoc = nullptr;

  // The copies of the batch print running; the documents it left out.
  int32_t FCopiesMode = 0;
  int FIncompleteCount = 0;
  std::vector<std::string> FIncomplete; // their numbers, named in the warning after the run
  // The presses of "Menu..." in this run (the second shows the context-menus hint).
  static int FMenuClicks;

private:
  void MakeFilters();
  void MakeMenus();
  void DrawListCell(const TSelectField* field, QPainter& painter, const QRect& rect, QStyle::State state,
                    bool& defaultDrawing);
  // Prepares the note the next add-external edit shows; false when there is none.
  void ShowPrepared(std::unique_ptr<TBasicDataObject> object, Qmdataspace::TDocumentKind kind);
  void AfterBatchPrint();

  std::unique_ptr<TBasicDataObject> FPreparedObject;
  std::unique_ptr<TBasicDataObject> FRowObject;
};

// The list window of the window manager, null until first opened.
extern TInventoryDocumentsListWnd* InventoryDocumentsListWnd;
