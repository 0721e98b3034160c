// TVindicationDocumentBaseWnd: the base of the edit windows of reminders, demands and interest
// notes: the output buttons and the PDF menu, a failed condition as a question or (during an
// output) an error, the save with the number question in every edit mode, the paper check before
// each output, the advanced dialog and the currency rule for invoices picked into the records.
// The rules live in tvx::vindication::TVindicationEditor.
#pragma once

#include "docs/other/vindication/vindication_editor.h"
#include "gui/kit/core/object_base_wnd.h"
#include "gui/kit/core/prompter.h"

#include <functional>
#include <string>
#include <vector>

class QAction;
class QHBoxLayout;
class QMenu;
class TBasicDataObject;
class TObjectsFrame;
class TVindicationAdvancedWnd;

namespace Qmdataspace {
class TVindicationDocument;
} // namespace Qmdataspace

class TVindicationDocumentBaseWnd : public TObjectBaseWndEx {
  Q_OBJECT

public:
  // `section` is the subclass's language section (its messages).
  TVindicationDocumentBaseWnd(QWidget* owner, const char* section);
  ~TVindicationDocumentBaseWnd() override;

  // Nothing missing passes; otherwise an error with `warning` during an output, else the Yes/No
  // question `prompt` (false only for No). Both keys of the subclass's section.
  virtual bool ConfirmCondition(bool missing, const std::string& prompt, const std::string& warning);
  // An empty or valid tax id passes; otherwise the question `prompt`, also during an output.
  virtual bool ConfirmNIP(const std::string& taxId, const std::string& prompt);
  // The advanced dialog on the document; after OK a new interest mode calls InterestModeChanged,
  // a new single rate in mode 1 ApplyInterestRateToRecords.
  virtual void ShowAdvancedOptions();
  // Puts the single rate into every record and refreshes them.
  virtual void ApplyInterestRateToRecords() = 0;
  // Refreshes the records for a new interest mode.
  virtual void InterestModeChanged() = 0;
  // The records frame's accept-picked-object event: `refuse` drops an invoice in a currency that
  // does not fit; the first invoice of an empty list sets the document's currency.
  virtual void CheckAddedDocumentCurrency(TObjectsFrame& sender, TBasicDataObject* picked, bool& refuse);

  // A new edit: the output mode ends.
  void SetEditMode(int8_t mode) override;
  // Validates (strict), then stores with the number question in every edit mode.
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
  tvx::vindication::TVindicationEditor& Editor() { return FEditor; }
  // True from an output's start until the window is closed with OK.
  bool OutputMode() const { return FEditor.OutputMode; }
  Qmdataspace::TVindicationDocument* Document() const { return FDocument; }
  TObjectsFrame* RecordsFrame() const { return FRecordsFrame; }
  const char* Section() const { return FSection; }

  // The advanced dialog; the shared one unless a test sets another.
  TVindicationAdvancedWnd* AdvancedWnd = nullptr;
  TVindicationAdvancedWnd& Advanced();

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
  tvx::vindication::TVindicationEditor FEditor;
  // The edited document, set by the subclass's LoadControls.
  Qmdataspace::TVindicationDocument* FDocument = nullptr;
  // The subclass's records frame, set by its constructor.
  TObjectsFrame* FRecordsFrame = nullptr;

private:
  // The output runs in output mode; DocumentOutput stays set when an earlier output set it.
  void RunOutput(const std::function<void()>& output);

  const char* FSection;
  QHBoxLayout* FButtons;
};
