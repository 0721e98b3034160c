// The daily report window: its form, the printout kind, the issuer in the seller dialog, the
// checks and the dictionary copies.
#include "features/invoices/windows/kinds/daily_report_wnd.h"

#include "core/base/settings.h"
#include "core/base/text_lookup.h"
#include "core/data/basic_document.h"
#include "core/data/basic_invoice.h"
#include "core/data/daily_report.h"
#include "core/data/product.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "features/documents/rules/document_service.h"
#include "features/documents/windows/document_form_groups.h"
#include "features/documents/windows/seller_wnd.h"
#include "features/documents/windows/serial_no_frame.h"
#include "features/invoices/rules/document_window_rules.h"
#include "features/invoices/rules/regular_invoice_rules.h"
#include "features/invoices/windows/items/products_grid_frame.h"
#include "ui/kit/control_events.h"
#include "ui/kit/date_frames.h"
#include "ui/kit/window_catalog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qmdataspace;
using namespace tvx::kit;
using namespace tvx::invoicebase;
using namespace tvx::docshared;
using namespace tvx::invoicewindows;

namespace {

// Gives the shared seller dialog its own caption back on every way out.
class TSellerCaption {
public:
  TSellerCaption(TSellerWnd& dialog, const QString& caption) : FDialog(dialog), FKept(dialog.windowTitle()) {
    FDialog.setWindowTitle(caption);
  }
  ~TSellerCaption() { FDialog.setWindowTitle(FKept); }
  TSellerCaption(const TSellerCaption&) = delete;
  TSellerCaption& operator=(const TSellerCaption&) = delete;

private:
  TSellerWnd& FDialog;
  QString FKept;
};

// The report's form: the parameters (number, dates, duplicate date; the printout kind and the
// issuer and advanced buttons placed by the window) above the lines.
// clang-format off
const TDocumentForm& DailyReportForm() {
  using W = TDailyReportWnd;
  static const TDocumentForm form{
      "DailyReportWnd", otDailyReport,
      {W::Group(Into<&W::GBParameters>, "GBParameters", TGroupPlace::Body, 0, {
            NumberRowOf<W>(),
            {Into<&W::IssueDateFrame>, "IssueDateFrame", Into<&W::LIssueDate>, "LIssueDate",
             BASICDOCUMENTDATA_DATE_OF_ISSUE, &kDateConverter},
            {Into<&W::DateOfSaleFrame>, "DateOfSaleFrame", Into<&W::LDateOfSale>, "LDateOfSale",
             DAILYREPORTDATA_DATE_OF_SALE, &kDateConverter},
            W::DuplicateRow(),
            {Into<&W::LReportType>, "LReportType", nullptr, "LReportType", 0, nullptr, {}, TRowPlace::Own},
            {Into<&W::RBDetailed>, "RBDetailed", nullptr, "RBDetailed", 0, nullptr, {}, TRowPlace::Own},
            {Into<&W::RBSummary>, "RBSummary", nullptr, "RBSummary", 0, nullptr, {}, TRowPlace::Own},
            {Into<&W::BIssuer>, "BIssuer", nullptr, "BIssuer", 0, nullptr, {}, TRowPlace::Own},
            Placed(W::AdvancedRow(), TRowPlace::Own)}),
       W::ItemsGroup()},
      {1000, 640}, TStockCommands::Stock};
  return form;
}
// clang-format on

} // namespace

TDailyReportWnd::TDailyReportWnd(QWidget* owner) : TInvoiceFormWnd(owner) {
  BuildForm(DailyReportForm());
  // The printout kind beside the dates, the buttons below them.
  QGridLayout* header = Table().Grid("GBParameters");
  auto* reportType = new QVBoxLayout;
  reportType->addWidget(RBDetailed);
  reportType->addWidget(RBSummary);
  header->addWidget(LReportType, 0, 2, Qt::AlignTop);
  header->addLayout(reportType, 0, 3, 2, 1, Qt::AlignTop);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(BIssuer);
  buttons->addWidget(BAdvanced);
  header->addLayout(buttons, header->rowCount(), 0, 1, 4);
  header->setColumnStretch(4, 1);

  DateOfSaleFrame->OnChange = [this](TTDateFrame*) { SaleDateChanged(); };
  OnClick(BIssuer, TCommandKind::Acts, [this] { EditIssuer(); });
}

