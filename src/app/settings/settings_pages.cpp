// The seller, localization, sales and invoices pages, and the pages' table base.
#include "app/settings/settings_pages.h"

#include "app/settings/settings_rules.h"
#include "base/locale_conv.h"
#include "base/settings.h"
#include "docs/invoices/frames/invoice_mode_frames.h"
#include "docs/invoices/items/discount_wnd.h"
#include "docs/invoices/items/funds_wnd.h"
#include "docs/invoices/items/small_invoice_dialogs.h"
#include "docs/invoices/windows/document_window_frames.h"
#include "docs/shared/windows/payment_frames.h"
#include "docs/shared/windows/seller_wnd.h"
#include "gui/kit/core/control_events.h"
#include "gui/kit/core/form_builder.h"
#include "gui/kit/core/form_table.h"
#include "gui/kit/core/language_frames.h"
#include "gui/kit/core/translator_wnd.h"
#include "gui/settings/settings_page_parts.h"
#include "masterdata/currencies/currency_frames.h"
#include "print/windows/copy_headers_frames.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

using namespace tvx::kit;
using namespace tvx::settings;

TSettingsPageSeller* SettingsPageSeller = nullptr;
TSettingsPageLocalization* SettingsPageLocalization = nullptr;
TSettingsPageSales* SettingsPageSales = nullptr;
TSettingsPageInvoices* SettingsPageInvoices = nullptr;

