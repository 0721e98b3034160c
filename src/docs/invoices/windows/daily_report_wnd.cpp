// The daily report window: its controls, loading, validation, the issuer and dictionary copies.
#include "docs/invoices/windows/daily_report_wnd.h"

#include "base/settings.h"
#include "base/text_lookup.h"
#include "data/basic_document.h"
#include "data/basic_invoice.h"
#include "data/customer.h"
#include "data/daily_report.h"
#include "data/product.h"
#include "data/stock_managing_record.h"
#include "docs/invoices/base/invoice_document_service.h"
#include "docs/invoices/frames/seller_wnd.h"
#include "docs/invoices/frames/serial_no_frame.h"
#include "docs/invoices/items/products_grid_frame.h"
#include "docs/invoices/windows/document_window_rules.h"
#include "docs/invoices/windows/regular_invoice_rules.h"
#include "gui/kit/core/date_frames.h"
#include "gui/kit/core/form_builder.h"
#include "gui/kit/core/window_catalog.h"
#include "objects/object_types.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

using namespace Qmdataspace;
using namespace tvx::kit;
using namespace tvx::invoicewindows;
using tvx::invoicebase::InvoiceDocumentService;

namespace {

// Gives the shared seller dialog its own caption back on every way out.
class TSellerCaption {
public:
  // The old title is copied in the initializer list, before the body overwrites it, so FKept holds
  // what the dialog showed earlier.
  TSellerCaption(TSellerWnd& dialog, const QString& caption) : FDialog(dialog), FKept(dialog.windowTitle()) {
    FDialog.setWindowTitle(caption);
  }
  ~TSellerCaption() { FDialog.setWindowTitle(FKept); }
  // A copy would put the title back when it dies, while the first object's scope may still be
  // open, so copying is ruled out.
  TSellerCaption(const TSellerCaption&) = delete;
  TSellerCaption& operator=(const TSellerCaption&) = delete;

private:
  // Held by reference: the dialog must outlive this object, whose destructor still writes to it.
  TSellerWnd& FDialog;
  QString FKept;
};

} // namespace

