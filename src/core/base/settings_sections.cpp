// Loading and saving the settings' sections: tables of keys with their clamps, and the keys that need more.
#include "core/base/fiscal_registry.h"
#include "core/base/settings.h"
#include "core/base/text_lookup.h"
#include "core/basics/ascii_text.h"

#include <climits>
#include <cmath>
#include <functional>
#include <span>
#include <variant>

namespace {

// Section names used both by the key tables and by the hand-written reads and writes further down.
// Both sides must use the same string, or values saved under one name are not found under the
// other.
const char* const kEmail = "EMAIL";
const char* const kSeller = "DEFAULT_SELLER";
const char* const kInvoice = "DEFAULT_INVOICE";

// A value outside Lo..Hi becomes Fallback.
struct TClamp {
  // The default limits take in the whole range of int32_t and uint32_t, so a key listed without a
  // clamp keeps whatever number it holds.
  int64_t Lo = INT64_MIN;
  int64_t Hi = INT64_MAX;
  // The fallback need not lie inside Lo..Hi. The DiscountType key uses 1..3 with fallback 0, so a
  // stored 5 becomes 0, and a stored 0 stays 0 on each load.
  int64_t Fallback = 0;
};
// Both bounds are allowed values. A value past them goes to the fallback and not to the nearer
// bound: Outside(0, 2500, 500) turns 3000 into 500.
constexpr TClamp Outside(int64_t lo, int64_t hi, int64_t fallback) { return TClamp{lo, hi, fallback}; }
// Sets a lower bound only: Below(0, 7) turns -1 into 7 and leaves 400 as it is.
constexpr TClamp Below(int64_t lo, int64_t fallback) { return TClamp{lo, INT64_MAX, fallback}; }

// Escaped texts pass through EncodeSpecialChars when saved and DecodeSpecialChars when loaded.
// Changing this for an existing key changes how values already stored are read.
enum class TEscaping : bool { Plain, Escaped };

// At most `count` characters of UTF-8 text.
std::string_view FirstCharacters(std::string_view text, size_t count) {
  // A byte offset, while `seen` counts characters. The result is a view into `text`, so it must be
  // used while that text is still alive.
  size_t i = 0;
  for (size_t seen = 0; i < text.size(); ++i) {
    // Continuation bytes (10xxxxxx) belong to the character already counted, so they move the
    // offset without adding to the count.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    // Stops on the first byte of the character after the last one wanted, so no character is
    // split. With count 1 and the bytes C3 A9 61, C3 is counted, A9 is skipped, and 61 stops the
    // loop at offset 2.
    if (seen++ == count) break;
  }
  // A text with no more than `count` characters runs to its end and comes back whole.
  return text.substr(0, i);
}

} // namespace

// One key of a section, reaching its field by member pointer.
struct TSettingsKeys {
  using S = TMySettings;
  using TField = std::variant<int32_t S::*, uint32_t S::*, bool S::*, std::string S::*>;
  // One row of a table. The type of the member pointer decides how the key is read and written, so
  // a row needs no separate type tag.
  struct TKey {
    const char* Name;
    // Load and Save branch on these four types, and their last branch takes whatever is left as
    // int32_t. A new type added here needs a branch of its own in both.
    TField Field;
    // Looked at for the two integer types only; for texts and bools it has no effect.
    TClamp Clamp = {};
    TEscaping Escaping = TEscaping::Plain;
  };
  // Ties a table to its section. The span only points at the keys, so the array behind it must
  // live as long as the block.
  struct TBlock {
    const char* Section;
    std::span<const TKey> Keys;
  };

  // Reads each key of a block into its field. The field's present value serves as the default, so
  // a key missing from the file leaves the field as it was, apart from the clamp, which is applied
  // to a default too.
  static void Load(S& s, const TDBSafeMemIniFile& ini, const TBlock& block) {
    for (const TKey& key : block.Keys) {
      auto clamp = [&](auto& field) {
        // Compared as int64_t so that signed and unsigned fields share one test: a uint32_t of
        // 4294967295 stays a large positive number here and does not turn into -1.
        if (static_cast<int64_t>(field) < key.Clamp.Lo || static_cast<int64_t>(field) > key.Clamp.Hi)
          field = static_cast<std::remove_reference_t<decltype(field)>>(key.Clamp.Fallback);
      };
      std::visit(
          [&](auto member) {
            auto& field = s.*member;
            using T = std::remove_reference_t<decltype(field)>;
            // if constexpr drops the branches that don't fit the field's type, so each reader is
            // compiled only for the type it returns into.
            if constexpr (std::is_same_v<T, std::string>) {
              // The default is encoded first because whatever ReadString gives back is decoded.
              // Without this, a present value holding an escape-like sequence would be changed
              // when the key is missing.
              if (key.Escaping == TEscaping::Escaped)
                field = S::DecodeSpecialChars(ini.ReadString(block.Section, key.Name, S::EncodeSpecialChars(field)));
              else
                field = ini.ReadString(block.Section, key.Name, field);
            } else if constexpr (std::is_same_v<T, bool>) {
              field = ini.ReadBool(block.Section, key.Name, field);
            } else if constexpr (std::is_same_v<T, uint32_t>) {
              field = ini.ReadCardinal(block.Section, key.Name, field);
              clamp(field);
            } else {
              field = ini.ReadInteger(block.Section, key.Name, field);
              clamp(field);
            }
          },
          key.Field);
    }
  }

  // The counterpart of Load, walking the same rows so that names and escaping agree. Values are
  // written as they stand: the clamps act on loading only.
  static void Save(const S& s, TDBSafeMemIniFile& ini, const TBlock& block) {
    for (const TKey& key : block.Keys) {
      std::visit(
          [&](auto member) {
            const auto& field = s.*member;
            using T = std::remove_cvref_t<decltype(field)>;
            if constexpr (std::is_same_v<T, std::string>)
              ini.WriteString(block.Section, key.Name,
                              key.Escaping == TEscaping::Escaped ? S::EncodeSpecialChars(field) : field);
            else if constexpr (std::is_same_v<T, bool>)
              ini.WriteBool(block.Section, key.Name, field);
            else if constexpr (std::is_same_v<T, uint32_t>)
              ini.WriteCardinal(block.Section, key.Name, field);
            else
              ini.WriteInteger(block.Section, key.Name, field);
          },
          key.Field);
    }
  }

  // Keeps the escaping column of the tables short.
  static constexpr TEscaping E = TEscaping::Escaped;