namespace {

constexpr int kMaxPaymentTimingCount = 10000;

// A tax rate combo's text without a percent sign, and the rate it gives back.
TSettingsRow TaxRateRow(const char* control, TField<double> field) {
  return {control,
          [field](QWidget& c, const TMySettings& s) {
            auto& combo = static_cast<QComboBox&>(c);
            combo.setCurrentIndex(-1);
            combo.setEditText(QString::fromStdString(TaxRateToText((s.*field.Get)(), false, false)));
          },
          [field](QWidget& c, TMySettings& s) {
            (s.*field.Set)(StrToTaxRate(static_cast<QComboBox&>(c).currentText().trimmed().toStdString()));
          }};
}

// The transaction group's controls: rates, unit, currency, payment, discount, fund and margin.
void MakeTransactionControls(TSettingsPageSales& w) {
  QWidget* g = w.GBTransaction;
  w.LTaxRate = CaptionedControl<QLabel>(&w, g, "LTaxRate");
  w.CBTaxRate = CaptionedBox(&w, g, "CBTaxRate", true);
  w.LTaxRateRR = CaptionedControl<QLabel>(&w, g, "LTaxRateRR");
  w.CBTaxRateRR = CaptionedBox(&w, g, "CBTaxRateRR", true);
  w.LUnit = CaptionedControl<QLabel>(&w, g, "LUnit");
  w.CBUnit = CaptionedBox(&w, g, "CBUnit", true);
  w.LCurrency = CaptionedControl<QLabel>(&w, g, "LCurrency");
  w.CurrencyFrame = Named(new TCurrencyFrame(g), "CurrencyFrame");
  w.LTerritoriality = CaptionedControl<QLabel>(&w, g, "LTerritoriality");
  w.TerritorialityFrame = Named(new TTerritorialityFrame(g), "TerritorialityFrame");
  w.CBContinuousSale = CaptionedControl<QCheckBox>(&w, g, "CBContinuousSale");
  w.CBDelayedOwnership = CaptionedControl<QCheckBox>(&w, g, "CBDelayedOwnership");
  w.LPaymentMode = CaptionedControl<QLabel>(&w, g, "LPaymentMode");
  w.PaymentModeFrame = Named(new TPaymentModeFrame(g), "PaymentModeFrame");
  w.LPaymentTiming = CaptionedControl<QLabel>(&w, g, "LPaymentTiming");
  w.UDPaymentTimingCounter =
      MakeCounter(g, "UDPaymentTimingCounter", "EPaymentTimingCounter", 1, kMaxPaymentTimingCount);
  w.PaymentTimingFrame = Named(new TPaymentTimingFrame(g), "PaymentTimingFrame");
  w.CBPaymentTimingAsDate = CaptionedControl<QCheckBox>(&w, g, "CBPaymentTimingAsDate");
  w.LDiscount = CaptionedControl<QLabel>(&w, g, "LDiscount");
  w.DiscountTypeFrame = Named(new TDiscountTypeFrame(g), "DiscountTypeFrame");
  w.EDiscount = MakeControl<QLineEdit>(g, "EDiscount");
  w.EDiscount->setMaximumWidth(80);
  w.LDiscountPercent = CaptionedControl<QLabel>(&w, g, "LDiscountPercent");
  w.LVatRRFund = CaptionedControl<QLabel>(&w, g, "LVatRRFund");
  w.VatRRFundFrame = Named(new TVatRRFundFrame(g), "VatRRFundFrame");
  w.CBApproximateVatRRFund = CaptionedControl<QCheckBox>(&w, g, "CBApproximateVatRRFund");
  w.LMarginProcedure = CaptionedControl<QLabel>(&w, g, "LMarginProcedure");
  w.MarginProcedureFrame = Named(new TMarginProcedureFrame(g), "MarginProcedureFrame");
}

// The transaction group's rows, the payment timing and the discount each on one row.
void LayOutSalesPage(TSettingsPageSales& w) {
  auto* grid = new QGridLayout(w.GBTransaction);
  auto* timing = new QHBoxLayout;
  timing->addWidget(w.UDPaymentTimingCounter);
  timing->addWidget(w.PaymentTimingFrame, 1);
  auto* discount = new QHBoxLayout;
  discount->addWidget(w.DiscountTypeFrame, 1);
  discount->addWidget(w.EDiscount);
  discount->addWidget(w.LDiscountPercent);
  int row = AddLabelledRows(grid, {{w.LTaxRate, w.CBTaxRate},
                                   {w.LTaxRateRR, w.CBTaxRateRR},
                                   {w.LUnit, w.CBUnit},
                                   {w.LCurrency, w.CurrencyFrame},
                                   {w.LTerritoriality, w.TerritorialityFrame}});
  grid->addWidget(w.CBContinuousSale, row++, 1);
  grid->addWidget(w.CBDelayedOwnership, row++, 1);
  row = AddLabelledRows(grid, {{w.LPaymentMode, w.PaymentModeFrame}}, row);
  grid->addWidget(w.LPaymentTiming, row, 0);
  grid->addLayout(timing, row++, 1);
  grid->addWidget(w.CBPaymentTimingAsDate, row++, 1);
  grid->addWidget(w.LDiscount, row, 0);
  grid->addLayout(discount, row++, 1);
  row = AddLabelledRows(grid, {{w.LVatRRFund, w.VatRRFundFrame}}, row);
  grid->addWidget(w.CBApproximateVatRRFund, row++, 1);
  AddLabelledRows(grid, {{w.LMarginProcedure, w.MarginProcedureFrame}}, row);
  grid->setColumnStretch(1, 1);
  QVBoxLayout* layout = PageLayout(&w);
  layout->addWidget(w.GBTransaction);
  layout->addStretch(1);
}

} // namespace

// --- seller -----------------------------------------------------------------------------------

TSettingsPageSeller::TSettingsPageSeller(QWidget* owner) : TAppSettingsFrame(owner) {
  SetFormDesign(this, "SettingsPageSeller", DesignText(this, "SettingsPageSeller"));
  GBDefaultData = MakeControl<QGroupBox>(this, "GBDefaultData");
  SellerFrame = new TSellerFrame(GBDefaultData);
  SellerFrame->setObjectName(QStringLiteral("SellerFrame"));
  auto* group = new QVBoxLayout(GBDefaultData);
  group->addWidget(SellerFrame);
  QVBoxLayout* layout = PageLayout(this);
  layout->addWidget(GBDefaultData);
  layout->addStretch(1);
  // The default seller's bank accounts are edited here.
  for (QToolButton* button : {SellerFrame->SBAdd, SellerFrame->SBEdit, SellerFrame->SBDelete}) button->setEnabled(true);
}

void TSettingsPageSeller::LoadSettings(TMySettings*) {
  SellerFrame->SetActualIssuersAllowed(true);
  SellerFrame->LoadFromSettings(&Settings());
}

