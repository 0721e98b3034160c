// The seller, localization, sales and invoices pages.
#include "app/settings/settings_pages.h"

#include "app/settings/settings_rules.h"
#include "core/base/locale_conv.h"
#include "core/base/number_input.h"
#include "core/base/settings.h"
#include "features/currencies/windows/currency_frames.h"
#include "features/documents/windows/invoice_mode_frames.h"
#include "features/documents/windows/payment_frames.h"
#include "features/documents/windows/seller_wnd.h"
#include "features/invoices/windows/items/discount_wnd.h"
#include "features/invoices/windows/items/funds_wnd.h"
#include "features/invoices/windows/items/small_invoice_dialogs.h"
#include "features/invoices/windows/kinds/document_window_frames.h"
#include "ui/kit/control_events.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/form_table.h"
#include "ui/kit/language_frames.h"
#include "ui/kit/prompter.h"
#include "ui/kit/translator_wnd.h"
#include "ui/print/windows/copy_headers_frames.h"
#include "ui/settings/settings_page_parts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

using namespace tvx::kit;
using namespace tvx::settings;

// Builds four pages of the settings window from static tables. A table row names the page field
// that takes the control, the control's design name and, where the row holds a setting, a binding
// with one function that fills the control from TMySettings and one that writes it back. Each
// constructor sets the page's design and builds the page from its table before touching a control,
// because the control pointers have no value until then. The seller page has no bindings and moves
// its data through SellerFrame instead. On the sales page, three choices decide together which
// other controls are enabled or visible.
TSettingsPageSeller* SettingsPageSeller = nullptr;
TSettingsPageLocalization* SettingsPageLocalization = nullptr;
TSettingsPageSales* SettingsPageSales = nullptr;
TSettingsPageInvoices* SettingsPageInvoices = nullptr;