  // Like the other tables below, this one is built on first use and kept for the whole run. The
  // array must be static as well as the block, since the block's span points into it.
  static const TBlock& Languages() {
    // DocsLanguage, in the same section, is missing here because its two separate ranges don't fit
    // one clamp; DoLoad and DoSave handle it.
    static const TKey keys[] = {{"GUILanguage", &S::FGUILanguage, Outside(0, 1, 0)}};
    static const TBlock block{"LANGUAGES", keys};
    return block;
  }
  // The GENERAL section is split over three blocks, this one, GeneralSaving and GeneralBackup. A
  // key added to one of them must not repeat a name used in the others.
  static const TBlock& GeneralView() {
    static const TKey keys[] = {{"View", &S::FView, Outside(0, 1, 0)},
                                {"CustomersListView", &S::FCustomersListView, Outside(1, 2, 1)}};
    static const TBlock block{"GENERAL", keys};
    return block;
  }
  static const TBlock& FiscalDevices() {
    // The Handler number is only half of the choice: LoadFiscal turns it into an active handler,
    // and SaveFiscal works it out again from that handler before this block is written.
    static const TKey keys[] = {{"Handler", &S::FFiscalHandler, Outside(0, 2, 0)},
                                {"PaymentMode", &S::FFiscalPaymentMode, Outside(0, 6, 0)}};
    static const TBlock block{"FISCAL_DEVICES", keys};
    return block;
  }
  // Holds the plain keys of the seller. NIP, the numbered accounts, the default account and IDDate
  // need more than a table row and are handled in LoadSeller and SaveSeller.
  static const TBlock& Seller() {
    // The empty braces stand for the default clamp and are there only to reach the escaping column
    // after it.
    static const TKey keys[] = {{"Name", &S::FSellerName, {}, E},
                                {"Address", &S::FSellerAddress, {}, E},
                                {"StateCode", &S::FSellerAddStateStr},
                                {"PESEL", &S::FSellerPESEL},
                                {"Phone", &S::FSellerPhone},
                                {"Website", &S::FSellerWebsite},
                                {"Fax", &S::FSellerFax},
                                {"Email", &S::FSellerEmail},
                                {"IDNo", &S::FSellerIDNo},
                                {"IDIssuer", &S::FSellerIDIssuer},
                                {"ActualIssuerName1", &S::FActualIssuerName1},
                                {"ActualIssuerAddress1", &S::FActualIssuerAddress1, {}, E},
                                {"ActualIssuerNIP1", &S::FActualIssuerNIP1},
                                {"ActualIssuerName2", &S::FActualIssuerName2},
                                {"ActualIssuerAddress2", &S::FActualIssuerAddress2, {}, E},
                                {"ActualIssuerNIP2", &S::FActualIssuerNIP2},
                                {"UseActualIssuers", &S::FUseActualIssuers}};
    static const TBlock block{kSeller, keys};
    return block;
  }
  static const TBlock& InvoiceDefaults() {
    // Type has the same range, 1 to 23, as the document types LoadSerials goes through, so the two
    // should change together.
    static const TKey keys[] = {{"Place", &S::FPlaceOfIssue},
                                {"Type", &S::FInvoiceType, Outside(1, 23, 1)},
                                {"ContinuousSale", &S::FContinuousSale},
                                {"Currency", &S::FCurrency, Outside(1, 150, 1)},
                                {"Teritoriality", &S::FTerritoriality, Outside(0, 2, 0)},
                                {"DefaultRRInvPrintedBy", &S::FRRInvPrintedBy, Outside(0, 1, 0)},
                                {"PaymentType", &S::FPaymentMode, Outside(0, 10, 0)},
                                {"PaymentTimingAsDate", &S::FPaymentTimingAsDate},
                                {"DelayedOwnership", &S::FDelayedOwnership},
                                {"DiscountType", &S::FDiscountType, Outside(1, 3, 0)},
                                {"CompensateVatRRFund", &S::FCompensateVatRRFund},
                                {"ApproximateVatRRFund", &S::FApproximateVatRRFund},
                                {"VatRRFund", &S::FVatRRFund, Outside(0, 8, 0)},
                                {"MarginProcedure", &S::FMarginProcedure, Outside(0, 4, 0)},
                                {"Unit", &S::FProductUnit, {}, E},
                                {"InvoiceMode", &S::FInvoiceMode, Outside(1, 3, 3)}};
    static const TBlock block{kInvoice, keys};
    return block;
  }
  static const TBlock& GeneralSaving() {
    static const TKey keys[] = {{"PDFMultipleSaveDirectory", &S::FPDFMultipleSaveDirectory},
                                {"CustomersAutoSave", &S::FCustomersAutoSave},
                                {"ProductsAutoSave", &S::FProductsAutoSave},
                                {"Printer", &S::FPrinterName},
                                {"PrintToFile", &S::FPrintToFile},
                                {"PrintFile", &S::FPrintFileName}};
    static const TBlock block{"GENERAL", keys};
    return block;
  }
  static const TBlock& Hints() {
    static const TKey keys[] = {{"ShowWelcomeScreen", &S::FShowWelcomeScreen},
                                {"DLHint", &S::FDLHint},
                                {"KPHint", &S::FKPHint},
                                {"FocusTransmissionHint", &S::FFocusTransmissionHint},
                                {"NIPChangesHint", &S::FNipChangesHint},
                                {"ContextMenusHint", &S::FContextMenusHint},
                                {"GridNavigationHint", &S::FGridNavigationHint},
                                {"SerialNoTemplatesHint", &S::FSerialNoTemplatesHint},
                                {"AutonumberingHint", &S::FAutonumberingHint},
                                {"SpecimenHint", &S::FSpecimenHint},
                                {"LayoutHint", &S::FLayoutHint},
                                {"InternationalHint", &S::FInternationalHint},
                                {"BackupHint", &S::FBackupHint},
                                {"OnlineBackupHint", &S::FOnlineBackupHint},
                                {"AutosaveHint", &S::FAutosaveHint},
                                {"DocTranslHint", &S::FDocTranslHint},
                                {"GUIHint", &S::FGUIHint},
                                {"PDFHint", &S::FPdfHint},
                                {"PaymentsHint", &S::FPaymentsHint},
                                {"CyclicInvoicesHint", &S::FCyclicInvoicesHint},
                                {"FiscalReceiptsNote", &S::FFiscalReceiptsNote}};
    static const TBlock block{"HINTS", keys};
    return block;
  }
  // Shares the DEFAULT_INVOICE section with InvoiceDefaults, so key names must be unique across
  // both tables.
  static const TBlock& Copies() {
    static const TKey keys[] = {{"DefaultPages", &S::FCopyHeaders, Outside(0, 6, 0)}, {"CopyCount", &S::FCopyCount}};
    static const TBlock block{kInvoice, keys};
    return block;
  }
  static const TBlock& GeneralBackup() {
    static const TKey keys[] = {{"DoAutobackup", &S::FDoAutobackup},
                                {"CompressAutobackup", &S::FCompressAutobackup},
                                {"ExchangeRatesAutoUpdate", &S::FExchangeRatesAutoUpdate}};
    static const TBlock block{"GENERAL", keys};
    return block;
  }
  static const TBlock& OnlineBackup() {
    static const TKey keys[] = {{"ServiceAddress", &S::FOnlineBackupServiceAddress}, {"Login", &S::FOnlineBackupLogin}};
    static const TBlock block{"ONLINEBACKUP", keys};
    return block;
  }
  // LoadSerials and SaveSerials also take their section name from this block, so the numbered
  // template keys always land beside SerialNoMode.
  static const TBlock& Serials() {
    static const TKey keys[] = {{"SerialNoMode", &S::FSeqNoMode, Outside(0, 2, 0)}};
    static const TBlock block{"SERIALS", keys};
    return block;
  }
  static const TBlock& InvoiceList() {
    static const TKey keys[] = {{"TaxationPeriod", &S::FTaxationPeriod, Outside(1, 2, 1)},
                                {"ShowPaymentTerms", &S::FShowPaymentTerms},
                                {"PaymentOverdue", &S::FPaymentOverdue},
                                {"HilightOverdue", &S::FHilightOverdue}};
    static const TBlock block{"INVOICE_LIST", keys};
    return block;
  }
  static const TBlock& Specials() {
    // RemittancePurpose is clamped here by itself; its dependence on RemittanceType is settled in
    // DoLoad once the block is read.
    static const TKey keys[] = {
        {"RemittanceType", &S::FRemittanceType, Outside(0, 1, 0)},
        {"RemittancePurpose", &S::FRemittancePurpose, Outside(0, 1, 0)},
        {"RemittancePaymentMode", &S::FRemittancePaymentMode, Outside(0, 1, 1)},
        {"RemittancePrintWithParent", &S::FRemittancePrintWithParent},
        {"RemittancePrintOnForm", &S::FRemittancePrintOnForm},
        {"RemittanceTop", &S::FRemittanceTop},
        {"RemittanceLeft", &S::FRemittanceLeft},
        {"RemittanceCopyCount", &S::FRemittanceCopyCount},
        {"RemittanceAutoCreate", &S::FRemittanceAutoCreate},
        {"RemittanceAutoCreateOption", &S::FRemittanceAutoCreateOption, Outside(1, 4, 3)},
        {"PaymentReceiptAutoCreate", &S::FPaymentReceiptAutoCreate},
        {"PaymentReceiptAutoCreateOption", &S::FPaymentReceiptAutoCreateOption, Outside(1, 2, 1)},
        {"PaymentReceiptPrintWithParent", &S::FPaymentReceiptPrintWithParent}};
    static const TBlock block{"SPECIALS", keys};
    return block;
  }
  static const TBlock& Reports() {
    static const TKey keys[] = {{"ReportFontName", &S::FReportFontName},
                                {"ReportFontSize", &S::FReportFontSize},
                                {"ReportMarginLeft", &S::FReportMarginLeft},
                                {"ReportMarginTop", &S::FReportMarginTop},
                                {"ReportMarginRight", &S::FReportMarginRight},
                                {"ReportMarginBottom", &S::FReportMarginBottom},
                                {"SalesReportFontName", &S::FSalesReportFontName},
                                {"SalesReportFontSize", &S::FSalesReportFontSize},
                                {"SalesReportMarginLeft", &S::FSalesReportMarginLeft},
                                {"SalesReportMarginTop", &S::FSalesReportMarginTop},
                                {"SalesReportMarginRight", &S::FSalesReportMarginRight},
                                {"SalesReportMarginBottom", &S::FSalesReportMarginBottom}};
    static const TBlock block{"REPORTS", keys};
    return block;
  }
  static const TBlock& Payments() {
    static const TKey keys[] = {{"StorePaymentInformation", &S::FStorePaymentInformation},
                                {"CashAutoPaid", &S::FCashAutoPaid},
                                {"TransferAutoPaid", &S::FAccountAutoPaid},
                                {"PaidInCashAutoPaid", &S::FPaidInCashAutoPaid},
                                {"PaidByTransferAutoPaid", &S::FAccountSettledAutoPaid},
                                {"CompensationAutoPaid", &S::FCompensationAutoPaid},
                                {"CashOnDeliveryAutoPaid", &S::FCashOnDeliveryAutoPaid},
                                {"CardAutoPaid", &S::FCardAutoPaid},
                                {"CheckqueAutoPaid", &S::FCheckqueAutoPaid},
                                {"CreditAutoPaid", &S::FCreditAutoPaid},
                                {"VoucherAutoPaid", &S::FVoucherAutoPaid},
                                {"SkipAutoPaid", &S::FSkipAutoPaid}};
    static const TBlock block{"PAYMENTS", keys};
    return block;
  }
  static const TBlock& Vindication() {
    // The two counters have a lower bound only, so -1 becomes 7 while 90 is kept. The modes and
    // timings are choices from a fixed range, so a timing of 4 becomes 1.
    static const TKey keys[] = {
        {"ReminderAppointedDateCounter", &S::FReminderAppointedDateCounter, Below(0, 7)},
        {"ReminderAppointedDateTiming", &S::FReminderAppointedDateTiming, Outside(0, 3, 1)},
        {"ReminderRequestedPaymentDateMode", &S::FReminderRequestedPaymentDateMode, Outside(1, 2, 1)},
        {"InterestNotePaymentMode", &S::FInterestNotePaymentMode, Outside(0, 10, 1)},
        {"InterestNotePaymentCounter", &S::FInterestNotePaymentCounter, Below(0, 7)},
        {"InterestNotePaymentTiming", &S::FInterestNotePaymentTiming, Outside(0, 3, 1)},
        {"VindicationPlaceOfIssue", &S::FVindicationPlaceOfIssue},
        {"ReminderHideSerialNo", &S::FReminderHideSerialNo},
        {"VindicationInterestMode", &S::FVindicationInterestMode, Outside(1, 3, 1)}};
    static const TBlock block{"VINDICATION", keys};
    return block;
  }
  static const TBlock& Inventory() {
    // The two headers share the range 1..3 but fall back differently: a stored 9 gives 3 for
    // GDNHeader and 2 for GRNHeader.
    static const TKey keys[] = {{"GDNHeader", &S::FGDNHeader, Outside(1, 3, 3)},
                                {"GRNHeader", &S::FGRNHeader, Outside(1, 3, 2)},
                                {"InventoryHistoryMode", &S::FInventoryHistoryMode, Outside(1, 2, 2)},
                                {"InventoryHistoryItemLimit", &S::FInventoryHistoryItemLimit, Outside(0, 2500, 500)}};
    static const TBlock block{"INVENTORY", keys};
    return block;
  }
  static const TBlock& DigitalSignature() {
    static const TKey keys[] = {{"CertificateFile", &S::FCertificateFile},
                                {"SignatureReason", &S::FSignatureReason},
                                {"SignatureLocation", &S::FSignatureLocation},
                                {"SignatureContact", &S::FSignatureContact}};
    static const TBlock block{"DIGITAL_SIGNATURE", keys};
    return block;
  }
  static const TBlock& Pdf() {
    static const TKey keys[] = {{"AutoOpenPDF", &S::FAutoOpenPDF}};
    static const TBlock block{"PDF", keys};
    return block;
  }
  static const TBlock& Email() {
    // The password is not in this table. It goes through the secret store in LoadEmail and
    // SaveEmail, and the message templates are handled there too.
    static const TKey keys[] = {{"ConfigureSMTP", &S::FConfigureSMTP},
                                {"Login", &S::FEmailLogin},
                                {"From", &S::FEmailFrom},
                                {"ReplyTo", &S::FEmailReplyTo},
                                {"DescriptiveName", &S::FEmailDescriptiveName},
                                {"Host", &S::FEmailHost},
                                {"Port", &S::FEmailPort, Below(1, 25)},
                                {"UseSSL", &S::FEmailUseSSL},
                                {"ReturnReceipt", &S::FEmailReturnReceipt},
                                {"Priority", &S::FEmailPriority, Outside(1, 3, 2)},
                                {"DefaultFontFace", &S::FEmailDefaultFontFace},
                                {"DefaultFontSize", &S::FEmailDefaultFontSize, Outside(0, 72, 8)}};
    static const TBlock block{kEmail, keys};
    return block;
  }
};

