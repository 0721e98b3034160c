// TInvoiceBasePresenter: the rules every invoice-family window shares, without widgets: the rule
// of warnings, the save sequence of the document, the caption, the duplicate taken over, the
// print and preview outputs with the stored flag, the slip hooks and checks, and the three stock
// commands. It reaches the outside through the prompter, the document service and the output.
#pragma once

#include "core/docrules/rate_age.h"
#include "core/objects/document_kind.h"
#include "core/objects/stored_image.h"
#include "features/invoices/rules/invoice_output.h"

#include <cstdint>
#include <initializer_list>
#include <set>
#include <string>

class QWidget;

namespace Qmdataspace {
class TBasicInvoice;
class TStockManagingRecordsListBase;
} // namespace Qmdataspace

namespace tvx {
class IPrompter;
} // namespace tvx

namespace tvx::docshared {
class IDocumentService;
} // namespace tvx::docshared

namespace tvx::invoicebase {

inline constexpr const char* kInvoiceBaseSection = "INVOICEBASEWND";
inline constexpr const char* kStockCommandsSection = "GDNCOMMANDS";
inline constexpr const char* kInvoicesListSection = "INVOICESLISTWND";

// What the presenter asks of the window it serves: the descendant's rules and its grid.
class IInvoiceEditor {
public:
  virtual ~IInvoiceEditor() = default;
  // The controls go into the document; with `check` the document is also checked (questions
  // through ConfirmOrFail).
  virtual bool ValidateObject(bool check) = 0;
  // The customer and products copies after a save; failures are the editor's to swallow.
  virtual void AutoSaveDictionaries() = 0;
  // The edited document (any invoice class); null while there is none.
  virtual Qmdataspace::TBasicInvoice* GetDocument() = 0;
  virtual void LoadControls(bool first) = 0;
  virtual TInvoiceCopies Copies() = 0;
  // The stored document's id became the window's.
  virtual void DocumentStored(uint32_t /*id*/) {}
  // The grid shows the lines again (with quantities the stock check corrected).
  virtual void RefreshLines() {}
  virtual void UpdateExtrasActions() {}
  // The window for the windows the commands open; null in tests.
  virtual QWidget* Window() { return nullptr; }
};

class TInvoiceBasePresenter {
public:
  TInvoiceBasePresenter(IInvoiceEditor& editor, tvx::IPrompter& prompter);

  // Sets the output flag for the life of the scope and puts the previous state back on every
  // way out (a command's doubtful points then refuse instead of asking).
  class TOutputScope {
  public:
    explicit TOutputScope(TInvoiceBasePresenter& presenter) : FPresenter(presenter), FWas(presenter.FOutputAction) {
      presenter.FOutputAction = true;
    }
    ~TOutputScope() { FPresenter.FOutputAction = FWas; }
    TOutputScope(const TOutputScope&) = delete;
    TOutputScope& operator=(const TOutputScope&) = delete;

  private:
    TInvoiceBasePresenter& FPresenter;
    bool FWas;
  };

  bool OutputAction() const { return FOutputAction; }
  tvx::IPrompter& Prompter() { return *FPrompter; }
  void SetPrompter(tvx::IPrompter& prompter) { FPrompter = &prompter; }

  // --- the rule of warnings
  // True when the condition is false; otherwise an error during an output (false), else a
  // Yes/No warning question.
  bool ConfirmOrFail(bool condition, const std::string& section, const std::string& prompt, const std::string& error);
  // An empty or valid NIP passes; otherwise the question, in every mode.
  bool ConfirmInvalidNip(const std::string& nip, const std::string& section, const std::string& prompt);
  bool ConfirmInvalidPesel(const std::string& pesel, const std::string& section, const std::string& prompt);

  // --- the save sequence; store failures pass on (the automatic payment documents of a new
  // document taken out again first)
  bool SaveObject();
  // The document's caption: the kind's name, the number of a stored one, the duplicate mark.
  std::string Caption();
  // Takes over the stored document of the kind and id as a duplicate; false (nothing changed)
  // when the kind is stored in another table than the edited document.
  bool LoadDocument(Qmdataspace::TDocumentKind kind, uint32_t id);

  // --- checks
  bool CheckSlipDuplication();
  bool CheckSimplifiedInvoice();

  // --- outputs (the caller checks nothing before)
  // A print stores the document first unless it is stored and unchanged since it was loaded or
  // last stored: then nothing is stored, asked or said.
  void PrintDocument();
  void PreviewDocument();
  // An output (a print, else a PDF file) stored the document first: said every time it stores,
  // so that a Cancel after it is not taken for a discard of what was stored.
  void TellStoredForOutput(bool print);
  // The document as it is now is what the store holds (the window loaded it into its controls).
  void KeepStoredImage();
  // The document is stored and unchanged since it was loaded or last stored.
  bool NothingToStore() const;

  // --- the payments window's hooks
  bool SaveBeforeSlip();
  bool ValidateSilently();

  // --- the grid's stock commands
  void DrawGoodsDispatchedNote();
  void AcceptStocks();
  void CheckStockAvailability();

  // A new use of the window: nothing stored or output yet.
  void Reset();
  // The window's document was loaded from the store: its party's numbers were let stand when it
  // was saved.
  void StoredDocumentLoaded();

  // The document was stored or output while the window was open (Cancel then answers OK).
  bool Stored = false;
  // The payments window changed the payments: no automatic paid mark on the first store.
  bool PaymentsEdited = false;
  // A goods dispatched note opens in its window instead of being numbered and stored at once.
  bool ManualGoodsNote = false;

private:
  // The document as loaded or last stored.
  TStoredImage FStoredImage;
  // The number whose clash with a document of another kind was told in this use of the window.
  std::string FOtherKindTold;
  // Whether the questioned tax id or PESEL may stand: at a print without asking when the user let
  // it stand in this window or the document was stored with it; else when the user says so now.
  bool LetStand(const std::string& value, const std::string& section, const std::string& prompt);
  // The questioned tax ids and PESEL numbers let stand; the buyer's of a stored document too.
  std::set<std::string> FLetStand;

  Qmdataspace::TStockManagingRecordsListBase* StockLines();
  // The stock of the lines refreshed; false (with the information shown) when no line has a
  // stock item.
  bool RefreshStockLines(Qmdataspace::TStockManagingRecordsListBase& lines);
  // The lines, their stock refreshed and enough of it for each; null (with the information or
  // the warning shown, the quantities cut) to stop.
  Qmdataspace::TStockManagingRecordsListBase* AvailableStockLines(const char* warning);
  // A full validation whose doubtful points refuse.
  bool ValidateForCommand();
  // The user agreed to save a document that is not stored yet; false to stop.
  bool AskSaveNewDocument();
  bool SaveForCommand();
  // Updates the columns of the invoice part alone (the document stored whole just before).
  void UpdateInvoicePart(std::initializer_list<uint32_t> columns);

  IInvoiceEditor& FEditor;
  tvx::IPrompter* FPrompter;
  bool FOutputAction = false;
  // The question on a rate whose date does not fit the document's, asked once for its dates.
  tvx::rules::TRateAgeQuestion FRateAge;
};

} // namespace tvx::invoicebase
