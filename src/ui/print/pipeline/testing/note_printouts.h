// Tests: the markup of the notes' printouts as their scripts make it (their originals): a reminder's,
// a demand's or an interest note's over a layout, an accounting note's with its records over the
// settings' layout.
#pragma once

#include "core/base/document_template.h"
#include "core/base/settings.h"
#include "core/data/accounting_note.h"
#include "core/notemarkup/accounting_note_script.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace tvx::print::testing {

// The markup of a reminder, a demand (TReminderScript) or an interest note (TInterestNoteScript).
template <class TScript, class TNote>
std::vector<std::string> VindicationMarkup(const TNote& note, const TDocumentTemplate& layout) {
  TScript script;
  script.Document = &note;
  script.SetTemplate(&layout);
  std::vector<std::string> lines;
  EXPECT_TRUE(script.Make(lines));
  return lines;
}

// One record of an accounting note: its title, debit and credit in cents.
struct TNoteRecord {
  const char* Title;
  int64_t DebitCents;
  int64_t CreditCents;
};

// The accounting note's markup once the records are added to it.
inline std::vector<std::string> AccountingNoteMarkup(Qmdataspace::TAccountingNote& note,
                                                     std::initializer_list<TNoteRecord> records) {
  for (const TNoteRecord& r : records) {
    auto& record = *dynamic_cast<Qmdataspace::TAccountingNoteRecord*>(note.Records()->AddNew());
    record.Title.SetValue(r.Title);
    record.Debit.SetValue(Currency::FromCents(r.DebitCents));
    record.Credit.SetValue(Currency::FromCents(r.CreditCents));
  }
  TAccountingNoteScript script;
  script.FDocument = &note;
  script.FCopiesMode = TAccountingNoteScript::cmOriginal;
  script.SetTemplate(&Settings().AccountingNoteTemplate());
  std::vector<std::string> lines;
  EXPECT_TRUE(script.Make(lines));
  return lines;
}

} // namespace tvx::print::testing