// Fills the settings from the file block by block. The values already in the fields act as
// defaults for the tables, so what is set before this call decides what a missing key gives. Some
// steps depend on earlier ones and must stay behind them.
void TMySettings::DoLoad(const TDBSafeMemIniFile& ini) {
  using K = TSettingsKeys;
  K::Load(*this, ini, K::Languages());
  int32_t docs = ini.ReadInteger("LANGUAGES", "DocsLanguage", FDocsLanguage);
  // Two ranges are accepted, 0..2 and 31..33. Any other value is ignored and the present language
  // stays: a stored 5 changes nothing, where a clamp would put in a fallback.
  if ((docs >= 0 && docs <= 2) || (docs >= 31 && docs <= 33)) FDocsLanguage = docs;
  K::Load(*this, ini, K::GeneralView());
  // Must come before LoadFiscal, which picks the active handler by the FFiscalHandler read and
  // clamped here.
  K::Load(*this, ini, K::FiscalDevices());
  LoadSeller(ini);
  LoadInvoiceDefaults(ini);
  K::Load(*this, ini, K::GeneralSaving());
  K::Load(*this, ini, K::Hints());
  K::Load(*this, ini, K::Copies());
  K::Load(*this, ini, K::GeneralBackup());
  K::Load(*this, ini, K::OnlineBackup());
  LoadSerials(ini);
  K::Load(*this, ini, K::InvoiceList());
  K::Load(*this, ini, K::Specials());
  // Purpose 1 is not kept together with type 1: a file holding 1 and 1 loads as type 1, purpose 0.
  // The test needs both keys, so it follows the Specials block.
  if (FRemittanceType == 1) FRemittancePurpose = 0;
  K::Load(*this, ini, K::Reports());
  K::Load(*this, ini, K::Payments());
  K::Load(*this, ini, K::Vindication());
  // Read by hand because the tables have no floating-point field type.
  FVindicationSingleInterestRate =
      ini.ReadFloat("VINDICATION", "VindicationSingleInterestRate", FVindicationSingleInterestRate);
  // Only a negative rate is replaced; a stored 0 is kept as a valid rate.
  if (FVindicationSingleInterestRate < 0) FVindicationSingleInterestRate = 0.13;
  K::Load(*this, ini, K::Inventory());
  FInvoiceTemplate.LoadInvoiceForm(ini);
  K::Load(*this, ini, K::DigitalSignature());
  // Works on the path the DigitalSignature block has just read, so it can't be moved above it.
  CorrectFilePath(FCertificateFile);
  K::Load(*this, ini, K::Pdf());
  LoadEmail(ini);
  LoadLayoutTemplates(ini);
  LoadFiscal(ini);
  LoadWindowPlaces(ini);
}