// Builds the controls and wires their callbacks while FDocument is still null. The report arrives
// later through SetEditMode, which is why the handlers test for it.
TDailyReportWnd::TDailyReportWnd(QWidget* owner) : TInvoiceBaseWnd(owner) {
  SetFormDesign(this, "DailyReportWnd", QStringLiteral("Dzienne zestawienie sprzedaży"));
  ObjectType = otDailyReport;

  GBParameters = MakeControl<QGroupBox>(this, "GBParameters", QStringLiteral("Parametry:"));
  LSerialNo = MakeControl<QLabel>(GBParameters, "LSerialNo", QStringLiteral("Numer kolejny:"));
  SerialNoFrame = new TSerialNoFrame(GBParameters);
  LIssueDate = MakeControl<QLabel>(GBParameters, "LIssueDate", QStringLiteral("Data wystawienia:"));
  IssueDateFrame = new TTDateFrame(GBParameters);
  IssueDateFrame->setObjectName(QStringLiteral("IssueDateFrame"));
  LDateOfSale = MakeControl<QLabel>(GBParameters, "LDateOfSale", QStringLiteral("Data sprzedaży:"));
  DateOfSaleFrame = new TTDateFrame(GBParameters);
  DateOfSaleFrame->setObjectName(QStringLiteral("DateOfSaleFrame"));
  LDuplicate = MakeControl<QLabel>(GBParameters, "LDuplicate", QStringLiteral("Data duplikatu:"));
  DuplicateFrame = new TTDateFrame(GBParameters);
  DuplicateFrame->setObjectName(QStringLiteral("DuplicateFrame"));
  LReportType = MakeControl<QLabel>(GBParameters, "LReportType", QStringLiteral("Sposób wydruku:"));
  RBDetailed = MakeControl<QRadioButton>(GBParameters, "RBDetailed", QStringLiteral("Szczegółowa lista"));
  RBSummary = MakeControl<QRadioButton>(GBParameters, "RBSummary", QStringLiteral("Tylko podsumowanie"));
  BIssuer = MakeControl<QPushButton>(GBParameters, "BIssuer", QStringLiteral("Wystawca..."));
  BAdvanced = MakeControl<QPushButton>(GBParameters, "BAdvanced", QStringLiteral("Zaawansowane..."));

  auto* header = new QGridLayout(GBParameters);
  const std::pair<QLabel*, QWidget*> dates[] = {{LSerialNo, SerialNoFrame},
                                                {LIssueDate, IssueDateFrame},
                                                {LDateOfSale, DateOfSaleFrame},
                                                {LDuplicate, DuplicateFrame}};
  // Counts the rows as they are filled. After the four label and control pairs it is 4, so the
  // buttons land in row 4 across columns 0 to 3, and the empty column 4 takes the spare width.
  int row = 0;
  for (const auto& [label, control] : dates) {
    header->addWidget(label, row, 0);
    header->addWidget(control, row++, 1);
  }
  auto* reportType = new QVBoxLayout;
  reportType->addWidget(RBDetailed);
  reportType->addWidget(RBSummary);
  header->addWidget(LReportType, 0, 2, Qt::AlignTop);
  // The radio buttons span rows 0 and 1, beside the number and the issue date, so they do not
  // stretch the first row.
  header->addLayout(reportType, 0, 3, 2, 1, Qt::AlignTop);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(BIssuer);
  buttons->addWidget(BAdvanced);
  header->addLayout(buttons, row, 0, 1, 4);
  header->setColumnStretch(4, 1);

  GBItems = MakeControl<QGroupBox>(this, "GBItems", QStringLiteral("Towary i usługi:"));
  ProductsGridFrame = new TProductsGridFrame(GBItems);
  ProductsGridFrame->setObjectName(QStringLiteral("ProductsGridFrame"));
  (new QVBoxLayout(GBItems))->addWidget(ProductsGridFrame, 1);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(GBParameters);
  layout->addWidget(GBItems, 1);
  layout->addWidget(ActionPanel);
  SetClientSize(1000, 640);

  // A document found through the number search replaces the one in this window by way of
  // LoadDocument.
  SerialNoFrame->FOnSearch = [this](TSerialNoFrame*, uint32_t kind, uint32_t id) { LoadDocument(kind, id); };
  IssueDateFrame->OnChange = [this](TTDateFrame*) { IssueDateChanged(); };
  DateOfSaleFrame->OnChange = [this](TTDateFrame*) { SaleDateChanged(); };
  FItemsGrid = ProductsGridFrame;
  // No goods dispatched note is drawn from a report: the grid's command to do so stays unset.
  ProductsGridFrame->FOnAcceptStocks = [this](TProductsGridFrame&) { Guarded([this] { Presenter().AcceptStocks(); }); };
  // Presenter() is called inside the lambda, so it is looked up at each click and not while the
  // window is being built.
  ProductsGridFrame->FOnVerifyAvailability = [this](TProductsGridFrame&) {
    Guarded([this] { Presenter().CheckStockAvailability(); });
  };
  connect(BIssuer, &QPushButton::clicked, this, [this] { EditIssuer(); });
  connect(BAdvanced, &QPushButton::clicked, this, [this] { ShowAdvancedOptions(); });
}

// The grid is a child widget and outlives this body, so it lets go of the report's lines first and
// keeps no pointer to them during the rest of the teardown.
TDailyReportWnd::~TDailyReportWnd() { ProductsGridFrame->SetObjectList(nullptr); }

TBasicInvoice* TDailyReportWnd::GetDocument() { return FDocument; }

TAdvancedInvoiceWnd& TDailyReportWnd::Advanced() {
  return SetSharedOrOwn(AdvancedWnd, "TAdvancedInvoiceWnd", FOwnAdvanced);
}

// A dialog set in SellerWnd wins. Otherwise the class is registered if nobody has done so yet,
// because the catalog lookup after it goes by that name.
TSellerWnd& TDailyReportWnd::Seller() {
  if (SellerWnd) return *SellerWnd;
  if (!IsWindowClassRegistered("TSellerWnd")) RegisterWindowClass("TSellerWnd", [] { return new TSellerWnd(); });
  return *CatalogWindowAs<TSellerWnd>("TSellerWnd");
}