void TSettingsPageSeller::StoreSettings(TMySettings*) {
  SellerFrame->SaveToSettings(&Settings(), /*makeDefault=*/true);
}

// --- localization -----------------------------------------------------------------------------

TSettingsPageLocalization::TSettingsPageLocalization(QWidget* owner) : TTableSettingsPage(owner) {
  SetFormDesign(this, "SettingsPageLocalization", DesignText(this, "SettingsPageLocalization"));
  GBGUILanguage = MakeControl<QGroupBox>(this, "GBGUILanguage");
  GUILanguageFrame = Named(new TGUILanguageFrame(GBGUILanguage), "GUILanguageFrame");
  GBDocsLanguage = MakeControl<QGroupBox>(this, "GBDocsLanguage");
  LLanguage = MakeControl<QLabel>(GBDocsLanguage, "LLanguage");
  DocLanguageFrame = Named(new TDocLanguageFrame(GBDocsLanguage), "DocLanguageFrame");
  LDocsLanguageNote = MakeControl<QLabel>(GBDocsLanguage, "LDocsLanguageNote");
  LDocsLanguageNote->setWordWrap(true);
  BTranslations = MakeButton(this, GBDocsLanguage, "BTranslations", mrNone);
  GBStateCode = MakeControl<QGroupBox>(this, "GBStateCode");
  LStateCode = MakeControl<QLabel>(GBStateCode, "LStateCode");
  LStateCode->setWordWrap(true);
  CBLocal = MakeControl<QCheckBox>(GBStateCode, "CBLocal");
  CBIntraCommunity = MakeControl<QCheckBox>(GBStateCode, "CBIntraCommunity");
  CBExport = MakeControl<QCheckBox>(GBStateCode, "CBExport");

  auto* gui = new QVBoxLayout(GBGUILanguage);
  gui->addWidget(GUILanguageFrame);
  auto* docs = new QGridLayout(GBDocsLanguage);
  AddLabelledRows(docs, {{LLanguage, DocLanguageFrame}});
  docs->addWidget(LDocsLanguageNote, 1, 0, 1, 2);
  docs->addLayout(ButtonRow({BTranslations}, {}), 2, 0, 1, 2);
  docs->setColumnStretch(1, 1);
  auto* state = new QVBoxLayout(GBStateCode);
  state->addWidget(LStateCode);
  for (QCheckBox* box : {CBLocal, CBIntraCommunity, CBExport}) state->addWidget(box);
  QVBoxLayout* layout = PageLayout(this);
  layout->addWidget(GBGUILanguage);
  layout->addWidget(GBDocsLanguage);
  layout->addWidget(GBStateCode);
  layout->addStretch(1);
  DocLanguageFrame->Load();
  OnClick(BTranslations, [] { TranslatorWnd().ShowModal(); });
}

const TSettingsTable& TSettingsPageLocalization::Table() const {
  static const TSettingsTable table{
      {"GUILanguageFrame",
       [](QWidget& c, const TMySettings& s) {
         auto& frame = static_cast<TGUILanguageFrame&>(c);
         frame.Load();
         frame.SetSelection(s.GUILanguage());
       },
       [](QWidget& c, TMySettings& s) { s.SetGUILanguage(static_cast<TGUILanguageFrame&>(c).GetSelection()); }},
      FrameRow("DocLanguageFrame", &TLanguageFrameBase::GetSelection, &TLanguageFrameBase::SetSelection,
               Field(&TMySettings::DocsLanguage, &TMySettings::SetDocsLanguage)),
      BitRow("CBLocal", Field(&TMySettings::SellerAddStateStr, &TMySettings::SetSellerAddStateStr), 1),
      BitRow("CBIntraCommunity", Field(&TMySettings::SellerAddStateStr, &TMySettings::SetSellerAddStateStr), 2),
      BitRow("CBExport", Field(&TMySettings::SellerAddStateStr, &TMySettings::SetSellerAddStateStr), 4),
  };
  return table;
}

// --- sales ------------------------------------------------------------------------------------

