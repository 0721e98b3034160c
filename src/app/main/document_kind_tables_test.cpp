// The tables of the document kinds checked over the kinds' table (kDocumentKinds, core/data/document_kinds.h):
// each kind's row says which of the tables that can be checked apply to it (the layout it is
// designed with, the list window that shows it, the print section whose copy headers its printout
// reads), and every kind has an entry in each table that applies to it. A new kind fails to
// compile here until it has its row; ARCHITECTURE.md ("A new document kind") lists the places of
// a kind that no test can find.
#include "app/fixture/startup_fixture.h"
#include "core/base/text_lookup.h"
#include "core/data/document_kinds.h"
#include "core/markup/goods_note_script.h"
#include "core/markup/invoice_script.h"
#include "core/markup/testing/print_languages.h"
#include "core/notemarkup/accounting_note_script.h"
#include "core/objects/document_kind.h"
#include "core/objects/program_services.h"
#include "core/translation/translation.h"
#include "features/customers/rules/customer_documents.h"
#include "features/customers/rules/customers_list_logic.h"
#include "ui/kit/app_services.h"
#include "ui/kit/layout_samples.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace {

using namespace Qmdataspace;
using tvx::TListKind;
using tvx::kit::TLayoutKind;

// The script whose print section a kind's printout reads.
enum class TPrintScript { None, Invoice, AccountingNote, GoodsDispatchedNote, GoodsReceivedNote };

struct TKindTables {
  TDocumentKind Kind;
  std::optional<TLayoutKind> Layout; // designed on the settings' documents page
  std::optional<TListKind> List;     // the list window that shows the kind's documents
  TPrintScript Script;               // whose section gives its printout's copy headers
  const char* Section;               // that section
};

constexpr TKindTables kKindTables[] = {
    {dkVatInvoice, TLayoutKind::Invoice, TListKind::Invoices, TPrintScript::Invoice, "VAT"},
    {dkVatInvoiceMP, TLayoutKind::Invoice, TListKind::Invoices, TPrintScript::Invoice, "VATMP"},
    {dkRRInvoice, TLayoutKind::Invoice, TListKind::Invoices, TPrintScript::Invoice, "VATRR"},
    {dkCrtNote, TLayoutKind::Invoice, TListKind::Invoices, TPrintScript::Invoice, "CRTNOTE"},
    {dkCrtInvoice, TLayoutKind::Invoice, TListKind::Invoices, TPrintScript::Invoice, "CRTINVOICE"},
    {dkProFormaInvoice, TLayoutKind::Invoice, TListKind::Invoices, TPrintScript::Invoice, "PROFORMA"},
    {dkReceipt, TLayoutKind::Invoice, TListKind::Invoices, TPrintScript::Invoice, "RECEIPT"},
    {dkInternalInvoice, TLayoutKind::Invoice, TListKind::Invoices, TPrintScript::Invoice, "INTERNAL"},
    {dkMarginInvoice, TLayoutKind::Invoice, TListKind::Invoices, TPrintScript::Invoice, "MARGIN"},
    {dkDailyReport, TLayoutKind::Invoice, TListKind::Invoices, TPrintScript::Invoice, "DAILYREPORT"},
    // The payment documents print on their fixed forms, without copy headers.
    {dkCashInSlip, std::nullopt, TListKind::Slips, TPrintScript::None, nullptr},
    {dkCashOutSlip, std::nullopt, TListKind::Slips, TPrintScript::None, nullptr},
    {dkRemittanceForm, std::nullopt, TListKind::Slips, TPrintScript::None, nullptr},
    {dkPaymentReminder, TLayoutKind::Reminder, TListKind::Reminders, TPrintScript::None, nullptr},
    {dkPaymentDemand, TLayoutKind::Demand, TListKind::Reminders, TPrintScript::None, nullptr},
    {dkInterestNote, TLayoutKind::InterestNote, TListKind::InterestNotes, TPrintScript::None, nullptr},
    {dkAccountingNote, TLayoutKind::AccountingNote, TListKind::AccountingNotes, TPrintScript::AccountingNote,
     "ACCOUNTINGNOTE"},
    {dkGoodsDispatchedNote, TLayoutKind::GoodsDispatchedNote, TListKind::InventoryDocuments,
     TPrintScript::GoodsDispatchedNote, "GOODSDISPATCHEDNOTE"},
    {dkGoodsDispatchedNoteCorrection, TLayoutKind::GoodsDispatchedNote, TListKind::InventoryDocuments,
     TPrintScript::GoodsDispatchedNote, "GOODSDISPATCHEDNOTE"},
    {dkGoodsReceivedNote, TLayoutKind::GoodsReceivedNote, TListKind::InventoryDocuments,
     TPrintScript::GoodsReceivedNote, "GOODSRECEIVEDNOTE"},
    {dkGoodsReceivedNoteCorrection, TLayoutKind::GoodsReceivedNote, TListKind::InventoryDocuments,
     TPrintScript::GoodsReceivedNote, "GOODSRECEIVEDNOTE"},
    // The fiscal device prints the receipt; orders have no window, list nor printout.
    {dkFiscalReceipt, std::nullopt, TListKind::FiscalReceipts, TPrintScript::None, nullptr},
    {dkOrder, std::nullopt, std::nullopt, TPrintScript::None, nullptr},
};
static_assert(std::size(kKindTables) == kDocumentKinds.size(), "every document kind has its row of tables");

constexpr TLayoutKind kLayoutKinds[] = {TLayoutKind::Invoice,          TLayoutKind::Reminder,
                                        TLayoutKind::Demand,           TLayoutKind::InterestNote,
                                        TLayoutKind::AccountingNote,   TLayoutKind::GoodsDispatchedNote,
                                        TLayoutKind::GoodsReceivedNote};