// The order matters: EditedObject is read after the base call, and the stored data is loaded
// before the controls show it. An object of another type makes the cast give null, and
// LoadControls then returns at once.
void TDailyReportWnd::SetEditMode(int8_t mode) {
  TInvoiceBaseWnd::SetEditMode(mode);
  FDocument = dynamic_cast<TDailyReport*>(EditedObject);
  LoadStoredDocument(FDocument, mode);
  LoadControls(/*first=*/true);
}

// Copies the report into the controls. With first set, it also resets what belongs to one editing
// session: the copies, the remembered issuer and the lines' stock and product data.
void TDailyReportWnd::LoadControls(bool first) {
  if (!FDocument || !FDocument->Data() || !FDocument->ReportData()) return;
  // While this is set, IssueDateChanged and SaleDateChanged return at once, so filling the date
  // frames cannot write back into the report. The earlier value returns on every exit, including
  // an exception.
  const QScopedValueRollback<bool> loading(FLoading, true);

  TBasicDocumentData& data = *FDocument->Data();
  UpdateCaption();
  SerialNoFrame->SetSearchEnabled(data.Duplicate.Value());
  SerialNoFrame->LoadFromDocument(*FDocument, 0);
  IssueDateFrame->SetDate(data.DateOfIssue.Value());
  DateOfSaleFrame->SetDate(FDocument->DateOfSale()->Value());
  DuplicateFrame->SetDate(data.DuplicateDate.Value());
  // A later load with first false leaves FCopies alone, so a choice made in the advanced options
  // survives it.
  if (first) FCopies = CopiesFromSettings();
  // Any stored value other than drtDetailed is shown as the summary, so one of the two buttons
  // gets checked whatever the report holds.
  const bool detailed = FDocument->ReportType()->Value() == drtDetailed;
  RBDetailed->setChecked(detailed);
  RBSummary->setChecked(!detailed);
  ProductsGridFrame->SetObjectList(FDocument->RecordsList());
  // A fresh load asks for the lines' stock state and their products' fiscal data (their VAT rates
  // stay as stored); a document picked through the number search keeps what its lines came with.
  if (TDailyRecordsList* lines = FDocument->RecordsList(); first && lines && lines->CountNotDeleted() > 0) {
    tvx::invoicebase::IInvoiceDocumentService& service = InvoiceDocumentService();
    // Stock is refreshed only when at least one line is stock managed. Three lines with none
    // managed skip this call, but their products are still matched below.
    if (lines->CountStockManaged() != 0) service.RefreshStock(*lines);
    service.MatchProducts(*lines, /*takeRates=*/false);
  }
  // Comes after the service calls, so the grid shows the refreshed stock and product data and not
  // what the lines held when the list was attached.
  ProductsGridFrame->Reload();
  if (first) {
    // Forgets the issuer edited for the previous report. Otherwise IssuerEdited() would stay true
    // and the next save could write that issuer into this report.
    FIssuerValues.reset();
    FIssuerMakeDefault = false;
  }
  UpdateInterface();
}

// Writes the controls into the report whatever check says. The flag decides whether missing parts
// are then tested, and it is also passed on to the decision about the issuer. Without a report the
// result is false.
bool TDailyReportWnd::ValidateObject(bool check) {
  if (!FDocument || !FDocument->Data() || !FDocument->ReportData()) return false;
  TBasicDocumentData& data = *FDocument->Data();
  data.SerialNo.SetValue(SerialNoFrame->GetSerialNo());
  data.DateOfIssue.SetValue(IssueDateFrame->Date());
  FDocument->DateOfSale()->SetValue(DateOfSaleFrame->Date());
  data.DuplicateDate.SetValue(DuplicateFrame->Date());
  FDocument->ReportType()->SetValue(RBDetailed->isChecked() ? drtDetailed : drtSummary);
  // Store must come back true only when an issuer was edited, because the statement after it
  // dereferences FIssuerValues.
  const TDailyIssuerStore issuer = DailyIssuerStore(IssuerEdited(), check, FIssuerMakeDefault);
  if (issuer.Store && FDocument->Issuer())
    tvx::frames::StoreSellerToParty(*FIssuerValues, *FDocument->Issuer(), FDocument, issuer.MakeDefault, Settings());
  // The grid's rows go into the lines before MissingParts is asked, so the check judges what the
  // user sees.
  ProductsGridFrame->StoreAllItems(/*strict=*/false);
  // Without a check the call succeeds even for an incomplete report, since the data has already
  // been written.
  if (!check) return true;
  return CheckDailyReport(FDocument->MissingParts(), Presenter());
}

