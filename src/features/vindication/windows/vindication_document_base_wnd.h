// TVindicationDocumentBaseWnd: the base of the edit windows of reminders, demands and interest
// notes: the output buttons and the PDF menu, a failed condition as a question or (during an
// output) an error, the save with the number question in every edit mode, the paper check before
// each output, the advanced dialog and the currency rule for invoices picked into the records.
// The rules live in tvx::vindication::TVindicationEditor.
#pragma once

#include "features/documents/windows/document_output_wnd.h"
#include "features/vindication/rules/vindication_editor.h"
#include "ui/kit/document_window_parts.h"
#include "ui/kit/form_table.h"
#include "ui/kit/object_base_wnd.h"
#include "ui/kit/prompter.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

class QGroupBox;
class QHBoxLayout;
class QLabel;
class TBasicDataObject;
class TCustomerFrame;
class TIssuerFrame;
class TObjectsFrame;
class TSerialNoFrame;
class TTDateFrame;
class TVindicationAdvancedWnd;
class TVindicationTextEditorWnd;

namespace Qmdataspace {
class TCustomer;
class TVindicationDocument;
} // namespace Qmdataspace

class TVindicationDocumentBaseWnd : public TDocumentOutputWnd {
  Q_OBJECT

public:
  // `section` is the subclass's language section (its messages).
  TVindicationDocumentBaseWnd(QWidget* owner, const char* section);
  ~TVindicationDocumentBaseWnd() override;

  // Nothing missing passes; otherwise the Yes/No question `prompt` of the subclass's section with
  // its arguments, on OK and during an output alike (false only for No).
  virtual bool ConfirmCondition(bool missing, const std::string& prompt, const std::vector<std::string>& args = {});
  // An empty or valid tax id passes; otherwise the question `prompt`, also during an output.
  virtual bool ConfirmNIP(const std::string& taxId, const std::string& prompt);
  // The advanced dialog on the document; after OK a new interest mode calls InterestModeChanged,
  // a new single rate in mode 1 ApplyInterestRateToRecords.
  virtual void ShowAdvancedOptions();
  // Puts the single rate into every record and refreshes them.
  virtual void ApplyInterestRateToRecords() = 0;
  // Refreshes the records for a new interest mode.
  virtual void InterestModeChanged();
  // The issue date into the document: the number proposed again for it, the records' interest
  // counted to it.
  virtual void IssueDateChanged();
  // The summary below the records (the subclass's).
  virtual void UpdateSummary() {}

  // A new edit: the output mode ends.
  void SetEditMode(int8_t mode) override;
  // Validates (strict), then stores with the number question in every edit mode.
  bool SaveObject(bool closing) override;
  void PrintDocument(bool saveFirst, bool reload) override;
  void PreviewDocument(bool saveFirst, bool reload) override;
  void EmailDocument(bool saveFirst, bool reload, bool asGraphics, bool sign, bool sendByEmail) override;

  tvx::vindication::TVindicationEditor& Editor() { return FEditor; }
  // True from an output's start until the window is closed with OK.
  bool OutputMode() const { return FEditor.OutputMode; }
  Qmdataspace::TVindicationDocument* Document() const { return FDocument; }
  TObjectsFrame* RecordsFrame() const { return FRecordsFrame; }
  const char* Section() const { return FSection; }

  // The advanced dialog; the shared one unless a test sets another.
  TVindicationAdvancedWnd* AdvancedWnd = nullptr;
  TVindicationAdvancedWnd& Advanced();

  // --- the controls of every vindication document's table (made by the subclass's)
  QLabel* LSerialNo = nullptr;
  TSerialNoFrame* SerialNoFrame = nullptr;
  TTDateFrame* IssueDateFrame = nullptr;
  QPushButton* BAdvanced = nullptr;
  QGroupBox* GBIssuer = nullptr;
  TIssuerFrame* IssuerFrame = nullptr;
  QGroupBox* GBRecipient = nullptr;
  TCustomerFrame* RecipientFrame = nullptr;
  QPushButton* BTexts = nullptr;
  QLabel* LSummary = nullptr;

protected:
  Qmdataspace::TBasicDocument* MailedDocument() const override;
  bool CloseQuery() override;
  // The editor stores the document in every mode.
  bool OutputStoresObject() const override { return true; }
  void showEvent(QShowEvent* event) override;
  // The document and the records frame's list of its records forgotten.
  void ReleaseObject() override;
  // Makes the table's controls above the buttons, the foot of `recordsGroup` (the buttons the
  // table made into the members of `footButtons`, then the summary at the right), and wires the
  // controls every document has.
  void BuildDocumentTable(const std::vector<tvx::kit::TFormGroup>& groups, const char* recordsGroup,
                          std::initializer_list<QPushButton* const*> footButtons);
  // The caption from the subclass's section after a language change; the summary and records
  // shown again.
  void ReloadLanguageTexts(const char* captionKey);
  // The single rate of the document's data put in by `intoRecords`, then the records refreshed.
  void ApplyInterestRate(const std::function<void(double rate)>& intoRecords);
  // The purchaser of a picked invoice becomes the document's recipient.
  void TakeRecipient(const Qmdataspace::TCustomer& customer);
  // The texts above and below the records in the editor; `defaults` restores the layout's.
  void EditTexts(TVindicationTextEditorWnd& editor, std::function<void(TVindicationTextEditorWnd&)> defaults);
  // The row of the buttons; a subclass adds its own at the left.
  QHBoxLayout* ButtonLayout() const { return FButtons; }
  // Runs the command, showing an error it raised.
  void Guarded(const std::function<void()>& command);

  tvx::vindication::TVindicationEditor FEditor;
  // The edited document, set by the subclass's LoadControls.
  Qmdataspace::TVindicationDocument* FDocument = nullptr;
  // The subclass's records frame, set by its constructor.
  TObjectsFrame* FRecordsFrame = nullptr;
  tvx::kit::TFormTable FTable;

private:
  // The output runs in output mode; DocumentOutput stays set when an earlier output set it.
  void RunOutput(const std::function<void()>& output);

  const char* FSection;
  QHBoxLayout* FButtons;
};
