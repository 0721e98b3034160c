// The invoice documents' feature module.
#include "features/invoices/windows/kinds/invoice_documents_module.h"

#include "core/base/layout_templates.h"
#include "features/currencies/windows/currency_frames.h"
#include "features/invoices/rules/invoice_output.h"
#include "features/invoices/rules/invoice_payments.h"
#include "features/invoices/rules/invoice_sample.h"
#include "features/invoices/windows/frames/advanced_invoice_wnd.h"
#include "features/invoices/windows/frames/frames_registration.h"
#include "features/invoices/windows/items/small_invoice_dialogs.h"
#include "features/invoices/windows/kinds/document_windows_registration.h"
#include "features/invoices/windows/kinds/invoice_windows_registration.h"
#include "features/invoices/windows/kinds/printed_invoice_output.h"
#include "features/invoices/windows/kinds/regular_invoice_wnd.h"
#include "features/invoices/windows/payments/payments_settings_page.h"
#include "ui/kit/app_services.h"
#include "ui/kit/layout_samples.h"
#include "ui/kit/prompter.h"

#include <QCheckBox>

namespace tvx::invoicewindows {

namespace {

// The currencies' selection frame as the advanced options' currency part.
class TCurrencySelectionPart final : public TCurrencySelectionFrame, public ICurrencyPart {
public:
  // Passes the frame's change event on to the part's own callback and drops the frame argument.
  // The callback may be unset, so it is tested before each call.
  explicit TCurrencySelectionPart(QWidget* parent) : TCurrencySelectionFrame(parent) {
    TCurrencySelectionFrame::OnChange = [this](TCurrencySelectionFrame*) {
      if (OnCurrencyPartChange) OnCurrencyPartChange();
    };
  }
  // The frame is both the widget and the part, so both pointers lead to one object with one
  // lifetime.
  QWidget* Widget() override { return this; }
  void SetDocument(Qmdataspace::TBasicDocument* document) override { FDocument = document; }
  // The base class name is needed in this call and in those below: without it the override would
  // call itself without end.
  void LoadFromDocument() override { TCurrencySelectionFrame::LoadFromDocument(); }
  void StoreToDocument() override { TCurrencySelectionFrame::StoreToDocument(); }
  bool Validate() override { return TCurrencySelectionFrame::Validate(); }
  void SetPrompter(tvx::IPrompter& prompter) override { TCurrencySelectionFrame::SetPrompter(prompter); }
  bool IsPlnPair() const override { return TCurrencySelectionFrame::IsPlnPair(); }
  bool RecalcTicked() const override { return CBRecalc->isChecked(); }
  // Answers for the currency pair through IsForeignPair. The tick box is reported separately by
  // RecalcTicked.
  bool RecalcWithoutPln() const override { return IsForeignPair(); }
};

// The currencies' recalculation mode frame as the advanced options' part.
class TCurrencyRecalcModePart final : public TCurrencyRecalcModeFrame, public IRecalcModePart {
public:
  using TCurrencyRecalcModeFrame::TCurrencyRecalcModeFrame;
  QWidget* Widget() override { return this; }
  uint32_t GetValue() const override { return GetRecalcMode(); }
  void SetValue(uint32_t mode) override { SetRecalcMode(mode); }
};

} // namespace

// Each maker returns a new part as a plain interface pointer. The part gets the parent widget,
// which owns it in the Qt manner, so a caller must not delete it as well.
void InstallFrameParts(tvx::TPortRegistry& ports) {
  TAdvancedPartMakers makers;
  makers.Currency = [](QWidget* parent) -> ICurrencyPart* { return new TCurrencySelectionPart(parent); };
  makers.RecalcMode = [](QWidget* parent) -> IRecalcModePart* { return new TCurrencyRecalcModePart(parent); };
  ports.Provide(kAdvancedPartMakersPort, std::move(makers));
}

void Install(tvx::kit::TAppServices& services) {
  RegisterInvoiceDialogs();
  RegisterInvoiceFrameDialogs();
  RegisterDocumentWindowDialogs();
  // The port holds only an address, so the output object must live as long as the port can be
  // asked.
  services.Provide(tvx::invoicebase::kInvoiceOutputPort, &PrintedInvoiceOutput());
  InstallFrameParts(services.Ports());
  services.OnWithdraw([] { tvx::Ports().Withdraw(kAdvancedPartMakersPort); });
  // The windows are freed after they left the services.
  services.OnWithdraw(&ReleaseInvoiceWindows);
  // The first pass creates the window, so the part makers are already provided by then. One
  // instance is registered for each of the regular kinds, and they all share its state.
  for (Qmdataspace::TDocumentKind kind : RegularInvoiceKinds())
    services.RegisterDocumentWindow(kind, &RegularInvoiceWnd());
  services.OnWithdraw(&ReleaseDocumentWindows);
  for (Qmdataspace::TDocumentKind kind : DocumentWindowKinds())
    services.RegisterDocumentWindow(kind, DocumentWindowFor(kind));
  // Only invoice templates are shown as a sample. For another kind of layout the cast gives null
  // and the call does nothing.
  services.Add(tvx::kit::kLayoutSamples, {tvx::kit::TLayoutKind::Invoice, [](const TDocumentTemplate& layout) {
                                            if (auto* invoice = dynamic_cast<const TInvoiceTemplate*>(&layout))
                                              tvx::invoicebase::ShowDesignerSample(*invoice);
                                          }});
  tvx::payments::RegisterInvoicePaymentsWindows();
  services.Add(kSettingsPages,
               tvx::settings::PageRow<TSettingsPagePayments, &SettingsPagePayments>("SettingsPagePayments"));
}

} // namespace tvx::invoicewindows