// The discount type is read once for the whole report, while the fiscal flag is read from each
// product, so two lines may copy different columns to the dictionary.
void TDailyReportWnd::AutoSaveDictionaries() {
  if (!FDocument || !FDocument->InvoiceData()) return;
  const uint32_t discountType = FDocument->InvoiceData()->DiscountType.Value();
  CopyLineProductsToDictionary(FDocument->RecordsList(), [&](const TProduct& product) {
    return ProductDictionaryColumns(product.Fiscal.Value(), discountType);
  });
}

// Only icmFromNet makes the lines count from net; any other mode gives gross. The grid is not
// redrawn here, so the caller reloads it.
void TDailyReportWnd::SetCalculationMode(uint32_t mode) {
  if (FDocument && FDocument->RecordsList())
    FDocument->RecordsList()->SetCalcByForAll(mode == icmFromNet ? pcbNet : pcbGross);
}

void TDailyReportWnd::RefreshLines() { ProductsGridFrame->Reload(); }

// The caption is rebuilt after the base has handled the new id, so that it reflects the report as
// stored.
void TDailyReportWnd::DocumentStored(uint32_t id) {
  TInvoiceBaseWnd::DocumentStored(id);
  UpdateCaption();
}

// The duplicate date and its label show only for a duplicate. ValidateObject reads the hidden
// frame as well, which is why LoadControls fills it for every report.
void TDailyReportWnd::UpdateInterface() {
  if (!FDocument || !FDocument->Data()) return;
  UpdateExtrasActions();
  const bool duplicate = FDocument->Data()->Duplicate.Value();
  DuplicateFrame->setVisible(duplicate);
  LDuplicate->setVisible(duplicate);
}

void TDailyReportWnd::ShowAdvancedOptions() {
  if (!FDocument || !FDocument->InvoiceData()) return;
  TBasicInvoiceData& part = *FDocument->InvoiceData();
  // Currency and mode are remembered before the dialog runs, because it works on the report itself
  // and the old values could not be read afterwards.
  const uint32_t currency = FDocument->Data()->BaseCurrency.Value();
  const uint32_t mode = part.CalcMode.Value();
  if (Advanced().Execute(*FDocument, FCopies) != mrOk) return;
  if (part.CalcMode.Value() != mode) {
    const uint32_t now = part.CalcMode.Value();
    // The lines switch their price basis only when the pair of old and new modes calls for it. The
    // grid reloads after any change of mode, even one that leaves the lines as they were.
    if (CalculationModeRecalculates(mode, now)) SetCalculationMode(now);
    ProductsGridFrame->Reload();
  } else if (FDocument->Data()->BaseCurrency.Value() != currency) {
    // Reached only when the mode stayed the same. If both mode and currency changed, the branch
    // above runs alone.
    ProductsGridFrame->RefreshSummary();
  }
}

// Edits the issuer in the shared dialog and keeps the result for later saves. Without a report or
// an issuer nothing opens, and a cancel leaves both the report and the remembered values as they
// were.
void TDailyReportWnd::EditIssuer() {
  TCustomer* issuer = FDocument ? FDocument->Issuer() : nullptr;
  if (!issuer) return;
  TSellerWnd& dialog = Seller();
  const std::string caption = GTL_LngStr("ISSUERFRAME", "AccountingNoteIssuer");
  // Needs a name: an unnamed temporary would restore the old title at the end of this statement,
  // before the dialog is shown. A missing translation falls back to the built-in word.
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

// The date goes into the report first, because the number frame is then loaded from the report and
// must find the new date there.
void TDailyReportWnd::IssueDateChanged() {
  if (FLoading || !FDocument) return;
  FDocument->Data()->DateOfIssue.SetValue(IssueDateFrame->Date());
  SerialNoFrame->LoadFromDocument(*FDocument, 0);
}

void TDailyReportWnd::SaleDateChanged() {
  // Only the VAT date follows at once. The date of sale itself is written by ValidateObject.
  if (FLoading || !FDocument || !FDocument->InvoiceData()) return;
  // The report's VAT date is its date of sale, not its issue date.
  FDocument->InvoiceData()->VatDate.SetValue(DateOfSaleFrame->Date());
}