// Writes what DoLoad reads. It is not const because two steps also update the object: SaveFiscal
// sets FFiscalHandler, and SaveEmail tracks the key its password is stored under.
void TMySettings::DoSave(TDBSafeMemIniFile& ini) {
  using K = TSettingsKeys;
  K::Save(*this, ini, K::Languages());
  ini.WriteInteger("LANGUAGES", "DocsLanguage", FDocsLanguage);
  K::Save(*this, ini, K::GeneralView());
  // Stands in for the FiscalDevices block, which SaveFiscal writes itself after bringing the
  // handler number up to date.
  SaveFiscal(ini);
  SaveSeller(ini);
  SaveInvoiceDefaults(ini);
  K::Save(*this, ini, K::GeneralSaving());
  K::Save(*this, ini, K::Hints());
  K::Save(*this, ini, K::Copies());
  K::Save(*this, ini, K::GeneralBackup());
  K::Save(*this, ini, K::OnlineBackup());
  SaveSerials(ini);
  K::Save(*this, ini, K::InvoiceList());
  K::Save(*this, ini, K::Specials());
  K::Save(*this, ini, K::Payments());
  K::Save(*this, ini, K::Vindication());
  ini.WriteFloat("VINDICATION", "VindicationSingleInterestRate", FVindicationSingleInterestRate);
  K::Save(*this, ini, K::Inventory());
  K::Save(*this, ini, K::Reports());
  FInvoiceTemplate.WriteInvoiceForm(ini);
  K::Save(*this, ini, K::DigitalSignature());
  K::Save(*this, ini, K::Pdf());
  SaveEmail(ini);
  SaveLayoutTemplates(ini);
  // Writes the places only. Their number goes into the HEAD section through DoWriteHeader.
  SaveWindowPlaces(ini);
}

// ---- DEFAULT_SELLER ----