constexpr TListKind kListKinds[] = {TListKind::Invoices,           TListKind::Slips,          TListKind::FiscalReceipts,
                                    TListKind::InventoryDocuments, TListKind::Products,       TListKind::Reminders,
                                    TListKind::InterestNotes,      TListKind::AccountingNotes};

const TKindTables& TablesOf(TDocumentKind kind) { return kKindTables[DocumentKindIndex(kind)]; }

std::string SectionOf(TPrintScript script, TDocumentKind kind) {
  switch (script) {
  case TPrintScript::None: return {};
  case TPrintScript::Invoice: return TInvoiceScript().GetLangSection(kind);
  case TPrintScript::AccountingNote: return TAccountingNoteScript().GetLangSection(kind);
  case TPrintScript::GoodsDispatchedNote: return TGoodsDispatchedNoteScript().GetLangSection(kind);
  case TPrintScript::GoodsReceivedNote: return TGoodsReceivedNoteScript().GetLangSection(kind);
  }
  return {};
}

TEST(DocumentKindTables, EveryKindOfTheKindsTableHasItsRowInItsOrder) {
  for (std::size_t i = 0; i < kDocumentKinds.size(); ++i) EXPECT_EQ(kKindTables[i].Kind, kDocumentKinds[i]) << i;
}

// The kinds' tables of the core agree with the rows: an invoice kind is listed among the invoices,
// a payment document among the slips, a goods note among the inventory documents.
TEST(DocumentKindTables, TheRowsFollowTheKindsTable) {
  for (const TDocumentKind kind : kDocumentKinds) {
    const TKindTables& row = TablesOf(kind);
    if (IsInvoiceKind(kind)) {
      EXPECT_EQ(row.List, TListKind::Invoices) << ToNumber(kind);
    }
    if (IsPaymentDocumentKind(kind)) {
      EXPECT_EQ(row.List, TListKind::Slips) << ToNumber(kind);
    }
    if (IsInventoryDocumentKind(kind)) {
      EXPECT_EQ(row.List, TListKind::InventoryDocuments) << ToNumber(kind);
    }
    if (IsVindicationDocumentKind(kind)) {
      EXPECT_TRUE(row.Layout.has_value()) << ToNumber(kind);
    }
  }
}

// Every list of a kind has its window's name, each list its own; every list of documents shows a
// kind; the customers' list reloads, after it issued a document, the list that shows its kind.
TEST(DocumentKindTables, EveryKindsListHasItsWindowName) {
  std::set<std::string> names;
  for (const TListKind list : kListKinds) {
    const std::string name = tvx::kit::ListWindowName(list);
    EXPECT_FALSE(name.empty()) << static_cast<int>(list);
    EXPECT_TRUE(names.insert(name).second) << name << " names two lists";
  }
  std::set<TListKind> shown;
  for (const TKindTables& row : kKindTables)
    if (row.List) shown.insert(*row.List);
  for (const TListKind list : kListKinds)
    if (list != TListKind::Products) {
      EXPECT_TRUE(shown.count(list)) << static_cast<int>(list) << " lists no kind";
    }
  for (const tvx::customers::TNewDocumentAction& action : tvx::customers::NewDocumentActions()) {
    ASSERT_TRUE(IsDocumentKind(action.Kind)) << action.Name;
    EXPECT_EQ(TablesOf(action.Kind).List, tvx::customers::DocumentListKind(action.Family)) << action.Name;
  }
}

// Every kind printed with copy headers reads them from the section its script names, which has
// them in the built-in print languages (the other languages have every key of the Polish one).
TEST(DocumentKindTables, EveryPrintedKindsSectionHasTheCopyHeaders) {
  const std::uint32_t previous = GTL_GetActiveShell();
  const std::uint32_t shell = GTL_CreateNewShell();
  ASSERT_TRUE(GTL_ActivateShell(shell));
  ASSERT_TRUE(GTL_LoadShellRes(tvx::print::testing::kPolishPrintLanguage));
  GTL_ActivateShell(previous);
  for (const TKindTables& row : kKindTables) {
    SCOPED_TRACE(ToNumber(row.Kind));
    if (row.Script == TPrintScript::None) continue;
    EXPECT_EQ(SectionOf(row.Script, row.Kind), row.Section);
    for (const char* header : {"Original", "Copy", "OriginalCopy"})
      EXPECT_FALSE(GTL_LngStr_2(shell, row.Section, header).empty()) << row.Section << " " << header;
  }
  EXPECT_TRUE(GTL_LngStr_2(shell, "NOSUCHSECTION", "Original").empty()) << "a section without them is told";
  GTL_FreeShell(shell);
}

// Every layout of a kind is designed on the documents page and the program's modules add its
// sample to the designer; every layout the page designs is some kind's.
class DocumentKindLayouts : public tvx::app::testing::ProgramRoadFixture {};

TEST_F(DocumentKindLayouts, EveryKindsLayoutHasItsSampleInTheDesigner) {
  std::set<TLayoutKind> used;
  for (const TKindTables& row : kKindTables) {
    if (!row.Layout) continue;
    used.insert(*row.Layout);
    EXPECT_TRUE(tvx::kit::LayoutSample(*row.Layout)) << ToNumber(row.Kind);
  }
  for (const TLayoutKind layout : kLayoutKinds)
    EXPECT_TRUE(used.count(layout)) << static_cast<int>(layout) << " is the layout of no kind";
}

} // namespace
