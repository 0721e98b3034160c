// TSlipsListWnd: the list of the stored payment documents (KP and KW cash slips, transfer forms)
// with the kind, period, customer and title filters, new and cloned documents, the parent sale
// document, and printing the documents quickly or through the print dialog. TPaymentDocumentTypeFrame
// is its kind choice.
#pragma once

#include "core/objects/document_kind.h"
#include "features/payments/rules/slips_list_rules.h"
#include "ui/lists/base/document_list_form.h"
#include "ui/lists/base/object_list_base_wnd.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class TProductsFilterWnd;

class TPaymentDocumentTypeFrame : public QWidget {
  Q_OBJECT

public:
  explicit TPaymentDocumentTypeFrame(QWidget* parent = nullptr);

  // 0 all, 11, 12, 13; 0 with no item chosen.
  virtual Qmdataspace::TDocumentKind GetKind() const;
  // Selects the item of 0, 11, 12 or 13; any other value is ignored. Fires nothing.
  virtual void SetKind(Qmdataspace::TDocumentKind kind);
  // The items' texts from the ";"-list of the embedding window's language section.
  void SetItemTexts(const QString& list);

  QComboBox* CBDocumentType;
  std::function<void(TPaymentDocumentTypeFrame& sender)> OnChange;

protected:
  void focusInEvent(QFocusEvent* event) override;
};

class TSlipsListWnd : public tvx::lists::TDocumentListWnd<TObjectListBaseWnd> {
  Q_OBJECT

public:
  explicit TSlipsListWnd(QWidget* owner = nullptr);
  ~TSlipsListWnd() override;

  void OnShellLoaded() override;
  void OpenSelectedObject() override;
  void DeleteSelectedObjects() override;
  void UpdateActions() override;
  void SelectionChanged() override;
  void PrepareExportWnd(TExportReportBaseWnd& dialog) override;
  bool AppendTableSummary(std::vector<std::string>& lines, bool selectedOnly, const ::TColumnSet& chosen,
                          TTableScriptType form) override;

  virtual void UpdateCaption();
  virtual bool HaveSameCurrency(bool selectedOnly) const;
  virtual void OnDocumentKindChanged();
  virtual void SelectDocumentWnd();
  void PrepareQuery() override;
  virtual void LocateDocument(Qmdataspace::TDocumentKind kind, uint32_t id);
  virtual void NewDocument(Qmdataspace::TDocumentKind kind);
  // Quick print of the selected rows' documents.
  virtual void PrintDocuments();
  // The print dialog, then the rows it names.
  virtual void PrintDocumentsAdvanced();
  void CloneSelected();
  void OpenParent();

  // The kind filter (0 all).
  Qmdataspace::TDocumentKind ListKind() const;
  // The listed documents of the selected rows (or of all visible rows), in list order.
  std::vector<tvx::paymentdocs::TListedPaymentDocument> Listed(bool selectedOnly) const;

  QLabel* LDocumentType;
  TPaymentDocumentTypeFrame* DocumentTypeFrame;
  TProductsFilterWnd* AgreementFilter;
  QPushButton* BClose = nullptr;
  QPushButton* BMenu = nullptr;
  QPushButton* BNew = nullptr;
  QMenu* PopupMenu;
  QMenu* PopupNew;
  QMenu* popPrintDocuments;
  QAction* ANewKP = nullptr;
  QAction* ANewKW = nullptr;
  QAction* ANewRemittance = nullptr;
  QAction* AClone = nullptr;
  QAction* AOpenParent = nullptr;
  QAction* APrintDocs = nullptr;
  QAction* AAdvancedPrintDocs = nullptr;
  uint32_t FTotalCount = 0;
  TExportReportBaseWnd* FExportWnd = nullptr;
  // The presses of "Menu..." in this run (the second shows the context-menus hint).
  static int FMenuClicks;

private:
  std::vector<const TSelectRecord*> Records(bool selectedOnly) const;
  // The documents of the list's kind the list can show, of every period: its select without the
  // period. Read again only after the list's own select read the store anew or the kind changed.
  uint32_t StoredCount();
  uint64_t FTotalStamp = 0;
  Qmdataspace::TDocumentKind FTotalKind = Qmdataspace::dkNone;
  bool FTotalRead = false;
  void MakeFilters();
  void MakeMenus();
  // Prints the documents behind the progress window, this window disabled meanwhile.
  // Transfer forms on a pre-printed form or on blank paper as given, else as the settings say.
  void RunPrint(const std::vector<tvx::paymentdocs::TListedPaymentDocument>& documents,
                std::optional<bool> printOnForm = std::nullopt);
};

// The list window of the window manager, null until first opened.
extern TSlipsListWnd* SlipsListWnd;
// Registers the window's class "TSlipsListWnd" in the window catalog.
void RegisterSlipsListWnd();