namespace {

// The first account's key carries no number: index 0 gives "Account", and index 1 gives the key
// numbered 1.
std::string AccountKey(size_t index) {
  return index == 0 ? "Account" : NumberedKey("Account", static_cast<int>(index));
}

// Appends to a list the texts that are not empty and not in it yet, in their order. The texts held
// are found through one flat table of their hashes and positions (open addressing), so that a long
// run of numbered keys stays linear and costs no allocation per text.
class TUniqueAppender {
public:
  explicit TUniqueAppender(std::vector<std::string>& list) : FList(list) {
    // Texts already in the list are indexed first, so that Add won't repeat them. Duplicates among
    // them stay in the list; only the first of each is indexed.
    for (std::size_t i = 0; i < FList.size(); ++i) Insert(i);
  }
  void Add(std::string_view value) {
    if (value.empty()) return;
    // The text is appended before the check because Insert works on a position in the list. If an
    // equal text is found, the new one is taken off again and the list is as before.
    FList.emplace_back(value);
    if (!Insert(FList.size() - 1)) FList.pop_back();
  }

private:
  struct TSlot {
    // Kept so that Grow can place a slot again without hashing its text a second time, and so that
    // most unequal texts are told apart without comparing them.
    std::size_t Hash = 0;
    std::size_t Position = 0; // in the list, plus one; 0 for an empty slot
  };
  // Indexes the text at `position`; false when an equal one is indexed already.
  bool Insert(std::size_t position) {
    // Keeps the table at most half full, so the probing below always reaches an empty slot and
    // ends. It also creates the table on first use. With 16 slots, eight texts fit (8 * 2 = 16)
    // and the ninth makes it grow to 32.
    if ((FCount + 1) * 2 > FSlots.size()) Grow();
    const std::string& text = FList[position];
    const std::size_t hash = std::hash<std::string_view>{}(text);
    // Masking with size - 1 stands in for a modulo and works only while the size is a power of
    // two. After the last slot the search wraps round to the first.
    for (std::size_t i = hash & (FSlots.size() - 1);; i = (i + 1) & (FSlots.size() - 1)) {
      TSlot& slot = FSlots[i];
      // An empty slot ends the search: an equal text would have been met before it, since slots
      // are never emptied one by one.
      if (slot.Position == 0) {
        // The position is stored plus one so that the text at position 0 isn't taken for an empty
        // slot.
        slot = {hash, position + 1};
        ++FCount;
        return true;
      }
      // Equal hashes alone prove nothing, so the texts themselves decide.
      if (slot.Hash == hash && FList[slot.Position - 1] == text) return false;
    }
  }
  void Grow() {
    // Starts at 16 and doubles, which keeps the size a power of two as the masks require.
    std::vector<TSlot> old(FSlots.empty() ? 16 : FSlots.size() * 2);
    // After the swap `old` holds the filled slots and FSlots the new, empty ones.
    old.swap(FSlots);
    for (const TSlot& slot : old) {
      if (slot.Position == 0) continue;
      // The mask has changed with the size, so each slot's place is worked out again. No texts are
      // compared, since the slots moved are already known to differ, and FCount stays the same.
      std::size_t i = slot.Hash & (FSlots.size() - 1);
      while (FSlots[i].Position != 0) i = (i + 1) & (FSlots.size() - 1);
      FSlots[i] = slot;
    }
  }

  std::vector<std::string>& FList;
  std::vector<TSlot> FSlots;
  std::size_t FCount = 0;
};

} // namespace

void TMySettings::LoadSeller(const TDBSafeMemIniFile& ini) {
  TSettingsKeys::Load(*this, ini, TSettingsKeys::Seller());
  // Unlike the keys of the table, a missing NIP gives an empty text and doesn't keep the present
  // value.
  FSellerNIP = ini.ReadString(kSeller, "NIP", "");
  // Emptied before the appender is made, so that a second load replaces the accounts and the
  // appender starts with no texts indexed.
  FSellerAccounts.clear();
  TUniqueAppender accounts(FSellerAccounts);
  // Stops at the first key that doesn't exist, but not at an empty one, because SaveSeller leaves
  // empty keys where accounts were deleted. Stored values A, empty, A, B in a row load as A, B.
  for (size_t i = 0; i < kSettingsListLimit && ini.ValueExists(kSeller, AccountKey(i)); ++i)
    accounts.Add(TrimControl(ini.ReadString(kSeller, AccountKey(i), "")));
  FSellerDefaultAccount = ini.ReadInteger(kSeller, "DefaultAccount", FSellerDefaultAccount);
  // -1 for an empty list, which then also becomes the default account. With two accounts, a stored
  // default of 5 becomes 1.
  int32_t last = static_cast<int32_t>(FSellerAccounts.size()) - 1;
  if (FSellerDefaultAccount > last) FSellerDefaultAccount = last;
  FSellerIDDate = ini.ReadFloat(kSeller, "IDDate", 36526);
}

void TMySettings::SaveSeller(TDBSafeMemIniFile& ini) const {
  TSettingsKeys::Save(*this, ini, TSettingsKeys::Seller());
  ini.WriteString(kSeller, "NIP", FSellerNIP);
  ini.WriteInteger(kSeller, "NIPFormat", -1);
  // Accounts are written under consecutive keys from index 0; a gap would end the loop in
  // LoadSeller early.
  for (size_t i = 0; i < FSellerAccounts.size(); ++i) ini.WriteString(kSeller, AccountKey(i), FSellerAccounts[i]);
  // The keys a load reads past the list are emptied, so that the accounts deleted stay deleted.
  for (size_t i = FSellerAccounts.size(); i < kSettingsListLimit && ini.ValueExists(kSeller, AccountKey(i)); ++i)
    ini.WriteString(kSeller, AccountKey(i), "");
  ini.WriteInteger(kSeller, "DefaultAccount", FSellerDefaultAccount);
  ini.WriteFloat(kSeller, "IDDate", FSellerIDDate);
}

// ---- DEFAULT_INVOICE ----