TSettingsPageSales::TSettingsPageSales(QWidget* owner) : TTableSettingsPage(owner) {
  SetFormDesign(this, "SettingsPageSales", DesignText(this, "SettingsPageSales"));
  GBTransaction = CaptionedControl<QGroupBox>(this, this, "GBTransaction");
  MakeTransactionControls(*this);
  LayOutSalesPage(*this);
  PaymentModeFrame->OnChange = [this](TPaymentModeFrame*) { UpdateControls(); };
  PaymentTimingFrame->OnChange = [this](TPaymentTimingFrame*) { UpdateControls(); };
  OnChange(DiscountTypeFrame->CBDiscountType, [this] { UpdateControls(); });
}

const TSettingsTable& TSettingsPageSales::Table() const {
  static const TSettingsTable table{
      TaxRateRow("CBTaxRate", Field(&TMySettings::TaxRate, &TMySettings::SetTaxRate)),
      TaxRateRow("CBTaxRateRR", Field(&TMySettings::TaxRateRR, &TMySettings::SetTaxRateRR)),
      ComboTextRow("CBUnit", Field(&TMySettings::ProductUnit, &TMySettings::SetProductUnit)),
      {"CurrencyFrame",
       [](QWidget& c, const TMySettings& s) {
         static_cast<TCurrencyFrame&>(c).SetCurrencyId(static_cast<uint32_t>(s.Currency()));
       },
       [](QWidget& c, TMySettings& s) {
         s.SetCurrency(static_cast<int32_t>(static_cast<TCurrencyFrame&>(c).FCurrencyId));
       }},
      FrameRow("TerritorialityFrame", &TTerritorialityFrame::GetValue, &TTerritorialityFrame::SetValue,
               Field(&TMySettings::Territoriality, &TMySettings::SetTerritoriality)),
      CheckRow("CBContinuousSale", Field(&TMySettings::ContinuousSale, &TMySettings::SetContinuousSale)),
      CheckRow("CBDelayedOwnership", Field(&TMySettings::DelayedOwnership, &TMySettings::SetDelayedOwnership)),
      FrameRow("PaymentModeFrame", &TPaymentModeFrame::GetPaymentMode, &TPaymentModeFrame::SetPaymentMode,
               Field(&TMySettings::PaymentMode, &TMySettings::SetPaymentMode)),
      SpinRow("UDPaymentTimingCounter", Field(&TMySettings::PaymentTimingCount, &TMySettings::SetPaymentTimingCount)),
      FrameRow("PaymentTimingFrame", &TPaymentTimingFrame::GetTimingMode, &TPaymentTimingFrame::SetTimingMode,
               Field(&TMySettings::PaymentTiming, &TMySettings::SetPaymentTiming)),
      CheckRow("CBPaymentTimingAsDate", Field(&TMySettings::PaymentTimingAsDate, &TMySettings::SetPaymentTimingAsDate)),
      FrameRow("DiscountTypeFrame", &TDiscountTypeFrame::GetDiscountType, &TDiscountTypeFrame::SetDiscountType,
               Field(&TMySettings::DiscountType, &TMySettings::SetDiscountType)),
      {"EDiscount",
       [](QWidget& c, const TMySettings& s) {
         static_cast<QLineEdit&>(c).setText(QString::fromStdString(PercentToStr(s.DiscountValue())));
       },
       [](QWidget& c, TMySettings& s) {
         s.SetDiscountValue(StrToPercent(static_cast<QLineEdit&>(c).text().trimmed().toStdString()));
       }},
      {"VatRRFundFrame",
       [](QWidget& c, const TMySettings& s) {
         static_cast<TVatRRFundFrame&>(c).SetFund(FundShown(s.VatRRFund(), s.CompensateVatRRFund()));
       },
       [](QWidget& c, TMySettings& s) {
         const TFundStored stored = FundStored(static_cast<TVatRRFundFrame&>(c).GetFund());
         s.SetVatRRFund(stored.Fund);
         s.SetCompensateVatRRFund(stored.Compensate);
       }},
      CheckRow("CBApproximateVatRRFund",
               Field(&TMySettings::ApproximateVatRRFund, &TMySettings::SetApproximateVatRRFund)),
      FrameRow("MarginProcedureFrame", &TMarginProcedureFrame::GetProcedure, &TMarginProcedureFrame::SetProcedure,
               Field(&TMySettings::MarginProcedure, &TMySettings::SetMarginProcedure)),
  };
  return table;
}