namespace {

// Upper bound of the sales page's payment counter, handed to SetUpCounter together with the lower
// bound 1.
constexpr int kMaxPaymentTimingCount = 10000;

using S = TMySettings;

// A tax rate combo's text without a percent sign, and the rate it gives back; the combo is a VAT rate field.
TSettingBinding TaxRateSetting(TField<double> field) {
  // The field is captured by value, since the binding is kept in a static table and outlives this
  // call.
  return {[field](QWidget& c, const S& s) {
            auto& combo = static_cast<QComboBox&>(c);
            // In an editable combo, dropping the selection also empties the text, so this has to
            // come before setEditText, not after it.
            combo.setCurrentIndex(-1);
            // The text is set directly because the rate need not be among the list's items. A
            // stored rate of -1 is shown as "zw.", and the same text typed by the user is stored
            // as -1 again.
            combo.setEditText(QString::fromStdString(TaxRateToText((s.*field.Get)(), false, false)));
          },
          [field](QWidget& c, S& s) {
            const std::string typed = static_cast<QComboBox&>(c).currentText().toStdString();
            // Text that gives no rate yields an empty optional, so the setter is not called and
            // the old rate stays.
            if (const std::optional<double> rate = TypedNumberOf(TNumberKind::TaxRate, typed)) (s.*field.Set)(*rate);
          },
          TNumberKind::TaxRate};
}

// A language code without an item in the list, such as 99, leaves the frame with no selection.
// GetSelection then gives -1, and that replaces the 99 at the next store.
TSettingBinding GUILanguageSetting() {
  return {[](QWidget& c, const S& s) {
            auto& frame = static_cast<TGUILanguageFrame&>(c);
            // The list is filled before the selection is set, so that the stored code has an item
            // to match.
            frame.Load();
            frame.SetSelection(s.GUILanguage());
          },
          [](QWidget& c, S& s) { s.SetGUILanguage(static_cast<TGUILanguageFrame&>(c).GetSelection()); }};
}

// The setting holds the id signed and the frame holds it unsigned, so the value is cast both ways.
// The casts undo each other: a stored -1 would reach the frame as 4294967295 and come back as -1.
TSettingBinding CurrencySetting() {
  return {[](QWidget& c, const S& s) {
            static_cast<TCurrencyFrame&>(c).SetCurrencyId(static_cast<uint32_t>(s.Currency()));
          },
          [](QWidget& c, S& s) { s.SetCurrency(static_cast<int32_t>(static_cast<TCurrencyFrame&>(c).FCurrencyId)); }};
}

// One choice in the frame stands for two settings. FundShown joins the fund number and the
// compensation flag, and FundStored splits the choice again. With the flag off the frame shows 100
// whatever the fund, so a stored fund 3 without compensation is saved as fund 100 at the next
// store.
TSettingBinding FundSetting() {
  return {[](QWidget& c, const S& s) {
            static_cast<TVatRRFundFrame&>(c).SetFund(FundShown(s.VatRRFund(), s.CompensateVatRRFund()));
          },
          [](QWidget& c, S& s) {
            // Both settings are written from this one split, so the fund and the flag cannot come
            // from different choices.
            const TFundStored stored = FundStored(static_cast<TVatRRFundFrame&>(c).GetFund());
            s.SetVatRRFund(stored.Fund);
            s.SetCompensateVatRRFund(stored.Compensate);
          }};
}

// The frame's row has no binding. TSettingsPageSeller moves the seller's data itself, in
// LoadSettings and StoreSettings.
const std::vector<TFormGroup>& SellerPage() {
  using W = TSettingsPageSeller;
  // Static, so the table is built at the first call and the returned reference stays valid. It
  // refers to the page by member pointers only, hence it is not tied to one instance of the page.
  static const std::vector<TFormGroup> groups{
      PageGroup(Into<&W::GBDefaultData>, "GBDefaultData", {Plain(Into<&W::SellerFrame>, "SellerFrame")})};
  return groups;
}

// The GUI's language; the documents' language with its note and the translations' button; the
// state code's note and the kinds of sale that print it.
const std::vector<TFormGroup>& LocalizationPage() {
  using W = TSettingsPageLocalization;
  // One integer holds the three ticks as bits: 1 for CBLocal, 2 for CBIntraCommunity and 4 for
  // CBExport. A value of 5 therefore shows the first and the third ticked. The three rows share
  // this field, so a binding that wrote the whole number would lose its neighbours' bits.
  constexpr TField<int32_t> state = Field(&S::SellerAddStateStr, &S::SetSellerAddStateStr);
  static const std::vector<TFormGroup> groups{
      PageGroup(Into<&W::GBGUILanguage>, "GBGUILanguage",
                {Plain(Into<&W::GUILanguageFrame>, "GUILanguageFrame", GUILanguageSetting())}),
      PageGroup(Into<&W::GBDocsLanguage>, "GBDocsLanguage",
                {Labelled(Into<&W::LLanguage>, "LLanguage", Into<&W::DocLanguageFrame>, "DocLanguageFrame",
                          FrameSetting(&TLanguageFrameBase::GetSelection, &TLanguageFrameBase::SetSelection,
                                       Field(&S::DocsLanguage, &S::SetDocsLanguage))),
                 Captioned(Into<&W::LDocsLanguageNote>, "LDocsLanguageNote"),
                 Captioned(Into<&W::BTranslations>, "BTranslations", {}, TRowPlace::Leading)}),
      PageGroup(Into<&W::GBStateCode>, "GBStateCode",
                {Captioned(Into<&W::LStateCode>, "LStateCode"),
                 Captioned(Into<&W::CBLocal>, "CBLocal", BitSetting(state, 1)),
                 Captioned(Into<&W::CBIntraCommunity>, "CBIntraCommunity", BitSetting(state, 2)),
                 Captioned(Into<&W::CBExport>, "CBExport", BitSetting(state, 4))}),
  };
  return groups;
}

// The transaction group's rows: rates, unit, currency, payment (the counter with its timing in one
// row), discount (the kind with its value and "%"), fund and margin.
const std::vector<TFormGroup>& SalesPage() {
  using W = TSettingsPageSales;
  constexpr TRowPlace indented = TRowPlace::Indented;
  // A row placed beside joins the row above it, so the order of the entries matters: the timing
  // frame has to follow the counter, and the discount's edit and percent label have to follow the
  // discount's kind.
  constexpr TRowPlace beside = TRowPlace::Beside;
  static const std::vector<TFormGroup> groups{PageGroup(
      Into<&W::GBTransaction>, "GBTransaction",
      {Labelled(Into<&W::LTaxRate>, "LTaxRate", Into<&W::CBTaxRate>, "CBTaxRate",
                TaxRateSetting(Field(&S::TaxRate, &S::SetTaxRate))),
       Labelled(Into<&W::LTaxRateRR>, "LTaxRateRR", Into<&W::CBTaxRateRR>, "CBTaxRateRR",
                TaxRateSetting(Field(&S::TaxRateRR, &S::SetTaxRateRR))),
       Labelled(Into<&W::LUnit>, "LUnit", Into<&W::CBUnit>, "CBUnit",
                ComboTextSetting(Field(&S::ProductUnit, &S::SetProductUnit))),
       Labelled(Into<&W::LCurrency>, "LCurrency", Into<&W::CurrencyFrame>, "CurrencyFrame", CurrencySetting()),
       Labelled(Into<&W::LTerritoriality>, "LTerritoriality", Into<&W::TerritorialityFrame>, "TerritorialityFrame",
                FrameSetting(&TTerritorialityFrame::GetValue, &TTerritorialityFrame::SetValue,
                             Field(&S::Territoriality, &S::SetTerritoriality))),
       Captioned(Into<&W::CBContinuousSale>, "CBContinuousSale",
                 CheckSetting(Field(&S::ContinuousSale, &S::SetContinuousSale)), indented),
       Captioned(Into<&W::CBDelayedOwnership>, "CBDelayedOwnership",
                 CheckSetting(Field(&S::DelayedOwnership, &S::SetDelayedOwnership)), indented),
       Labelled(Into<&W::LPaymentMode>, "LPaymentMode", Into<&W::PaymentModeFrame>, "PaymentModeFrame",
                FrameSetting(&TPaymentModeFrame::GetPaymentMode, &TPaymentModeFrame::SetPaymentMode,
                             Field(&S::PaymentMode, &S::SetPaymentMode))),
       Labelled(Into<&W::LPaymentTiming>, "LPaymentTiming", Into<&W::UDPaymentTimingCounter>, "UDPaymentTimingCounter",
                SpinSetting(Field(&S::PaymentTimingCount, &S::SetPaymentTimingCount))),
       StretchedRow(Plain(Into<&W::PaymentTimingFrame>, "PaymentTimingFrame",
                          FrameSetting(&TPaymentTimingFrame::GetTimingMode, &TPaymentTimingFrame::SetTimingMode,
                                       Field(&S::PaymentTiming, &S::SetPaymentTiming)),
                          beside)),
       Captioned(Into<&W::CBPaymentTimingAsDate>, "CBPaymentTimingAsDate",
                 CheckSetting(Field(&S::PaymentTimingAsDate, &S::SetPaymentTimingAsDate)), indented),
       StretchedRow(Labelled(Into<&W::LDiscount>, "LDiscount", Into<&W::DiscountTypeFrame>, "DiscountTypeFrame",
                             FrameSetting(&TDiscountTypeFrame::GetDiscountType, &TDiscountTypeFrame::SetDiscountType,
                                          Field(&S::DiscountType, &S::SetDiscountType)))),
       Plain(Into<&W::EDiscount>, "EDiscount", PercentSetting(Field(&S::DiscountValue, &S::SetDiscountValue)), beside),
       Captioned(Into<&W::LDiscountPercent>, "LDiscountPercent", {}, beside),
       Labelled(Into<&W::LVatRRFund>, "LVatRRFund", Into<&W::VatRRFundFrame>, "VatRRFundFrame", FundSetting()),
       Captioned(Into<&W::CBApproximateVatRRFund>, "CBApproximateVatRRFund",
                 CheckSetting(Field(&S::ApproximateVatRRFund, &S::SetApproximateVatRRFund)), indented),
       Labelled(Into<&W::LMarginProcedure>, "LMarginProcedure", Into<&W::MarginProcedureFrame>, "MarginProcedureFrame",
                FrameSetting(&TMarginProcedureFrame::GetProcedure, &TMarginProcedureFrame::SetProcedure,
                             Field(&S::MarginProcedure, &S::SetMarginProcedure)))})};
  return groups;
}

// The invoices' kind, copies, place of issue, who prints a VAT RR invoice, the calculation mode.
const std::vector<TFormGroup>& InvoicesPage() {
  using W = TSettingsPageInvoices;
  using C = TCopyHeadersFrame;
  // CopyHeadersFrame carries two settings, the headers and the count, so its row joins two
  // bindings. The place of issue is bound as typed: " Kraków " keeps its blanks.
  static const std::vector<TFormGroup> groups{PageGroup(
      Into<&W::GBDocs>, "GBDocs",
      {Labelled(Into<&W::LDocumentType>, "LDocumentType", Into<&W::DocumentTypeFrame>, "DocumentTypeFrame",
                FrameSetting(&TDocumentTypeFrame::GetDocumentKind, &TDocumentTypeFrame::SetDocumentKind,
                             Field(&S::InvoiceType, &S::SetInvoiceType))),
       Plain(Into<&W::CopyHeadersFrame>, "CopyHeadersFrame",
             BothSettings(
                 FrameSetting(&C::GetCopyHeaders, &C::SetCopyHeaders, Field(&S::CopyHeaders, &S::SetCopyHeaders)),
                 FrameSetting(&C::GetCopyCount, &C::SetCopyCount, Field(&S::CopyCount, &S::SetCopyCount)))),
       Labelled(Into<&W::LPlace>, "LPlace", Into<&W::EPlace>, "EPlace",
                TextSetting(Field(&S::PlaceOfIssue, &S::SetPlaceOfIssue), TTrim::AsTyped)),
       Labelled(Into<&W::LRRPrintedBy>, "LRRPrintedBy", Into<&W::RRPrintedByFrame>, "RRPrintedByFrame",
                FrameSetting(&TRRPrintedByFrame::GetPrintedBy, &TRRPrintedByFrame::SetPrintedBy,
                             Field(&S::RRInvPrintedBy, &S::SetRRInvPrintedBy))),
       Labelled(Into<&W::LInvoiceMode>, "LInvoiceMode", Into<&W::InvoiceModeFrame>, "InvoiceModeFrame",
                FrameSetting(&TInvoiceModeFrame::GetValue, &TInvoiceModeFrame::SetValue,
                             Field(&S::InvoiceMode, &S::SetInvoiceMode)))})};
  return groups;
}

} // namespace

