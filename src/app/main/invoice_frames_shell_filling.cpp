// The invoice frames' ports filled with the shell's currency frames, requests and fillers.
#include "app/main/invoice_frames_shell_filling.h"

#include "docs/invoices/frames/advanced_invoice_wnd.h"
#include "docs/invoices/frames/frames_ports.h"
#include "docs/rules/document_defaults.h"
#include "gui/kit/core/prompter.h"
#include "masterdata/currencies/currency_frames.h"

#include <QCheckBox>

namespace {

// The currencies' selection frame as the advanced options' currency part.
class TCurrencySelectionPart final : public TCurrencySelectionFrame, public ICurrencyPart {
public:
  explicit TCurrencySelectionPart(QWidget* parent) : TCurrencySelectionFrame(parent) {
    // Passes the frame's own change event on to the interface's callback. That callback is tested
    // at each change, so it may be set after construction or left empty.
    TCurrencySelectionFrame::OnChange = [this](TCurrencySelectionFrame*) {
      if (OnCurrencyPartChange) OnCurrencyPartChange();
    };
  }
  // The part and the widget are one object, so whatever deletes the widget also ends the
  // ICurrencyPart pointer.
  QWidget* Widget() override { return this; }
  // Only stores the pointer: the controls are not refreshed here, LoadFromDocument is a separate
  // call.
  void SetDocument(Qmdataspace::TBasicDocument* document) override { FDocument = document; }
  // This and the overrides below share their names with the frame's methods. The class qualifier
  // is needed: without it each would call itself without end.
  void LoadFromDocument() override { TCurrencySelectionFrame::LoadFromDocument(); }
  void StoreToDocument() override { TCurrencySelectionFrame::StoreToDocument(); }
  bool Validate() override { return TCurrencySelectionFrame::Validate(); }
  void SetPrompter(tvx::kit::IPrompter& prompter) override { TCurrencySelectionFrame::SetPrompter(prompter); }
  bool IsPlnPair() const override { return TCurrencySelectionFrame::IsPlnPair(); }
  // Reads the check box itself, so the answer is its state at the moment of the call, whether or
  // not StoreToDocument has run.
  bool RecalcTicked() const override { return CBRecalc->isChecked(); }
  // The interface's question is answered by the pair alone; the tick in CBRecalc plays no part in
  // it.
  bool RecalcWithoutPln() const override { return IsForeignPair(); }
};

// The currencies' recalculation mode frame as the advanced options' part.
class TCurrencyRecalcModePart final : public TCurrencyRecalcModeFrame, public IRecalcModePart {
public:
  using TCurrencyRecalcModeFrame::TCurrencyRecalcModeFrame;
  QWidget* Widget() override { return this; }
  // The mode number passes through unchanged in both directions, so the caller and the frame must
  // use the same numbering.
  uint32_t GetValue() const override { return GetRecalcMode(); }
  void SetValue(uint32_t mode) override { SetRecalcMode(mode); }
};

} // namespace

void InstallInvoiceFramesShell() {
  TAdvancedPartMakers makers;
  // The new object is handed out as a bare interface pointer. Its life follows Qt's rule: a parent
  // widget deletes its children, so a caller passing no parent has to delete it.
  makers.Currency = [](QWidget* parent) -> ICurrencyPart* { return new TCurrencySelectionPart(parent); };
  makers.RecalcMode = [](QWidget* parent) -> IRecalcModePart* { return new TCurrencyRecalcModePart(parent); };
  // The makers are moved into the port and capture nothing, so they stay valid after this function
  // returns.
  SetAdvancedPartMakers(std::move(makers));

  tvx::frames::TSellerFillers fillers;
  // Both fillers are plain functions that take their data from the settings, and they are handed
  // over together in one call.
  fillers.FillSeller = tvx::rules::FillSellerFromSettings;
  fillers.SetActualIssuers = tvx::rules::SetActualIssuersFromSettings;
  tvx::frames::SetSellerFillers(std::move(fillers));
}
