// TInventoryDocumentBaseWnd: the base of the goods notes' edit windows: the output buttons, the
// save with the number clash, the acceptance that books the stock, a failed condition as a
// question or (while an output, acceptance or drawing runs) an error, and the close rule. The
// rules live in tvx::inventory::TInventoryDocumentEditor.
#pragma once

#include "docs/other/inventory/inventory_editor.h"
#include "gui/kit/core/object_base_wnd.h"
#include "gui/kit/core/prompter.h"

#include <functional>
#include <string>

class QAction;
class QHBoxLayout;
class QMenu;

namespace Qmdataspace {
class TInventoryDocument;
} // namespace Qmdataspace

class TInventoryDocumentBaseWnd : public TObjectBaseWndEx {
  Q_OBJECT

public:
  // `section` is the subclass's language section.
  TInventoryDocumentBaseWnd(QWidget* owner, const char* section);
  ~TInventoryDocumentBaseWnd() override;

  virtual void UpdateInterface() {}
  virtual bool ConfirmCondition(bool failed, const std::string& promptKey, const std::string& errorKey) {
    return FEditor.ConfirmCondition(failed, promptKey, errorKey);
  }
  virtual bool ConfirmNIP(const std::string& taxId, const std::string& promptKey) {
    return FEditor.ConfirmNIP(taxId, promptKey);
  }
  virtual void AutoSaveCustomerAndProducts() = 0;
  // Accepts the document (the stock moves by the direction); true when it was accepted.
  virtual bool Accept(tvx::inventory::TStockDirection direction);
  virtual bool CheckBeforeAccept() = 0;

  // A new edit: the strict checks and the action's store are forgotten.
  void SetEditMode(int8_t mode) override;
  bool SaveObject(bool closing) override;
  void PrintDocument(bool saveFirst, bool reload) override;
  void PreviewDocument(bool saveFirst, bool reload) override;
  void EmailDocument(bool saveFirst, bool reload, bool asGraphics, bool sign, bool sendByEmail) override;
  void PrepareSendEmailWnd() override;
  void BeforeSendEmail(tvx::kit::TEmailMessage& message) override;
  void AfterSendEmailWnd() override;

  // The questions and errors of the window; the kit's boxes unless a test sets another.
  void SetPrompter(tvx::kit::IPrompter* prompter) { FPrompter.Target = prompter; }
  tvx::kit::IPrompter& Prompter() { return FPrompter; }
  const tvx::inventory::TInventoryDocumentEditor& Editor() const { return FEditor; }
  bool StrictChecks() const { return FEditor.StrictChecks; }
  bool StoredByAction() const { return FEditor.StoredByAction; }

  QWidget* ButtonPanel;
  QPushButton* BPrint;
  QPushButton* BPreview;
  QPushButton* BPrinter;
  QPushButton* BPDF;
  QMenu* PdfMenu;
  QAction* popSaveAsPdf;
  QAction* popSaveAsSignedPdf;
  QAction* popEmail;

protected:
  bool CloseQuery() override;
  // The row of the buttons; a subclass adds its own at the left.
  QHBoxLayout* ButtonLayout() const { return FButtons; }
  // Runs the command, showing an error it raised.
  void Guarded(const std::function<void()>& command);

  struct TWindowPrompter final : tvx::kit::IPrompter {
    bool Show(tvx::kit::TPromptKind kind, const std::string& section, const std::string& key,
              const std::vector<std::string>& args, bool defaultNo) override {
      return (Target ? *Target : tvx::kit::DefaultPrompter()).Show(kind, section, key, args, defaultNo);
    }
    tvx::kit::IPrompter* Target = nullptr;
  };
  TWindowPrompter FPrompter;
  tvx::inventory::TInventoryDocumentEditor FEditor;
  // The edited document, set by the subclass's LoadControls.
  Qmdataspace::TInventoryDocument* FInventoryDocument = nullptr;

private:
  QHBoxLayout* FButtons;
};