// --- seller -----------------------------------------------------------------------------------

TSettingsPageSeller::TSettingsPageSeller(QWidget* owner) : TAppSettingsFrame(owner) {
  SetFormDesign(this, "SettingsPageSeller");
  BuildPage(SellerPage());
  // The default seller's bank accounts are edited here.
  for (QToolButton* button : {SellerFrame->SBAdd, SellerFrame->SBEdit, SellerFrame->SBDelete}) button->setEnabled(true);
}

// The argument is ignored and the page works on the global Settings(), so a caller may pass null.
void TSettingsPageSeller::LoadSettings(TMySettings*) {
  SellerFrame->SetActualIssuersAllowed(true);
  SellerFrame->LoadFromSettings(&Settings());
}

// The answer of the frame's question is the page's answer: false means that the window must not
// accept the page.
bool TSettingsPageSeller::ValidatePage() { return SellerFrame->ConfirmNip(tvx::kit::DefaultPrompter()); }

// With makeDefault set, the account standing in the frame becomes the seller's default one. When a
// second account is typed over the first, both stay listed and the second is the default.
void TSettingsPageSeller::StoreSettings(TMySettings*) {
  SellerFrame->SaveToSettings(&Settings(), /*makeDefault=*/true);
}

// --- localization -----------------------------------------------------------------------------

