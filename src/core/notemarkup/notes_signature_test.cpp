// The issuer's signature under a reminder and under an accounting note: the same words of the
// print language under both, in Polish and in English, also where the language has words of its own.
#include "core/base/languages.h"
#include "core/base/settings.h"
#include "core/base/text_lookup.h"
#include "core/data/accounting_note.h"
#include "core/data/document_kinds.h"
#include "core/data/reminder.h"
#include "core/markup/testing/invoice_printing.h"
#include "core/markup/testing/other_documents.h"
#include "core/notemarkup/accounting_note_script.h"
#include "core/notemarkup/reminder_sample.h"
#include "core/notemarkup/reminder_script.h"
#include "core/translation/translation.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

using namespace Qmdataspace;
using tvx::print::testing::JoinedMarkup;

namespace {

// The caption under the signature line.
std::string SignatureCaption(const std::string& markup) {
  // The pattern is anchored on a text that closes its cell, row and table together, so texts
  // elsewhere in the markup do not match. Its one group takes the words up to the next tag. Being
  // static, the expression is built once for all calls.
  static const std::regex caption(
      R"(<text textalign="center" width="[0-9.]+mm" align="[a-z]+">([^<]*)</text></tcell></trow></table>)");
  std::smatch found;
  // An empty result means either that no such text was found or that the text is empty, so callers
  // that compare two captions must also check that one is not empty.
  return std::regex_search(markup, found, caption) ? found[1].str() : std::string();
}

class NotesSignature : public tvx::print::testing::TPrintingTest {
protected:
  std::string ReminderCaption(int32_t language) {
    TReminder reminder;
    tvx::notes::FillReminderSample(reminder, dkPaymentReminder, Settings().ReminderTemplate());
    // The language is set after the sample is filled, so the parameter decides whatever the sample
    // holds.
    reminder.Data()->Language.SetValue(static_cast<uint32_t>(language));
    TReminderScript script;
    script.Document = &reminder;
    script.SetTemplate(&Settings().ReminderTemplate());
    TMarkupLines lines;
    // EXPECT and not ASSERT, since a fatal assertion returns without a value and cannot stand in a
    // function that returns a string.
    EXPECT_TRUE(script.Make(lines));
    return SignatureCaption(JoinedMarkup(lines));
  }
  std::string AccountingNoteCaption(int32_t language) {
    TAccountingNote note;
    tvx::print::testing::FillHeader(note, "NK/4/2026");
    note.Data()->Language.SetValue(static_cast<uint32_t>(language));
    TAccountingNoteScript script;
    script.FDocument = &note;
    script.SetTemplate(&Settings().AccountingNoteTemplate());
    TMarkupLines lines;
    EXPECT_TRUE(script.Make(lines));
    return SignatureCaption(JoinedMarkup(lines));
  }
  // The signature's text of the print language.
  static std::string LanguageText(int32_t language) {
    // The guard is made before the language is switched and lives until the return, so the text is
    // looked up while the print language is still active.
    const TActiveShellGuard back;
    EXPECT_TRUE(ActivateDocLang(language));
    return GTL_LngStrW("ACCOUNTINGNOTE", "DrawerSignature");
  }
  // Gives the signature of the print language the words given, in the section the language
  // holds them in.
  static void SetLanguageText(int32_t language, const std::string& words) {
    const TActiveShellGuard back;
    ASSERT_TRUE(ActivateDocLang(language));
    const int32_t section = GTL_GetSectionIndex("NOTES");
    // A negative index has to stop here, because the cast to unsigned below would turn it into a
    // huge section number.
    ASSERT_GE(section, 0);
    ASSERT_GE(GTL_AddValue(static_cast<uint32_t>(section), "DrawerSignature", words), 0);
  }
};

TEST_F(NotesSignature, AReminderAndAnAccountingNoteSignWithTheWordsOfTheirPrintLanguage) {
  for (const int32_t language : {0, 1}) {
    SCOPED_TRACE("print language " + std::to_string(language));
    const std::string reminder = ReminderCaption(language);
    // Without this check two missing captions would compare equal and the test would pass on
    // nothing.
    EXPECT_FALSE(reminder.empty());
    EXPECT_EQ(reminder, AccountingNoteCaption(language));
    EXPECT_EQ(reminder, LanguageText(language));
  }
  // The loop compares with texts looked up at run time; this fixed wording also pins what language
  // 0 says.
  EXPECT_EQ(ReminderCaption(0), "wystawca (podpis)");
}

TEST_F(NotesSignature, WordsAPrintLanguageGivesTheSignatureStandUnderBothNotes) {
  // The words are read before they are replaced, so the last line of the test can put them back.
  const std::string kept = LanguageText(1);
  SetLanguageText(1, "issuer (signature)");
  EXPECT_EQ(ReminderCaption(1), "issuer (signature)");
  EXPECT_EQ(AccountingNoteCaption(1), "issuer (signature)");
  // The new words were given to language 1, and language 0 must not pick them up.
  EXPECT_EQ(ReminderCaption(0), "wystawca (podpis)") << "the Polish print language keeps its own";
  // Failed EXPECTs above do not leave the test, so the old words are restored after them too.
  SetLanguageText(1, kept);
}

} // namespace
