// TInventoryDocumentBaseWnd: the base of the goods notes' edit windows: the output buttons, the
// controls both notes' tables make (the kind, date, number and corrected note, the issuer, the
// undefined party) and their wiring, the kind box, the save with the number clash, the acceptance
// that books the stock, a failed condition as a question or (while an output, acceptance or
// drawing runs) an error, and the close rule. The rules live in
// tvx::inventory::TInventoryDocumentEditor.
#pragma once

#include "core/markup/document_markup.h"
#include "features/documents/windows/document_output_wnd.h"
#include "features/inventory/rules/inventory_editor.h"
#include "ui/kit/document_window_parts.h"
#include "ui/kit/form_table.h"
#include "ui/kit/object_base_wnd.h"
#include "ui/kit/prompter.h"

#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class TCustomerFrame;
class TDocumentTemplate;
class TInventoryAdvancedWndBase;
class TInventoryCorrectedDocumentFrame;
class TIssuerFrame;
class TSerialNoFrame;
class TTDateFrame;

namespace Qmdataspace {
class TInventoryDocument;
} // namespace Qmdataspace

// A goods note kind's window: its caption key in its language section, the note kind a correction
// is made from, and the kind box's mapping of items to kinds.
struct TGoodsNoteKind {
  const char* Section;
  const char* CaptionKey;
  Qmdataspace::TDocumentKind Note;
  Qmdataspace::TDocumentKind (*KindOfItem)(int item);
  int (*ItemOfKind)(Qmdataspace::TDocumentKind kind);
};

class TInventoryDocumentBaseWnd : public TDocumentOutputWnd {
  Q_OBJECT

public:
  TInventoryDocumentBaseWnd(QWidget* owner, const TGoodsNoteKind& kind);
  ~TInventoryDocumentBaseWnd() override;

  // The caption and the kind box's items in the language just loaded.
  void OnShellLoaded() override;
  virtual Qmdataspace::TDocumentKind GetSelectedKind() const;
  virtual void SetSelectedKind(Qmdataspace::TDocumentKind kind);
  // The issue date into the note and the number proposed again for it.
  virtual void IssueDateChanged();
  virtual void KindChosen() = 0;
  virtual void CorrectedDocumentPicked() = 0;
  virtual void AcceptNote() = 0;
  virtual void ShowAdvanced() = 0;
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
  // The typed address is kept unless the recipient is undefined.
  void AfterSendEmailWnd() override;

  const tvx::inventory::TInventoryDocumentEditor& Editor() const { return FEditor; }
  bool StrictChecks() const { return FEditor.StrictChecks; }
  bool StoredByAction() const { return FEditor.StoredByAction; }

  // The table of a note: the document group (the kind through `kindConverter`, the date, the
  // number, the corrected note shown by `correction`, the advanced options), the issuer, the
  // party's group and the goods.
  static std::vector<tvx::kit::TFormGroup> NoteGroups(const tvx::kit::TFormConverter* kindConverter,
                                                      tvx::kit::TFormRule correction, tvx::kit::TFormGroup party,
                                                      tvx::kit::TFormRow goods);
  // The undefined party's box below the party's frame.
  static tvx::kit::TFormRow UndefinedRecipientRow();
  // --- the controls of both notes' tables (made by the subclass's)
  QGroupBox* GBDocument = nullptr;
  QLabel* LType = nullptr;
  QComboBox* CBType = nullptr;
  QLabel* LDateOfIssue = nullptr;
  TTDateFrame* IssueDateFrame = nullptr;
  QLabel* LSerialNo = nullptr;
  TSerialNoFrame* SerialNoFrame = nullptr;
  QLabel* LCorrectedDocument = nullptr;
  TInventoryCorrectedDocumentFrame* CorrectedDocumentFrame = nullptr;
  QPushButton* BAdvanced = nullptr;
  QGroupBox* GBIssuer = nullptr;
  TIssuerFrame* IssuerFrame = nullptr;
  QCheckBox* CBUndefinedRecipient = nullptr;
  QGroupBox* GBItems = nullptr;
  QPushButton* BAccept = nullptr;

protected:
  Qmdataspace::TBasicDocument* MailedDocument() const override;
  bool CloseQuery() override;
  // Esc while the goods are edited ends the edit; the window stays open.
  void keyPressEvent(QKeyEvent* event) override;
  // The goods arranged, the number focused.
  void showEvent(QShowEvent* event) override;
  virtual bool GoodsEdited() const = 0;
  virtual void ArrangeGoods() = 0;
  // The advanced options dialog of the subclass's kind.
  virtual TInventoryAdvancedWndBase& NoteAdvanced() = 0;

  // Makes the table's controls above the buttons, and wires the controls both notes have.
  // `party` is the member the table fills with the party's frame.
  void BuildNoteTable(const std::vector<tvx::kit::TFormGroup>& groups, TCustomerFrame* const& party);
  // The table loaded from the note (the kind it was loaded with kept on a fresh load).
  void LoadNoteTable(bool fresh);
  // On a fresh load: the remarks' dictionary and the advanced options' copies reset.
  void ResetNoteDialogs();
  // The caption for the acceptance, the kind and acceptance locked on an accepted note, the
  // table's rules.
  void UpdateNoteHeader(bool accepted);
  // The copies the note prints with: those of the advanced options (both when none is chosen).
  int32_t NoteCopiesMode();
  // The note's markup with the copies (the subclass's note and template).
  virtual void MakeNoteScript(std::vector<std::string>& lines, const tvx::print::TNoteCopiesChoice& copies) = 0;
  // The note in the copies of the advanced options.
  void MakeDocumentScript(std::vector<std::string>& lines) override;
  // The note in those copies with the printer dialog's copies made as copies: one original.
  unsigned MakePrintScript(std::vector<std::string>& lines, unsigned printerCopies) override;
  // The row of the buttons; a subclass adds its own at the left.
  QHBoxLayout* ButtonLayout() const { return FButtons; }
  // Runs the command, showing an error it raised.
  void Guarded(const std::function<void()>& command);

  tvx::inventory::TInventoryDocumentEditor FEditor;
  // The edited document, set by the subclass's LoadControls.
  Qmdataspace::TInventoryDocument* FInventoryDocument = nullptr;
  tvx::kit::TFormTable FTable;
  const TGoodsNoteKind FKind;
  Qmdataspace::TDocumentKind FLoadedKind = Qmdataspace::dkNone;

private:
  QHBoxLayout* FButtons;
};
