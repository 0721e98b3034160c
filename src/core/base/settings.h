// The settings of the open company: every option of the program, kept in the company's settings file.
#pragma once

#include "core/base/layout_templates.h"
#include "core/base/message_templates.h"
#include "core/base/secret_store.h"
#include "core/base/seqno_templates.h"
#include "core/base/settings_store.h"
#include "core/basics/date_time.h"

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The most items a numbered list of the settings file gives (the seller's bank accounts, the
// document remarks, the e-mail templates): more than the settings windows' lists are of use with,
// and far more than a company keeps. The keys past it are neither read nor changed.
inline constexpr std::size_t kSettingsListLimit = 1000;

// The key of the header "HEAD" that holds how many windows' places the save wrote into "WINDOWS",
// the section a save writes last; absent when it wrote none (and in files of earlier versions).
inline constexpr std::string_view kWindowPlacesHeadKey = "WindowPlaces";

// The groups of settings a save may name; every save writes all settings whatever the groups.
enum TSettingsSubGroup : uint8_t {
  ssgServer,
  ssgFiscal,
  ssgSales,
  ssgPayments,
  ssgPaymentReceipts,
  ssgRemittances,
  ssgLocalization,
  ssgInvoices,
  ssgDocuments,
  ssgSeller,
  ssgInventory,
  ssgOrders,
  ssgPdf,
  ssgEmail,
  ssgVindication,
  ssgUserInterface,
  ssgHints,
};
using TSettingsSubGroups = uint32_t; // bit n for group n
constexpr TSettingsSubGroups SettingsGroup(TSettingsSubGroup group) { return TSettingsSubGroups{1} << group; }

// Where a top-level window was when it last closed: its inside (the window without the frame the
// window manager draws), in virtual-desktop coordinates.
struct TWindowPlace {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Width = 0;
  int32_t Height = 0;
  bool operator==(const TWindowPlace&) const = default;
};

// A setting with its default: the field F<Name>, the getter <Name>() and the setter Set<Name>().
#define TVX_SETTING(Type, Name, Default)                                                                               \
public:                                                                                                                \
  const Type& Name() const { return F##Name; }                                                                         \
  void Set##Name(Type value) { F##Name = std::move(value); }                                                           \
                                                                                                                       \
private:                                                                                                               \
  Type F##Name = Default;

class TMySettings : public TAppSettingsBase {
public:
  TMySettings();
  ~TMySettings() override;

  // Saving with groups: the groups are recorded; what is written does not depend on them.
  using TAppSettingsBase::AsString;
  using TAppSettingsBase::AsStrings;
  using TAppSettingsBase::SaveToFile;
  using TAppSettingsBase::SaveToStream;
  void SaveToFile(const std::string& path) override;
  void SaveToStream(std::ostream& stream) override;
  std::vector<std::string> AsStrings() override;
  std::string AsString() override;
  virtual void SaveToFile(const std::string& path, TSettingsSubGroups groups);
  virtual void SaveToStream(std::ostream& stream, TSettingsSubGroups groups);
  virtual std::string AsString(TSettingsSubGroups groups);
  virtual std::vector<std::string> AsStrings(TSettingsSubGroups groups);
  TSettingsSubGroups SubGroups() const { return FSubGroups; }

  // Clears every start-up hint flag but the fiscal receipts note.
  virtual void SetHintsAsShown();
  // The account at the default index, empty when the index is outside the list.
  virtual std::string GetSellerDefaultAccountString() const;
  std::string SellerDefaultAccountString() const { return GetSellerDefaultAccountString(); }

  // The default texts of the printouts. Reminders, demands and interest notes print in Polish only:
  // their texts are the design language's (Polish) whatever the GUI language, so that a printout
  // never mixes two languages.
  virtual std::string GetDefaultAdFooter() const;
  virtual std::string GetDefaultReminderForeText() const;
  virtual std::string GetDefaultReminderAfterText() const;
  virtual std::string GetDefaultDemandForeText() const;
  virtual std::string GetDefaultDemandAfterText() const;
  virtual std::string GetDefaultInterestNoteForeText() const;
  // The texts a new company's settings start with in the user's language, in the texts `text`
  // gives: the two built-in e-mail templates in place of the list. A new settings object has them
  // in the design language; the start-up makes them again in the GUI language the company is
  // opened in, before its settings file is read, so that what the file does not hold is in the
  // user's language. The printouts' texts above stay Polish.
  void SetBuiltInTexts(TBuiltInTextSource text);

  // The default texts and print flags of each kind.
  virtual void SetDefaultReminderTemplateAttributes(TDocumentTemplate& t) const;
  virtual void SetDefaultDemandTemplateAttributes(TDocumentTemplate& t) const;
  virtual void SetDefaultInterestNoteTemplateAttributes(TDocumentTemplate& t) const;
  virtual void SetDefaultAccountingNoteTemplateAttributes(TDocumentTemplate& t) const;
  virtual void SetDefaultOrderTemplateAttributes(TDocumentTemplate& t) const;
  virtual void SetDefaultGoodsDispatchedNoteTemplateAttributes(TDocumentTemplate& t) const;
  virtual void SetDefaultGoodsReceivedNoteTemplateAttributes(TDocumentTemplate& t) const;

  // The owned lists and templates: the objects stay, their content is edited in place.
  std::vector<std::string>& SellerAccounts() { return FSellerAccounts; }
  const std::vector<std::string>& SellerAccounts() const { return FSellerAccounts; }
  std::vector<std::string>& DocumentRemarks() { return FDocumentRemarks; }
  const std::vector<std::string>& DocumentRemarks() const { return FDocumentRemarks; }
  TSeqNoTemplates& SeqNoTemplates() { return FSeqNoTemplates; }
  const TSeqNoTemplates& SeqNoTemplates() const { return FSeqNoTemplates; }
  TMessageTemplates& EmailTemplates() { return FEmailTemplates; }
  const TMessageTemplates& EmailTemplates() const { return FEmailTemplates; }
  TInvoiceTemplate& InvoiceTemplate() { return FInvoiceTemplate; }
  TReminderTemplate& ReminderTemplate() { return FReminderTemplate; }
  TReminderTemplate& DemandTemplate() { return FDemandTemplate; }
  TInterestNoteTemplate& InterestNoteTemplate() { return FInterestNoteTemplate; }
  TAccountingNoteTemplate& AccountingNoteTemplate() { return FAccountingNoteTemplate; }
  TOrderTemplate& OrderTemplate() { return FOrderTemplate; }
  TGoodsDispatchedNoteTemplate& GoodsDispatchedNoteTemplate() { return FGoodsDispatchedNoteTemplate; }
  TGoodsReceivedNoteTemplate& GoodsReceivedNoteTemplate() { return FGoodsReceivedNoteTemplate; }

  // The place kept for the windows of a class (their class name), none before one closed.
  std::optional<TWindowPlace> WindowPlace(std::string_view windowClass) const;
  // A place without width or height is not kept.
  void SetWindowPlace(const std::string& windowClass, const TWindowPlace& place);
  // Writes the windows' places into the settings file at `path` (made when there is none), every
  // other section and key of it as it was: the places are kept as windows close, and no other
  // change in memory is written with them. Raises ESettingsFileError when the file cannot be read
  // or written.
  void SavePlacesToFile(const std::string& path) const;
  // The windows' places a settings file holds whole (each with its four keys, within the desktop's
  // reach), as a load reads them: the header of a save says how many it wrote
  // (kWindowPlacesHeadKey), so that a file cut before them is known.
  static std::size_t WindowPlacesIn(const TDBSafeMemIniFile& ini);

  // Where the e-mail password is filed in the secret store: the SMTP host and the login.
  TSecretKey EmailPasswordKey() const;

  // LANGUAGES, GENERAL (view), FISCAL_DEVICES
  TVX_SETTING(int32_t, GUILanguage, -1)
  TVX_SETTING(int32_t, DocsLanguage, 0)
  TVX_SETTING(int32_t, View, 0)
  TVX_SETTING(int32_t, CustomersListView, 1)
  TVX_SETTING(int32_t, FiscalHandler, 0)
  TVX_SETTING(int32_t, FiscalPaymentMode, 1)
  // DEFAULT_SELLER
  TVX_SETTING(std::string, SellerName, "")
  TVX_SETTING(std::string, SellerAddress, "")
  TVX_SETTING(std::string, SellerNIP, "")
  TVX_SETTING(int32_t, SellerNIPFormat, 0) // neither loaded nor saved
  TVX_SETTING(int32_t, SellerAddStateStr, 2)
  TVX_SETTING(std::string, SellerPESEL, "")
  TVX_SETTING(std::string, SellerPhone, "")
  TVX_SETTING(std::string, SellerFax, "")
  TVX_SETTING(std::string, SellerWebsite, "")
  TVX_SETTING(std::string, SellerEmail, "")
  TVX_SETTING(std::string, SellerIDNo, "")
  TVX_SETTING(std::string, SellerIDIssuer, "")
  TVX_SETTING(TDateTime, SellerIDDate, 0)
  TVX_SETTING(int32_t, SellerDefaultAccount, -1)
  TVX_SETTING(std::string, ActualIssuerName1, "")
  TVX_SETTING(std::string, ActualIssuerAddress1, "")
  TVX_SETTING(std::string, ActualIssuerNIP1, "")
  TVX_SETTING(std::string, ActualIssuerName2, "")
  TVX_SETTING(std::string, ActualIssuerAddress2, "")
  TVX_SETTING(std::string, ActualIssuerNIP2, "")
  TVX_SETTING(bool, UseActualIssuers, false)
  // DEFAULT_INVOICE
  TVX_SETTING(std::string, PlaceOfIssue, "")
  TVX_SETTING(int32_t, InvoiceType, 1)
  TVX_SETTING(int32_t, RRInvPrintedBy, 0)
  TVX_SETTING(int32_t, Currency, 1)
  TVX_SETTING(int32_t, Territoriality, 0)
  TVX_SETTING(bool, ContinuousSale, false)
  TVX_SETTING(int32_t, PaymentMode, 7)
  TVX_SETTING(int32_t, PaymentTiming, 0)
  TVX_SETTING(int32_t, PaymentTimingCount, 1)
  TVX_SETTING(bool, PaymentTimingAsDate, false)
  TVX_SETTING(bool, DelayedOwnership, false)
  TVX_SETTING(double, DiscountValue, 0)
  TVX_SETTING(int32_t, DiscountType, 0)
  TVX_SETTING(bool, CompensateVatRRFund, false)
  TVX_SETTING(int32_t, VatRRFund, 0)
  TVX_SETTING(bool, ApproximateVatRRFund, true)
  TVX_SETTING(int32_t, MarginProcedure, 0)
  TVX_SETTING(double, TaxRate, 23)
  TVX_SETTING(double, TaxRateRR, 7)
  TVX_SETTING(std::string, ProductUnit, "szt.")
  TVX_SETTING(int32_t, InvoiceMode, 3)
  // HINTS
  TVX_SETTING(bool, ShowWelcomeScreen, true)
  TVX_SETTING(bool, DLHint, true)
  TVX_SETTING(bool, KPHint, true)
  TVX_SETTING(bool, FocusTransmissionHint, true)
  TVX_SETTING(bool, NipChangesHint, true)
  TVX_SETTING(bool, ContextMenusHint, true)
  TVX_SETTING(bool, GridNavigationHint, true)
  TVX_SETTING(bool, SerialNoTemplatesHint, true)
  TVX_SETTING(bool, AutonumberingHint, true)
  TVX_SETTING(bool, SpecimenHint, true)
  TVX_SETTING(bool, LayoutHint, true)
  TVX_SETTING(bool, InternationalHint, true)
  TVX_SETTING(bool, BackupHint, true)
  TVX_SETTING(bool, OnlineBackupHint, true)
  TVX_SETTING(bool, AutosaveHint, true)
  TVX_SETTING(bool, DocTranslHint, true)
  TVX_SETTING(bool, GUIHint, true)
  TVX_SETTING(bool, PdfHint, true)
  TVX_SETTING(bool, PaymentsHint, true)
  TVX_SETTING(bool, CyclicInvoicesHint, true)
  TVX_SETTING(bool, FiscalReceiptsNote, true)
  // DEFAULT_INVOICE (copies), GENERAL
  TVX_SETTING(int32_t, CopyHeaders, 0)
  TVX_SETTING(int32_t, CopyCount, 1)
  TVX_SETTING(bool, CustomersAutoSave, true)
  TVX_SETTING(bool, ProductsAutoSave, true)
  TVX_SETTING(bool, ExchangeRatesAutoUpdate, false)
  TVX_SETTING(bool, DoAutobackup, true)
  TVX_SETTING(bool, CompressAutobackup, false)
  // ONLINEBACKUP: the online backup service's base address ("https://host") and the account login
  TVX_SETTING(std::string, OnlineBackupServiceAddress, "")
  TVX_SETTING(std::string, OnlineBackupLogin, "")
  // SERIALS, INVOICE_LIST
  TVX_SETTING(uint32_t, SeqNoMode, 0)
  TVX_SETTING(uint32_t, TaxationPeriod, 1)
  TVX_SETTING(bool, ShowPaymentTerms, false)
  TVX_SETTING(int32_t, PaymentOverdue, 1)
  TVX_SETTING(bool, HilightOverdue, false)
  // REPORTS
  TVX_SETTING(std::string, ReportFontName, "Arial")
  TVX_SETTING(int32_t, ReportFontSize, 9)
  TVX_SETTING(uint32_t, ReportMarginLeft, 20)
  TVX_SETTING(uint32_t, ReportMarginTop, 20)
  TVX_SETTING(uint32_t, ReportMarginRight, 20)
  TVX_SETTING(uint32_t, ReportMarginBottom, 20)
  TVX_SETTING(std::string, SalesReportFontName, "Arial")
  TVX_SETTING(int32_t, SalesReportFontSize, 8)
  TVX_SETTING(uint32_t, SalesReportMarginLeft, 10)
  TVX_SETTING(uint32_t, SalesReportMarginTop, 10)
  TVX_SETTING(uint32_t, SalesReportMarginRight, 10)
  TVX_SETTING(uint32_t, SalesReportMarginBottom, 10)
  // PAYMENTS
  TVX_SETTING(bool, StorePaymentInformation, true)
  TVX_SETTING(bool, CashAutoPaid, false)
  TVX_SETTING(bool, AccountAutoPaid, false)
  TVX_SETTING(bool, PaidInCashAutoPaid, true)
  TVX_SETTING(bool, AccountSettledAutoPaid, true)
  TVX_SETTING(bool, CompensationAutoPaid, true)
  TVX_SETTING(bool, CashOnDeliveryAutoPaid, false)
  TVX_SETTING(bool, CardAutoPaid, true)
  TVX_SETTING(bool, CheckqueAutoPaid, true)
  TVX_SETTING(bool, CreditAutoPaid, true)
  TVX_SETTING(bool, VoucherAutoPaid, true)
  TVX_SETTING(bool, SkipAutoPaid, true)
  // SPECIALS
  TVX_SETTING(uint32_t, RemittanceType, 0)
  TVX_SETTING(uint32_t, RemittancePurpose, 0)
  TVX_SETTING(uint32_t, RemittancePaymentMode, 1)
  TVX_SETTING(bool, RemittancePrintWithParent, false)
  TVX_SETTING(bool, RemittancePrintOnForm, false)
  TVX_SETTING(int32_t, RemittanceTop, 2)
  TVX_SETTING(int32_t, RemittanceLeft, 7)
  TVX_SETTING(int32_t, RemittanceCopyCount, 2)
  TVX_SETTING(bool, RemittanceAutoCreate, false)
  TVX_SETTING(int32_t, RemittanceAutoCreateOption, 2)
  TVX_SETTING(bool, PaymentReceiptPrintWithParent, false)
  TVX_SETTING(bool, PaymentReceiptAutoCreate, false)
  TVX_SETTING(int32_t, PaymentReceiptAutoCreateOption, 1)
  // VINDICATION
  TVX_SETTING(int32_t, ReminderAppointedDateCounter, 7)
  TVX_SETTING(int32_t, ReminderAppointedDateTiming, 1)
  TVX_SETTING(int32_t, ReminderRequestedPaymentDateMode, 1)
  TVX_SETTING(int32_t, InterestNotePaymentMode, 1)
  TVX_SETTING(int32_t, InterestNotePaymentCounter, 7)
  TVX_SETTING(int32_t, InterestNotePaymentTiming, 1)
  TVX_SETTING(std::string, VindicationPlaceOfIssue, "")
  TVX_SETTING(bool, ReminderHideSerialNo, true)
  TVX_SETTING(double, VindicationSingleInterestRate, 0.07)
  TVX_SETTING(int32_t, VindicationInterestMode, 3)
  // INVENTORY
  TVX_SETTING(uint32_t, GDNHeader, 3)
  TVX_SETTING(uint32_t, GRNHeader, 1)
  TVX_SETTING(uint32_t, InventoryHistoryMode, 2)
  TVX_SETTING(uint32_t, InventoryHistoryItemLimit, 500)
  // DIGITAL_SIGNATURE, PDF
  TVX_SETTING(std::string, CertificateFile, "")
  TVX_SETTING(std::string, SignatureReason, "")
  TVX_SETTING(std::string, SignatureLocation, "")
  TVX_SETTING(std::string, SignatureContact, "")
  TVX_SETTING(bool, AutoOpenPDF, true)
  TVX_SETTING(std::string, PDFMultipleSaveDirectory, "")
  // The printer chosen in the printer setup dialog: its name, or printing into a PDF file (the
  // file names the folder proposed).
  TVX_SETTING(std::string, PrinterName, "")
  TVX_SETTING(bool, PrintToFile, false)
  TVX_SETTING(std::string, PrintFileName, "")
  // EMAIL
  TVX_SETTING(bool, ConfigureSMTP, false)
  TVX_SETTING(std::string, EmailLogin, "")
  // Kept in the desktop's secret store, never in the settings file.
  TVX_SETTING(std::string, EmailPassword, "")
  TVX_SETTING(std::string, EmailFrom, "")
  TVX_SETTING(std::string, EmailReplyTo, "")
  TVX_SETTING(std::string, EmailDescriptiveName, "")
  TVX_SETTING(std::string, EmailHost, "")
  TVX_SETTING(int32_t, EmailPort, 25)
  TVX_SETTING(bool, EmailUseSSL, false)
  TVX_SETTING(bool, EmailReturnReceipt, false)
  TVX_SETTING(int32_t, EmailPriority, 2)
  TVX_SETTING(int32_t, EmailEncoding, 0) // neither loaded nor saved
  TVX_SETTING(std::string, EmailDefaultFontFace, "Arial")
  TVX_SETTING(int32_t, EmailDefaultFontSize, 10)
  TVX_SETTING(int32_t, EmailDefaultTemplate, 0)

public:
  // The tables of keys reach the fields by member pointer.
  friend struct TSettingsKeys;

protected:
  void DoLoad(const TDBSafeMemIniFile& ini) override;
  void DoSave(TDBSafeMemIniFile& ini) override;
  // The header with the number of the windows' places the save writes.
  void DoWriteHeader(TDBSafeMemIniFile& ini) override;

private:
  void LoadSeller(const TDBSafeMemIniFile& ini);
  void SaveSeller(TDBSafeMemIniFile& ini) const;
  void LoadInvoiceDefaults(const TDBSafeMemIniFile& ini);
  void SaveInvoiceDefaults(TDBSafeMemIniFile& ini) const;
  void LoadSerials(const TDBSafeMemIniFile& ini);
  void SaveSerials(TDBSafeMemIniFile& ini) const;
  void LoadEmail(const TDBSafeMemIniFile& ini);
  // The two built-in e-mail templates in place of the list, in the texts the lookup gives.
  void SetBuiltInEmailTemplates(TBuiltInTextSource text);
  void SaveEmail(TDBSafeMemIniFile& ini);
  void LoadLayoutTemplates(const TDBSafeMemIniFile& ini);
  void SaveLayoutTemplates(TDBSafeMemIniFile& ini);
  void LoadFiscal(const TDBSafeMemIniFile& ini);
  void SaveFiscal(TDBSafeMemIniFile& ini);
  void LoadWindowPlaces(const TDBSafeMemIniFile& ini);
  void SaveWindowPlaces(TDBSafeMemIniFile& ini) const;
  // The header's count of the places SaveWindowPlaces writes (none without places).
  void WriteWindowPlacesCount(TDBSafeMemIniFile& ini) const;

  TSettingsSubGroups FSubGroups = 0;
  std::vector<std::string> FSellerAccounts;
  std::vector<std::string> FDocumentRemarks;
  TSeqNoTemplates FSeqNoTemplates;
  TMessageTemplates FEmailTemplates;
  std::map<std::string, TWindowPlace, std::less<>> FWindowPlaces;
  // The key the password was last found or filed under, so that a changed host or login
  // does not leave the old secret behind.
  std::optional<TSecretKey> FStoredPasswordKey;
  TInvoiceTemplate FInvoiceTemplate;
  TReminderTemplate FReminderTemplate;
  TReminderTemplate FDemandTemplate;
  TInterestNoteTemplate FInterestNoteTemplate;
  TAccountingNoteTemplate FAccountingNoteTemplate;
  TOrderTemplate FOrderTemplate;
  TGoodsDispatchedNoteTemplate FGoodsDispatchedNoteTemplate;
  TGoodsReceivedNoteTemplate FGoodsReceivedNoteTemplate;
};

#undef TVX_SETTING

// The settings of the open company, made with their defaults on the first call.
TMySettings& Settings();
// Frees the current settings and makes new ones with their defaults.
TMySettings& RecreateSettings();