void TSettingsPageSales::UpdateControls() {
  const TSalesEnabling rules = SalesEnabling(
      {PaymentModeFrame->GetPaymentMode(), PaymentTimingFrame->GetTimingMode(), DiscountTypeFrame->GetDiscountType()});
  UDPaymentTimingCounter->setEnabled(rules.Counter);
  PaymentTimingFrame->SetEnabled(rules.Timing);
  LPaymentTiming->setEnabled(rules.TimingLabel);
  EDiscount->setVisible(rules.DiscountVisible);
  LDiscountPercent->setVisible(rules.DiscountVisible);
}

// --- invoices ---------------------------------------------------------------------------------

TSettingsPageInvoices::TSettingsPageInvoices(QWidget* owner) : TTableSettingsPage(owner) {
  SetFormDesign(this, "SettingsPageInvoices", DesignText(this, "SettingsPageInvoices"));
  GBDocs = MakeControl<QGroupBox>(this, "GBDocs");
  QWidget* g = GBDocs;
  auto label = [g](const char* name) { return MakeControl<QLabel>(g, name); };
  LDocumentType = label("LDocumentType");
  DocumentTypeFrame = Named(new TDocumentTypeFrame(g), "DocumentTypeFrame");
  CopyHeadersFrame = Named(new TCopyHeadersFrame(g), "CopyHeadersFrame");
  LPlace = label("LPlace");
  EPlace = MakeControl<QLineEdit>(g, "EPlace");
  LRRPrintedBy = label("LRRPrintedBy");
  RRPrintedByFrame = Named(new TRRPrintedByFrame(g), "RRPrintedByFrame");
  LInvoiceMode = label("LInvoiceMode");
  InvoiceModeFrame = Named(new TInvoiceModeFrame(g), "InvoiceModeFrame");
  auto* grid = new QGridLayout(GBDocs);
  int row = AddLabelledRows(grid, {{LDocumentType, DocumentTypeFrame}});
  grid->addWidget(CopyHeadersFrame, row++, 0, 1, 2);
  AddLabelledRows(grid, {{LPlace, EPlace}, {LRRPrintedBy, RRPrintedByFrame}, {LInvoiceMode, InvoiceModeFrame}}, row);
  grid->setColumnStretch(1, 1);
  QVBoxLayout* layout = PageLayout(this);
  layout->addWidget(GBDocs);
  layout->addStretch(1);
}

const TSettingsTable& TSettingsPageInvoices::Table() const {
  static const TSettingsTable table{
      FrameRow("DocumentTypeFrame", &TDocumentTypeFrame::GetDocumentKind, &TDocumentTypeFrame::SetDocumentKind,
               Field(&TMySettings::InvoiceType, &TMySettings::SetInvoiceType)),
      FrameRow("CopyHeadersFrame", &TCopyHeadersFrame::GetCopyHeaders, &TCopyHeadersFrame::SetCopyHeaders,
               Field(&TMySettings::CopyHeaders, &TMySettings::SetCopyHeaders)),
      FrameRow("CopyHeadersFrame", &TCopyHeadersFrame::GetCopyCount, &TCopyHeadersFrame::SetCopyCount,
               Field(&TMySettings::CopyCount, &TMySettings::SetCopyCount)),
      TextRow("EPlace", Field(&TMySettings::PlaceOfIssue, &TMySettings::SetPlaceOfIssue), TTrim::AsTyped),
      FrameRow("RRPrintedByFrame", &TRRPrintedByFrame::GetPrintedBy, &TRRPrintedByFrame::SetPrintedBy,
               Field(&TMySettings::RRInvPrintedBy, &TMySettings::SetRRInvPrintedBy)),
      FrameRow("InvoiceModeFrame", &TInvoiceModeFrame::GetValue, &TInvoiceModeFrame::SetValue,
               Field(&TMySettings::InvoiceMode, &TMySettings::SetInvoiceMode)),
  };
  return table;
}
