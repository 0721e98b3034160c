// The order of the shared windows and the registration of the kit's own.
#include "app/startup_windows.h"

#include "gui/kit/about_wnd.h"
#include "gui/kit/window_catalog.h"

// Entries are plain strings, so nothing at compile time ties a name to a window class, and a
// misspelt one still builds. Names that look alike, such as "TCsvWnd" and "TCsvWndEx" or
// "TSendEmailWndEx" and "TSendEmailWnd", are separate entries with their own places. Keep the
// comma after each name when editing: C++ joins adjacent literals, so "TLangWnd"
// "TPreviewProgressWnd" without one would become the single entry "TLangWndTPreviewProgressWnd"
// and the list would be one shorter.
const std::vector<std::string>& StartupWindowOrder() {
  // The list is built on the first call and kept until the program ends, so callers may hold on to
  // the returned reference. It is const, so the order can change only here.
  static const std::vector<std::string> order{
    "TCurrExchngRatesUpdateWnd", "TExchangeRateWnd", "TAboutWnd", "THTMLTipWnd", "TLicenceWnd", "TProgressWnd",
    "TCalendarWnd", "TBrowseFoldersWnd", "TSaveFileWnd", "TValueWnd", "TCsvReportWnd", "THtmlReportWnd",
    "TPdfExportParamsWnd", "TPrintReportFormatWnd", "TPdfReportWnd", "TPrintReportWnd", "TXlsReportWnd",
    "TSmartListTimeCalendarWnd", "TSmartListMultiSelWnd", "TSmartListCalendarWnd", "TBackupWnd", "TCsvWnd",
    "TSendEmailWndEx", "TComposeEmailFontFaceWnd", "TComposeEmailFontSizeWnd", "TComposeEmailImageWnd",
    "TComposeEmailLinkWnd", "TComposeEmailMailLinkWnd", "TMessageTemplatesWnd", "TNewMessageTemplateWnd",
    "TPreviewEmailWnd", "TSendEmailWnd", "TSendEmailProgressWnd", "TSMTPPasswordWnd", "TCertificatePasswordWnd",
    "TDigitalSignatureWnd", "TLangWnd", "TPreviewProgressWnd", "TPrintPreviewWnd", "TPdfPreviewWnd",
    "TDesignerWnd", "TTranslatorWnd", "TAccountWnd", "TColorsWnd", "TMarginsWnd", "TAdvancedInvoiceWnd",
    "TCsvWndEx", "TCurrencyWnd", "TCustomerWnd", "TCustomersPickWnd", "TDigitalSignatureWndEx", "TDiscountWnd",
    "TDocumentsHtmlReportWnd", "TDocumentsPdfReportWnd", "TFundsWnd", "THtmlSalesReportWnd",
    "TInvoiceModeChartWnd", "TInvoiceModeInfoWnd", "TInvoiceModeWizardWnd", "TInvoicePaymentsWnd",
    "TInvoicesListPaymentsWnd", "TInvoicesPickWnd", "TNewSalesRegisterWnd", "TOrderWnd", "TPaymentWnd",
    "TPaymentReceiptWnd", "TPrintDocsWnd", "TPrintDocsProgressWnd", "TPrintDocumentsReportWnd",
    "TPrintPaymentDocWnd", "TPrintPaymentDocsWnd", "TPrintSalesReportFormatWnd", "TPrintSalesReportWnd",
    "TPdfSalesReportWnd", "TProductWnd", "TProductsPickWnd", "TRegularInvoiceWnd", "TRemittanceWnd",
    "TRRAdvancedWnd", "TRRInvoiceWnd", "TSaveDocsWnd", "TSaveDocsProgressWnd", "TSellerWnd",
    "TSeqNoTemplatesWnd", "TUpdateCurrencyRatesWnd", "TReceiptWnd", "TMultiLingualDictionaryEditWnd",
    "TRemarksWnd", "TInvoiceRemarksWnd", "TListMultifilterPickerWnd", "TOverdueInvoicesPickWnd",
    "TPrintVindicationDocumentsWnd", "TVindicationAdvancedWnd", "TVindicationDocumentBaseWnd", "TReminderWnd",
    "TInterestNoteWnd", "TPrintRemindersWnd", "TPrintInterestNotesWnd", "TMarginInvoiceWnd", "TCrtInvoiceWnd",
    "TCrtNoteWnd", "TDailyReportWnd", "TReminderRemarksWnd", "TInterestNoteRemarksWnd", "TDocItemTextWnd",
    "TOnlineBackupPasswordWnd", "TOnlineBackupFileDescriptionWnd", "TCreateOnlineBackupPasswordWnd",
    "TOnlineBackupWnd", "TOnlineBackupRetrieveProgressWnd", "TOnlineBackupStoreProgressWnd",
    "TOnlineBackupAgreementWnd", "TOnlineBackupInfoWnd", "TOnlineBackupUserMessageWnd", "TInvoiceCycleWnd",
    "TInvoiceCycleCreateWnd", "TInvoiceCycleProgressWnd", "TInterestNotePaymentsWnd",
    "TVindicationTextEditorWnd", "TReminderTextEditorWnd", "TInterestNoteTextEditorWnd", "TSingleCompanyWnd",
    "TMultipleCompaniesWnd", "TNewCompanyWnd", "TEditCompanyWnd", "TMultipleToSingleCompanyWnd",
    "TSingleToMultipleCompaniesWnd", "TNewCompanyParamsWnd", "TLoadingCompanyWnd", "TAccountingNoteWnd",
    "TAccountingNoteRemarksWnd", "TAccountingNoteAdvancedWnd", "TAccountingNotePaymentsWnd",
    "TPrintAccountingNotesWnd", "TStockItemEventWnd", "TStockItemEventsListWnd", "TGoodsDispatchedNoteWnd",
    "TGoodsDispatchedNoteAdvancedWnd", "TInventoryRemarksWnd", "TPrintInventoryDocumentsWnd",
    "TGoodsReceivedNoteWnd", "TGoodsReceivedNoteAdvancedWnd", "TStockTakingWnd", "TInventoryDocumentsPickWnd",
    "TAppSettingsWnd", "TEmailSettingsWnd", "TFiscalReceiptWnd", "TFiscalDeviceSetupWnd",
    "TNovitusFiscalDeviceSetupWnd", "TNovitusFiscalDeviceCommPortWnd", "TFiscalDeviceSelectWnd",
    "TFiscalProductsOnlyWarningWnd", "TStockManagedProductsOnlyWarningWnd", "TCurrencySelectWnd",
    "TVhTeaserWnd", "TActualIssuersWnd", "TEmuFiscalDeviceSetupWnd", "TActualRecipientsWnd",
    "TCustomersListViewWnd", "TPrintRangeWnd",
  };
  return order;
}

// Registration happens when this is called and not at static initialisation, so a caller that
// wants these two classes in the catalogue calls it before CreateStartupWindows. The names must
// match the entries of StartupWindowOrder letter for letter, where they stand third and fifth.
void RegisterKitWindows() {
  // The lambda only describes how to make the window: registering constructs nothing, and each
  // later call of it makes a new object to which no pointer is kept here.
  tvx::kit::RegisterWindowClass("TAboutWnd", [] { return new TAboutWnd(); });
  tvx::kit::RegisterWindowClass("TLicenceWnd", [] { return new TLicenceWnd(); });
}

// The strings that CreateCatalogWindows returns are passed on unchanged; nothing is logged or
// checked here, so acting on them is up to the caller.
std::vector<std::string> CreateStartupWindows() { return tvx::kit::CreateCatalogWindows(StartupWindowOrder()); }