void TMySettings::LoadInvoiceDefaults(const TDBSafeMemIniFile& ini) {
  TSettingsKeys::Load(*this, ini, TSettingsKeys::InvoiceDefaults());
  // PaymentTerm counts only when neither of the two newer keys exists. A file with just
  // PaymentTerm=14 loads as timing 1 and count 14; with neither form present, the fields keep
  // their values, subject to the checks below.
  if (ini.ValueExists(kInvoice, "PaymentTiming") || ini.ValueExists(kInvoice, "PaymentTimingCount") ||
      !ini.ValueExists(kInvoice, "PaymentTerm")) {
    FPaymentTimingCount = ini.ReadInteger(kInvoice, "PaymentTimingCount", FPaymentTimingCount);
    FPaymentTiming = ini.ReadInteger(kInvoice, "PaymentTiming", FPaymentTiming);
    if (FPaymentTiming < 0 || FPaymentTiming > 3) FPaymentTiming = 1;
  } else {
    FPaymentTiming = 1;
    FPaymentTimingCount = ini.ReadInteger(kInvoice, "PaymentTerm", FPaymentTimingCount);
  }
  // Applies to both forms, so a count of 0 or below becomes 1.
  if (FPaymentTimingCount < 1) FPaymentTimingCount = 1;

  // The sign is dropped, so a stored -5 loads as 5.
  FDiscountValue = std::fabs(ini.ReadFloat(kInvoice, "DiscountValue", FDiscountValue));
  // Rounds to four decimals. For 12.34567 the steps are 123456.7, then 123457 after adding a half
  // and rounding down, then 12.3457. Adding a half rounds properly because the value is no longer
  // negative.
  FDiscountValue = std::floor(FDiscountValue * 10000 + 0.5) / 10000;

  // The list is not emptied first, unlike the accounts: remarks it already holds stay in front,
  // and those from the file are added only if they are new.
  TUniqueAppender remarks(FDocumentRemarks);
  // Remarks are numbered from 1, and the first missing number ends the reading. Empty ones are
  // skipped by the appender and don't end it.
  for (int n = 1; n <= static_cast<int>(kSettingsListLimit) && ini.ValueExists(kInvoice, NumberedKey("Remark", n)); ++n)
    remarks.Add(TrimControl(DecodeSpecialChars(ini.ReadString(kInvoice, NumberedKey("Remark", n), ""))));

  FTaxRate = ini.ReadFloat(kInvoice, "TaxRate", FTaxRate);
  // A stored rate of 22 is raised to 23, and the next save writes the new rate back. Other rates
  // are kept as read.
  if (FTaxRate == 22) FTaxRate = 23;
  FTaxRateRR = ini.ReadFloat(kInvoice, "TaxRateRR", FTaxRateRR);
  // The same for the RR rate: both 5 and 6 become 7.
  if (FTaxRateRR == 5 || FTaxRateRR == 6) FTaxRateRR = 7;
}

// PaymentTerm is not written here. Since both newer payment keys are, a later load takes those and
// ignores a PaymentTerm still in the file.
void TMySettings::SaveInvoiceDefaults(TDBSafeMemIniFile& ini) const {
  TSettingsKeys::Save(*this, ini, TSettingsKeys::InvoiceDefaults());
  ini.WriteInteger(kInvoice, "PaymentTimingCount", FPaymentTimingCount);
  ini.WriteInteger(kInvoice, "PaymentTiming", FPaymentTiming);
  ini.WriteFloat(kInvoice, "DiscountValue", FDiscountValue);
  ini.WriteFloat(kInvoice, "TaxRate", FTaxRate);
  ini.WriteFloat(kInvoice, "TaxRateRR", FTaxRateRR);
}

// ---- SERIALS ----

namespace {

// Document types count from 1 but the keys from 0: type 1 with "Prefix" gives "Template0Prefix".
// The type must be at least 1, because an unsigned 0 minus 1 would wrap round to 4294967295.
std::string TemplateKey(uint32_t documentType, const char* part) {
  return "Template" + std::to_string(documentType - 1) + part;
}

} // namespace

void TMySettings::LoadSerials(const TDBSafeMemIniFile& ini) {
  const char* section = TSettingsKeys::Serials().Section;
  TSettingsKeys::Load(*this, ini, TSettingsKeys::Serials());
  for (uint32_t type = 1; type <= 23; ++type) {
    TSeqNoTemplate* t = FSeqNoTemplates.FindByType(type);
    // A template is taken over only when all three of its keys exist. With one missing, the whole
    // template keeps its present values, so a stored prefix is never mixed with a default suffix.
    if (!t || !ini.ValueExists(section, TemplateKey(type, "Prefix")) ||
        !ini.ValueExists(section, TemplateKey(type, "Suffix")) ||
        !ini.ValueExists(section, TemplateKey(type, "LPadding")))
      continue;
    // The default is encoded because the result is decoded, as for the escaped texts in the
    // tables.
    t->Prefix = DecodeSpecialChars(ini.ReadString(section, TemplateKey(type, "Prefix"), EncodeSpecialChars(t->Prefix)));
    t->Suffix = DecodeSpecialChars(ini.ReadString(section, TemplateKey(type, "Suffix"), EncodeSpecialChars(t->Suffix)));
    t->Padding = ini.ReadCardinal(section, TemplateKey(type, "LPadding"), t->Padding);
  }
}

void TMySettings::SaveSerials(TDBSafeMemIniFile& ini) const {
  const char* section = TSettingsKeys::Serials().Section;
  TSettingsKeys::Save(*this, ini, TSettingsKeys::Serials());
  for (int32_t i = 0; i < FSeqNoTemplates.getCount(); ++i) {
    const TSeqNoTemplate& t = *FSeqNoTemplates.getPointer(i);
    // TemplateKey can't number a type below 1, so such a template is not saved.
    if (t.DocumentType < 1) continue;
    ini.WriteString(section, TemplateKey(t.DocumentType, "Prefix"), EncodeSpecialChars(t.Prefix));
    ini.WriteString(section, TemplateKey(t.DocumentType, "Suffix"), EncodeSpecialChars(t.Suffix));
    ini.WriteCardinal(section, TemplateKey(t.DocumentType, "LPadding"), t.Padding);
  }
}

// ---- EMAIL ----

TSecretKey TMySettings::EmailPasswordKey() const { return TSecretKey{"smtp:" + FEmailHost, FEmailLogin}; }