TDailyReportWnd::~TDailyReportWnd() = default;

TBasicInvoice* TDailyReportWnd::TakeDocument(TBasicDataObject* edited) {
  return FDocument = dynamic_cast<TDailyReport*>(edited);
}

bool TDailyReportWnd::DocumentComplete() const {
  return TInvoiceFormWnd::DocumentComplete() && FDocument->ReportData();
}

TSellerWnd& TDailyReportWnd::Seller() {
  if (SellerWnd) return *SellerWnd;
  if (!IsWindowClassRegistered("TSellerWnd")) RegisterWindowClass("TSellerWnd", [] { return new TSellerWnd(); });
  return *CatalogWindowAs<TSellerWnd>("TSellerWnd");
}

void TDailyReportWnd::LinesLoaded(bool first) {
  // A fresh load asks for the lines' stock state and their products' fiscal data (their VAT rates
  // stay as stored); a document picked through the number search keeps what its lines came with.
  TDailyRecordsList* lines = FDocument->RecordsList();
  if (!first || !lines || lines->CountNotDeleted() == 0) return;
  IDocumentService& service = DocumentService();
  if (lines->CountStockManaged() != 0) service.RefreshStock(*lines);
  service.MatchProducts(*lines, /*takeRates=*/false);
}

void TDailyReportWnd::LoadOwnControls(bool first) {
  const bool detailed = FDocument->ReportType()->Value() == drtDetailed;
  RBDetailed->setChecked(detailed);
  RBSummary->setChecked(!detailed);
  if (!first) return;
  FIssuerValues.reset();
  FIssuerMakeDefault = false;
}

void TDailyReportWnd::StoreOwnControls(bool check) {
  FDocument->ReportType()->SetValue(RBDetailed->isChecked() ? drtDetailed : drtSummary);
  const TDailyIssuerStore issuer = DailyIssuerStore(IssuerEdited(), check, FIssuerMakeDefault);
  if (issuer.Store && FDocument->Issuer())
    tvx::docshared::StoreSellerToParty(*FIssuerValues, *FDocument->Issuer(), FDocument, issuer.MakeDefault, Settings());
}

bool TDailyReportWnd::CheckDocument() { return CheckDailyReport(FDocument->MissingParts(), Presenter()); }

void TDailyReportWnd::AutoSaveDictionaries() {
  if (!FDocument || !FDocument->InvoiceData()) return;
  const uint32_t discountType = FDocument->InvoiceData()->DiscountType.Value();
  CopyLineProductsToDictionary(
      FDocument->RecordsList(), FDocument->Data(),
      [&](const TProduct& product) { return ProductDictionaryColumns(product.Fiscal.Value(), discountType); },
      Prompter());
}

void TDailyReportWnd::EditIssuer() {
  TCustomer* issuer = FDocument ? FDocument->Issuer() : nullptr;
  if (!issuer) return;
  TSellerWnd& dialog = Seller();
  const std::string caption = GTL_LngStr("ISSUERFRAME", "AccountingNoteIssuer");
  TSellerCaption title(dialog, caption.empty() ? QStringLiteral("Wystawca") : QString::fromStdString(caption));
  dialog.LoadParty(*issuer, *FDocument);
  if (dialog.ShowModal() != mrOk) return;
  // The dialog's data goes into the report at once, and becomes the default seller only at a
  // save or an output of the report, and only when the dialog's make-default box was ticked.
  FIssuerValues = dialog.SellerFrame->Values();
  FIssuerMakeDefault = dialog.CBMakeDefault->isChecked();
  dialog.StoreParty(*issuer, *FDocument, /*makeDefault=*/false);
  UpdateInterface();
}

void TDailyReportWnd::SaleDateChanged() {
  if (FLoading || !FDocument || !FDocument->InvoiceData()) return;
  // The report's VAT date is its date of sale, not its issue date.
  FDocument->InvoiceData()->VatDate.SetValue(DateOfSaleFrame->Date());
}