TSettingsPageLocalization::TSettingsPageLocalization(QWidget* owner) : TTableSettingsPage(owner) {
  SetFormDesign(this, "SettingsPageLocalization");
  BuildPage(LocalizationPage());
  WrapNotes({LDocsLanguageNote, LStateCode});
  // The binding of this frame only sets the selection, unlike that of the GUI language, which
  // loads its list each time. The list therefore has to be filled here, before the first
  // LoadSettings.
  DocLanguageFrame->Load();
  OnClick(BTranslations, TCommandKind::Acts, [] { TranslatorWnd().ShowModal(); });
}

// --- sales ------------------------------------------------------------------------------------

TSettingsPageSales::TSettingsPageSales(QWidget* owner) : TTableSettingsPage(owner) {
  SetFormDesign(this, "SettingsPageSales");
  BuildPage(SalesPage());
  ItemsFromDesign(this, {CBTaxRate, CBTaxRateRR, CBUnit});
  // The rates and the unit may be texts outside the lists. TaxRateSetting also depends on this,
  // since setEditText has no effect on a combo that is not editable.
  MakeEditable({CBTaxRate, CBTaxRateRR, CBUnit});
  SetUpCounter(UDPaymentTimingCounter, "EPaymentTimingCounter", 1, kMaxPaymentTimingCount);
  EDiscount->setMaximumWidth(80);
  // The two payment frames report through their own callbacks and the discount through its combo.
  // All three lead to UpdateControls, which reads the three frames afresh, so it does not matter
  // which of them changed.
  PaymentModeFrame->OnChange = [this](TPaymentModeFrame*) { UpdateControls(); };
  PaymentTimingFrame->OnChange = [this](TPaymentTimingFrame*) { UpdateControls(); };
  OnChange(DiscountTypeFrame->CBDiscountType, [this] { UpdateControls(); });
}

// Works from what the frames show now, not from the stored settings. Payment mode 7 disables both
// the counter and the timing. With cash, the timing "data" disables only the counter, and "dni"
// enables both.
void TSettingsPageSales::UpdateControls() {
  const TSalesEnabling rules = SalesEnabling(
      {PaymentModeFrame->GetPaymentMode(), PaymentTimingFrame->GetTimingMode(), DiscountTypeFrame->GetDiscountType()});
  UDPaymentTimingCounter->setEnabled(rules.Counter);
  PaymentTimingFrame->SetEnabled(rules.Timing);
  LPaymentTiming->setEnabled(rules.TimingLabel);
  // Only the visibility changes. A discount value that is hidden keeps its text and is still
  // stored with the page.
  EDiscount->setVisible(rules.DiscountVisible);
  LDiscountPercent->setVisible(rules.DiscountVisible);
}

// --- invoices ---------------------------------------------------------------------------------

TSettingsPageInvoices::TSettingsPageInvoices(QWidget* owner) : TTableSettingsPage(owner) {
  SetFormDesign(this, "SettingsPageInvoices");
  BuildPage(InvoicesPage());
}