// Loads the mail settings, then the password from the secret store, then the templates. The table
// must come first because the key for the password is built from the host and login it reads.
void TMySettings::LoadEmail(const TDBSafeMemIniFile& ini) {
  TSettingsKeys::Load(*this, ini, TSettingsKeys::Email());
  // A password kept (scrambled) in the settings file by older versions is not taken over; the
  // next save empties it. The password lives in the desktop's secret store.
  TSecretStore& store = SecretStore();
  if (store.Available()) {
    // If the store has no entry for this host and login, the password in memory and the remembered
    // key stay as they are.
    if (std::optional<std::string> password = store.Lookup(EmailPasswordKey())) {
      FEmailPassword = *password;
      // Remembers which entry the password came from, so that SaveEmail can remove it after the
      // host or login has changed.
      FStoredPasswordKey = EmailPasswordKey();
    }
  }

  // A company whose templates were never written gets the built-in ones in the GUI's language.
  if (!ini.SectionExists(kEmail)) {
    SetBuiltInEmailTemplates(tvx::LanguageText);
    // Leaves before the template keys and DefaultTemplate are read, as a missing section holds
    // neither.
    return;
  }
  // From here on the file decides: a section with no readable template leaves the list empty and
  // doesn't bring the built-in ones back.
  FEmailTemplates.Clear();
  // A template needs its title, description and content keys all present; the first number lacking
  // one of them ends the list.
  for (int n = 1;
       n <= static_cast<int>(kSettingsListLimit) && ini.ValueExists(kEmail, NumberedKey("TemplateTitle", n)) &&
       ini.ValueExists(kEmail, NumberedKey("TemplateDescription", n)) &&
       ini.ValueExists(kEmail, NumberedKey("TemplateContent", n));
       ++n) {
    std::string title = DecodeSpecialChars(ini.ReadString(kEmail, NumberedKey("TemplateTitle", n), ""));
    std::string description = DecodeSpecialChars(ini.ReadString(kEmail, NumberedKey("TemplateDescription", n), ""));
    // The limit of 102400 characters is applied to the encoded text, before decoding, so an
    // escaped character counts as all the characters of its escape.
    std::string content =
        DecodeSpecialChars(FirstCharacters(ini.ReadString(kEmail, NumberedKey("TemplateContent", n), ""), 102400));
    // A blank description ends the list, even if higher numbers exist. SaveEmail relies on this
    // when it writes an empty entry after the last template.
    if (TrimControl(description).empty()) break;
    FEmailTemplates.Add(std::string(TrimControl(description)), std::string(TrimControl(title)),
                        std::string(TrimControl(content)));
  }
  FEmailDefaultTemplate = ini.ReadInteger(kEmail, "DefaultTemplate", FEmailDefaultTemplate);
  // An index outside the list is not applied, so the default is left to the template list. The
  // index counts from 0, while the keys count from 1.
  if (FEmailDefaultTemplate >= 0 && FEmailDefaultTemplate < FEmailTemplates.getCount())
    FEmailTemplates.SetDefault(FEmailTemplates.getPointer(FEmailDefaultTemplate));
}

void TMySettings::SaveEmail(TDBSafeMemIniFile& ini) {
  TSettingsKeys::Save(*this, ini, TSettingsKeys::Email());
  // The password itself is never written to the file; the key is kept there empty.
  ini.WriteString(kEmail, "Password", "");
  TSecretStore& store = SecretStore();
  if (store.Available()) {
    TSecretKey key = EmailPasswordKey();
    // The old entry is removed when the password was cleared or when the host or login now gives
    // another key. Changing the login from a to b clears the entry for a before one for b is
    // stored.
    if (FStoredPasswordKey && (FEmailPassword.empty() || !(*FStoredPasswordKey == key))) {
      store.Clear(*FStoredPasswordKey);
      FStoredPasswordKey.reset();
    }
    // The key is remembered only if the store accepted the password. After a failure there is no
    // record of an entry that doesn't exist.
    if (!FEmailPassword.empty() && store.Store(key, "Tarvenix: " + FEmailLogin + " @ " + FEmailHost, FEmailPassword))
      FStoredPasswordKey = key;
  }

  int32_t count = FEmailTemplates.getCount();
  // Goes one step past the last template on purpose. A null pointer there writes empty texts,
  // which end the list on the next load: after a cut from five templates to three, entry 4 is
  // emptied, and entry 5 is never reached.
  for (int32_t i = 0; i <= count; ++i) {
    const TMessageTemplate* t = FEmailTemplates.getPointer(i);
    int n = static_cast<int>(i) + 1;
    ini.WriteString(kEmail, NumberedKey("TemplateDescription", n), t ? EncodeSpecialChars(t->Description) : "");
    ini.WriteString(kEmail, NumberedKey("TemplateTitle", n), t ? EncodeSpecialChars(t->Title) : "");
    ini.WriteString(kEmail, NumberedKey("TemplateContent", n), t ? EncodeSpecialChars(t->Content) : "");
  }
  // Stored as a position in the list, so it fits only the order in which the templates were
  // written just above.
  ini.WriteInteger(kEmail, "DefaultTemplate", FEmailTemplates.getIndex(FEmailTemplates.GetDefault()));
}

// ---- the layout templates in the generic form ----

namespace {

// Describes one layout template: its section, how to reach it in a settings object, and the method
// that resets it. The lambdas capture nothing, which lets them be held as plain function pointers.
struct TStoredTemplate {
  const char* Section;
  TDocumentTemplate& (*Template)(TMySettings&);
  void (TMySettings::*SetDefaults)(TDocumentTemplate&) const;
};

// Loading and saving both walk this table, so a further layout template needs just one row here.
// Changing a section name cuts the template off from what was stored under the old one.
const TStoredTemplate kStoredTemplates[] = {
    {"REMINDERTEMPLATE", [](TMySettings& s) -> TDocumentTemplate& { return s.ReminderTemplate(); },
     &TMySettings::SetDefaultReminderTemplateAttributes},
    {"DEMANDTEMPLATE", [](TMySettings& s) -> TDocumentTemplate& { return s.DemandTemplate(); },
     &TMySettings::SetDefaultDemandTemplateAttributes},
    {"INTERESTNOTETEMPLATE", [](TMySettings& s) -> TDocumentTemplate& { return s.InterestNoteTemplate(); },
     &TMySettings::SetDefaultInterestNoteTemplateAttributes},
    {"ACCOUNTINGNOTETEMPLATE", [](TMySettings& s) -> TDocumentTemplate& { return s.AccountingNoteTemplate(); },
     &TMySettings::SetDefaultAccountingNoteTemplateAttributes},
    {"GOODSDISPATCHEDNOTETEMPLATE",
     [](TMySettings& s) -> TDocumentTemplate& { return s.GoodsDispatchedNoteTemplate(); },
     &TMySettings::SetDefaultGoodsDispatchedNoteTemplateAttributes},
    {"GOODSRECEIVEDNOTETEMPLATE", [](TMySettings& s) -> TDocumentTemplate& { return s.GoodsReceivedNoteTemplate(); },
     &TMySettings::SetDefaultGoodsReceivedNoteTemplateAttributes},
};

} // namespace

void TMySettings::LoadLayoutTemplates(const TDBSafeMemIniFile& ini) {
  for (const TStoredTemplate& stored : kStoredTemplates) {
    TDocumentTemplate& t = stored.Template(*this);
    t.LoadFromIni(ini, stored.Section);
    // A template that fails its check after reading gets its default attributes. Each one is
    // judged separately, so one bad section doesn't reset the others.
    if (!t.Verify()) (this->*stored.SetDefaults)(t);
  }
}

// Not const, because the table's accessors take a settings object that may be changed.
void TMySettings::SaveLayoutTemplates(TDBSafeMemIniFile& ini) {
  for (const TStoredTemplate& stored : kStoredTemplates) stored.Template(*this).WriteToIni(ini, stored.Section);
}

// ---- fiscal handlers ----

