// The accounting notes' rules: grid amounts, sums, payments, checks, number clash and the list's
// columns and rows.
#include "features/accounting/rules/accounting_note_rules.h"

#include "core/base/batch_failures.h"
#include "core/base/file_names.h"
#include "core/base/locale_conv.h"
#include "core/base/prompter.h"
#include "core/base/settings.h"
#include "core/base/tax_ids.h"
#include "core/base/text_lookup.h"
#include "core/basics/ascii_text.h"
#include "core/data/accounting_note.h"
#include "core/data/amount_texts.h"
#include "core/data/basic_document.h"
#include "core/data/cached_tables.h"
#include "core/data/currency.h"
#include "core/data/customer.h"
#include "core/data/document_kinds.h"
#include "core/data/not_deleted_items.h"
#include "core/data/payments.h"
#include "core/markup/printed_copies.h"
#include "core/network/database_client.h"
#include "core/network/request.h"
#include "core/notemarkup/note_markup.h"
#include "core/objects/request_actions.h"
#include "features/documents/rules/fully_paid.h"

#include <numeric>
#include <optional>

using namespace Qmdataspace;

namespace tvx::accounting {

namespace {

// A note without data gives currency 0, so callers need no null check of their own.
uint32_t NoteCurrency(const TAccountingNote& note) { return note.Data() ? note.Data()->BaseCurrency.Value() : 0; }

// The amount with 2 decimals in the user's format, a blank and the currency's shown mark
// (ShownCurrencyMark); no suffix for a currency the table lacks.
std::string AmountWithCurrency(Currency amount, uint32_t currencyId) {
  std::string text = CurrToStrLng(amount, 2, /*useUserLocale=*/true, /*plusSign=*/false);
  // The mark is tested before the blank is added, so an unknown currency leaves no trailing blank.
  if (const std::string mark = ShownCurrencyMark(currencyId); !mark.empty()) text += " " + mark;
  return text;
}

// One constant for every payments window of this kind; it refers to `AmountWithCurrency`, which
// therefore has to be declared above it.
const tvx::docshared::TNotePaymentsRules kNotePaymentsRules{
    kPaymentsSection, tvx::docshared::TFullPaymentRule::SameSignAsBalance, tvx::docshared::TStoreBoxRule::AskWhenStored,
    tvx::docshared::TFullPaymentDate::Now, &AmountWithCurrency};

} // namespace

// --- the item grid

Currency RecordAmount(std::optional<Currency> typed) {
  // Rounded on the amount's units, never on a double, so that no grosz of a large amount is lost.
  const std::int64_t units = typed.value_or(Currency()).Raw();
  // An amount has 10 000 units to the whole, so 100 units make a cent. The division cuts towards
  // zero and the remainder keeps the sign, hence the two tests: 50 units (0.005) give 0 and then 1
  // cent, -50 units give -1, and 40 units are dropped.
  std::int64_t cents = units / 100;
  if (units % 100 >= 50) ++cents;
  if (units % 100 <= -50) --cents;
  return Currency::FromCents(cents);
}

std::string RecordAmountText(Currency amount) {
  return CurrToStrLng(amount, 2, /*useUserLocale=*/true, /*plusSign=*/false);
}

// The sums are taken anew at each call, so the line follows an edited or deleted item without
// being told of it. A note without a list shows two zero amounts.
std::string AmountsLine(const TAccountingNote& note) {
  const TAccountingNoteRecordsList* records = note.Records();
  const uint32_t currency = NoteCurrency(note);
  const std::optional<Currency> debited = records ? records->HeldDebited() : Currency();
  const std::optional<Currency> credited = records ? records->HeldCredited() : Currency();
  // An empty optional means that the sum does not fit into an amount. The line then names the
  // largest amount, because a figure shown here would be wrong.
  if (!debited || !credited) return GTL_LngStr(kRecordsSection, "LAmountsNotHeld", LargestAmountText());
  return GTL_LngStr(kRecordsSection, "LAmounts",
                    GTL_StrArgsA(FormatShownAmount(*debited, currency, /*useSign=*/true, 2),
                                 FormatShownAmount(*credited, currency, /*useSign=*/true, 2)),
                    2);
}

bool MayDeleteRecord(uint32_t itemCount, tvx::IPrompter& prompter) {
  if (itemCount > 1) return true;
  prompter.Error(kRecordsSection, "ErrorOneItem");
  return false;
}

bool IsEmptyRecord(const TAccountingNoteRecord& record) {
  return record.Title.IsBlank() && record.Debit.Value() == Currency() && record.Credit.Value() == Currency();
}

// --- the payments window

TNotePayments::TNotePayments(TAccountingNote& note, tvx::IPrompter& prompter)
    : tvx::docshared::TNotePayments<TAccountingNote>(note, kNotePaymentsRules, prompter) {}

// --- the note's checks

namespace {

// Whether the debits, the credits and their difference can be held, `typed` in place of
// `replaced` unless null.
bool SumsFitReplacing(const TAccountingNoteRecordsList& records, const TAccountingNoteRecord* replaced,
                      const TAccountingNoteRecord* typed) {
  // Picks the record by address, not by content, so another line with equal values keeps its own
  // amounts. `typed` is read only when `replaced` is set, which is why both may be null together.
  const auto of = [replaced, typed](const TAccountingNoteRecord& r) -> const TAccountingNoteRecord& {
    return replaced && &r == replaced ? *typed : r;
  };
  // The list's own records are walked and the lambda supplies just the amounts, so replacing a
  // line changes neither the number of lines nor their order.
  const std::optional<Currency> debited =
      CheckedSumOfNotDeleted(records, [&of](const TAccountingNoteRecord& r) { return of(r).Debit.Value(); });
  const std::optional<Currency> credited =
      CheckedSumOfNotDeleted(records, [&of](const TAccountingNoteRecord& r) { return of(r).Credit.Value(); });
  // Both sums can fit while the balance does not: the largest amount minus its negative is twice
  // the largest. A difference of 0 passes, since what counts is that there is a value.
  return debited && credited && CheckedDifference(*debited, *credited);
}

} // namespace

// A note without a list has nothing to add up and passes.
bool NoteSumsFit(const TAccountingNote& note) {
  const TAccountingNoteRecordsList* records = note.Records();
  return !records || SumsFitReplacing(*records, nullptr, nullptr);
}

// The list is found through the parent of `record`, while `typed` is just read, so a window can
// ask before it stores the line.
bool NoteSumsFitWith(const TAccountingNoteRecord& record, const TAccountingNoteRecord& typed) {
  const auto* records = dynamic_cast<const TAccountingNoteRecordsList*>(record.Parent());
  return !records || SumsFitReplacing(*records, &record, &typed);
}

// Stops at the first refusal, so at most one error is shown; a save can still put up to four
// questions, one after the other.
bool CheckNote(const TAccountingNote& note, const TNoteCheck& check, tvx::IPrompter& prompter) {
  if (!NoteSumsFit(note)) {
    prompter.Error(kNoteSection, "ErrorSumsTooLarge");
    return false;
  }
  // Stands before anything looks at `check.Output`, so a preview passes silently even with that
  // flag set.
  if (!check.Saving) return true;
  const uint32_t missing = note.MissingParts();
  if (missing & mpSerialNo) {
    prompter.Error(kNoteSection, "ErrorNoSerialNo");
    return false;
  }
  // Returns whether the check may go on: during output the error ends it, on a save the user's
  // answer decides. The callers below test the mask bit first, so nothing is shown for a part that
  // is there.
  const auto condition = [&](const char* prompt, const char* warn) {
    if (check.Output) {
      prompter.Error(kNoteSection, warn);
      return false;
    }
    return prompter.Ask(kNoteSection, prompt);
  };
  if ((missing & mpRecipient) && !condition("RecipientBlanksPrompt", "RecipientBlanksWarn")) return false;
  if ((missing & mpIssuer) && !condition("IssuerBlanksPrompt", "IssuerBlanksWarn")) return false;
  if ((missing & mpLines) && !condition("RecordsBlanksPrompt", "RecordsBlanksWarn")) return false;
  const TCustomer* recipient = note.Purchaser();
  // A missing recipient and a number of blanks both end up as an empty text, which skips the tax
  // id question. Trimming first also keeps surrounding blanks from making a number invalid.
  const std::string nip(recipient ? TrimAsciiBlanks(recipient->Nip.Value()) : std::string_view());
  if (!nip.empty() && !IsValidTaxId(nip) && !prompter.Ask(kNoteSection, "InvalidNIPPrompt")) return false;
  return true;
}

// Only gives the answer and stores nothing; replacing the other note is left to the caller.
TClashAnswer ResolveNumberClash(tvx::rules::TNumberClash clash, const std::string& number, bool output,
                                tvx::IPrompter& prompter) {
  switch (clash) {
  case tvx::rules::TNumberClash::None: return TClashAnswer::Store;
  case tvx::rules::TNumberClash::SameKind:
    // Another note is never replaced on the way to an output.
    if (output) {
      prompter.Error(kNoteSection, "ReplaceRefusedWarn", {number});
      return TClashAnswer::Refuse;
    }
    return prompter.Ask(kNoteSection, "ReplacePrompt", {number}, /*defaultNo=*/true) ? TClashAnswer::Replace
                                                                                     : TClashAnswer::Refuse;
  case tvx::rules::TNumberClash::OtherKind:
    prompter.Warning(kNoteSection, "NumberOfOtherKindWarn", {number});
    return TClashAnswer::Store;
  }
  // Reached only by a value outside the three cases, as each of them returns; such a value stores
  // nothing.
  return TClashAnswer::Refuse;
}

// --- output

std::vector<std::string> NoteMarkup(const TAccountingNote& note, const tvx::print::TNoteCopiesChoice& copies) {
  // The template is read from the settings at each call, so a changed setting applies to the next
  // markup.
  TMarkupLines lines;
  tvx::notes::MakeAccountingNoteMarkup(note, copies, Settings().AccountingNoteTemplate(), lines);
  return lines;
}

// The markup is made once and not repeated for each set. In mode 2 with 2 dialog copies it holds
// one page and `sets` is 2; in mode 3 with 2 copies it holds four pages and `sets` is 1.
std::vector<std::string> PrintedNoteMarkup(const TAccountingNote& note, int32_t headers, unsigned printerCopies,
                                           unsigned& sets) {
  const tvx::print::TPrintedNoteCopies printed = tvx::print::PrintedNoteCopies(headers, printerCopies);
  sets = printed.Sets;
  return NoteMarkup(note, printed.Copies);
}

TNotesOutputResult OutputNotes(
    const std::vector<const TAccountingNote*>& notes, int32_t headers, unsigned printerCopies,
    const std::function<void(const std::vector<std::string>& markup, const tvx::print::TDocumentPrintJob& job)>& output,
    tvx::IPrompter& prompter) {
  TNotesOutputResult result;
  std::vector<std::string> incomplete; // named in the warning after the run
  for (const TAccountingNote* note : notes) {
    // A null note or one without data counts neither as output nor as incomplete, so the two
    // counts can add up to less than the notes passed.
    if (!note || !note->Data()) continue;
    if (note->MissingParts() != 0) {
      ++result.Incomplete;
      incomplete.push_back(note->Data()->SerialNo.Value());
      continue;
    }
    const std::string& number = note->Data()->SerialNo.Value();
    unsigned sets = 1;
    std::vector<std::string> markup = PrintedNoteMarkup(*note, headers, printerCopies, sets);
    // The count goes up after the call returns. An exception from `output` leaves the loop at
    // once, and the warning about skipped notes is then not shown.
    output(markup, {NoteFileName(number), dkAccountingNote, number, sets});
    ++result.Output;
  }
  if (result.Incomplete > 0)
    prompter.Warning(kListSection, "CantPrintIncomplete", {tvx::JoinedOutputNames(incomplete)});
  return result;
}

// --- the list

std::vector<std::pair<std::string, std::string>> FullyPaidItems(const std::vector<uint32_t>& ids) {
  return Network::FullyPaidItems(tvx::docshared::DocumentsOfKind(dkAccountingNote, ids));
}

bool MakeNotesFullyPaid(const std::vector<uint32_t>& ids, tvx::IPrompter& prompter) {
  return tvx::docshared::MakeFullyPaid(dkAccountingNote, ids, kListSection, prompter);
}

// Has to agree with the number of widths below: 3 + 2 + 1 are 6, and with payment terms 3 + 2 + 2
// + 3 + 1 are 11.
uint32_t ListColumnCount(bool showPaymentTerms) { return showPaymentTerms ? 11 : 6; }

// The numbers are shares, put together in the order in which the columns are shown. They add up to
// 1.15 without the payment columns and to 1.9 with them, so a share of 0.15 becomes about 0.13 or
// 0.079.
std::vector<double> ListColumnWidths(bool showPaymentTerms) {
  std::vector<double> widths{0.15, 0.15, 0.45};
  if (showPaymentTerms) widths.insert(widths.end(), {0.15, 0.15});
  widths.insert(widths.end(), {0.15, 0.15});
  if (showPaymentTerms) widths.insert(widths.end(), {0.15, 0.15, 0.15});
  widths.push_back(0.1);
  const double sum = std::accumulate(widths.begin(), widths.end(), 0.0);
  for (double& width : widths) width /= sum;
  return widths;
}

// A negative remainder, as on an overpaid note, is not overdue either. The empty date is sorted
// out first, since the sum below would otherwise lie far in the past.
bool IsOverdue(bool storesPayments, Currency remaining, TDateTime maturity, int32_t overdueDays, TDateTime today) {
  if (!storesPayments || remaining <= Currency() || maturity == EmptyDate) return false;
  // With a maturity of 10 June and 10 days the row is overdue from 20 June on, that day included.
  return maturity + overdueDays <= today;
}

std::string NoteFileName(const std::string& number) { return GetSafeFileName(number); }

} // namespace tvx::accounting