void TMySettings::LoadFiscal(const TDBSafeMemIniFile& ini) {
  TFiscalDevice& device = FiscalDevice();
  device.ReadAllFromIni(ini);
  // 0 (and any value the clamp made 0) is no fiscal device.
  TFiscalDeviceHandler* active = nullptr;
  // The number was clamped to 0..2 when the FiscalDevices block was loaded, so these two tests
  // cover everything that isn't 0.
  if (FFiscalHandler == 1) active = device.FindHandlerByName(kNovitusHandlerName);
  if (FFiscalHandler == 2) active = device.FindHandlerByName(kEmuFiscalHandlerName);
  // Called with null as well, so that a handler active before the load doesn't stay active when
  // the settings name none.
  device.SetActiveHandler(active);
}

void TMySettings::SaveFiscal(TDBSafeMemIniFile& ini) {
  TFiscalDevice& device = FiscalDevice();
  device.WriteAllToIni(ini);
  // The number follows the handler active now, not the one loaded. A handler with neither of the
  // two known names leaves the number unchanged.
  if (!device.ActiveHandler())
    FFiscalHandler = 0;
  else if (device.ActiveHandler()->Name() == kNovitusHandlerName)
    FFiscalHandler = 1;
  else if (device.ActiveHandler()->Name() == kEmuFiscalHandlerName)
    FFiscalHandler = 2;
  // Must come last, since it writes the FFiscalHandler just worked out.
  TSettingsKeys::Save(*this, ini, TSettingsKeys::FiscalDevices());
}

// ---- WINDOWS: the places of the top-level windows, four keys a class ----

namespace {

const char* const kWindows = "WINDOWS";
// The order matches the fields of TWindowPlace as they are filled and listed below; the reading
// and writing loops pair names with values by index alone. The first name is also the one that
// marks a class in the section.
constexpr std::string_view kPlaceKeys[] = {".Left", ".Top", ".Width", ".Height"};
// Far beyond any desktop: a value past it is no place a window was.
constexpr int32_t kFarthestCoordinate = 1 << 20;

} // namespace

// Gives nothing for a class with no place kept, so the caller must have a position of its own to
// use.
std::optional<TWindowPlace> TMySettings::WindowPlace(std::string_view windowClass) const {
  const auto found = FWindowPlaces.find(windowClass);
  if (found == FWindowPlaces.end()) return std::nullopt;
  return found->second;
}

// Refuses an empty class name and sizes of 0 or less, the same places a load would drop. The call
// then does nothing, and an earlier place of the class stays.
void TMySettings::SetWindowPlace(const std::string& windowClass, const TWindowPlace& place) {
  if (windowClass.empty() || place.Width <= 0 || place.Height <= 0) return;
  FWindowPlaces[windowClass] = place;
}

namespace {

// The places of the section, each class's once, at most kSettingsListLimit of them.
std::map<std::string, TWindowPlace, std::less<>> ReadWindowPlaces(const TDBSafeMemIniFile& ini) {
  // The transparent comparison std::less<> lets WindowPlace search by string_view without building
  // a string.
  std::map<std::string, TWindowPlace, std::less<>> places;
  const std::string_view left = kPlaceKeys[0];
  // Only keys ending in the first place name start a class, so its four keys are handled once:
  // "TMain.Left" gives the class "TMain", whose other three values are then looked up by name.
  for (const std::string& key : ini.ReadSection(kWindows)) {
    if (places.size() == kSettingsListLimit) break;
    // A key that is nothing but the suffix is passed over as well, since it would leave an empty
    // class name.
    if (key.size() <= left.size() || !SameAsciiText(std::string_view(key).substr(key.size() - left.size()), left))
      continue;
    const std::string windowClass = key.substr(0, key.size() - left.size());
    int32_t values[std::size(kPlaceKeys)] = {};
    bool whole = true;
    for (std::size_t i = 0; i < std::size(kPlaceKeys) && whole; ++i) {
      const std::string name = windowClass + std::string(kPlaceKeys[i]);
      // A key missing or not a number: the class has no place.
      values[i] = ini.ReadInteger(kWindows, name, INT32_MIN);
      // INT32_MIN, the default for a missing key, fails this test like any far-off number. The
      // loop then stops, and the class is dropped whole instead of being kept with some values at
      // zero.
      whole = values[i] > -kFarthestCoordinate && values[i] < kFarthestCoordinate;
    }
    if (!whole) continue;
    const TWindowPlace place{values[0], values[1], values[2], values[3]};
    // Left and Top may be negative, but a window needs a positive width and height.
    if (windowClass.empty() || place.Width <= 0 || place.Height <= 0) continue;
    places[windowClass] = place;
  }
  return places;
}

} // namespace

// Replaces all places held so far; classes that are not in the file are gone afterwards.
void TMySettings::LoadWindowPlaces(const TDBSafeMemIniFile& ini) { FWindowPlaces = ReadWindowPlaces(ini); }

// Counts with the reader a load uses, so places it would refuse are not counted, and the number is
// at most kSettingsListLimit.
std::size_t TMySettings::WindowPlacesIn(const TDBSafeMemIniFile& ini) { return ReadWindowPlaces(ini).size(); }

// With no places the key is removed instead of being set to 0, so its presence means that at least
// one place was held.
void TMySettings::WriteWindowPlacesCount(TDBSafeMemIniFile& ini) const {
  if (FWindowPlaces.empty()) {
    ini.DeleteKey("HEAD", kWindowPlacesHeadKey);
    return;
  }
  ini.WriteInteger("HEAD", kWindowPlacesHeadKey, static_cast<int32_t>(FWindowPlaces.size()));
}

void TMySettings::DoWriteHeader(TDBSafeMemIniFile& ini) {
  // The base class writes its part of the header first; the count is then added to it.
  TAppSettingsBase::DoWriteHeader(ini);
  WriteWindowPlacesCount(ini);
}

// Saves the window places alone: the file is opened by its path, the places and possibly their
// count are put in, and the other settings held in memory are not written.
void TMySettings::SavePlacesToFile(const std::string& path) const {
  TDBSafeMemIniFile ini(path);
  SaveWindowPlaces(ini);
  // A file the program wrote says how many places it holds; one without its header gets none.
  if (ini.SectionExists("HEAD")) WriteWindowPlacesCount(ini);
  // Comes last so that the places and their count go out in the same update.
  ini.UpdateFile();
}

void TMySettings::SaveWindowPlaces(TDBSafeMemIniFile& ini) const {
  for (const auto& [windowClass, place] : FWindowPlaces) {
    // Listed in the order of kPlaceKeys. Swapping two of them here would save one value under
    // another's name, and the next load would read it back that way.
    const int32_t values[] = {place.Left, place.Top, place.Width, place.Height};
    for (std::size_t i = 0; i < std::size(kPlaceKeys); ++i)
      ini.WriteInteger(kWindows, windowClass + std::string(kPlaceKeys[i]), values[i]);
  }
}
