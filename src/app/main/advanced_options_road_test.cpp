// Road tests: what a stored document's advanced options window takes is stored by the document's
// "Zapisz". A stored invoice and a stored accounting note opened in their windows again (from the
// store, as another window shows a stored document, and from their lists by a double click),
// "Zaawansowane…" clicked, a value typed or chosen in it after a click, OK, then Zapisz: the
// document read back from the store, and its window opened on it again, show the new value. A field
// the window hides with a refused text (the rate with its recalculation unticked, the due date with
// a term in days) is asked no more: the save stores.
#include "app/fixture/startup_fixture.h"
#include "core/base/locale_conv.h"
#include "core/data/accounting_note.h"
#include "core/data/basic_invoice.h"
#include "core/data/cached_tables.h"
#include "core/data/currency.h"
#include "core/data/document_kinds.h"
#include "core/markup/testing/invoice_printing.h"
#include "core/objects/object_requests.h"
#include "core/objects/program_services.h"
#include "core/objects/store_changes.h"
#include "features/accounting/windows/accounting_note_dialogs.h"
#include "features/accounting/windows/accounting_note_wnd.h"
#include "features/currencies/rules/exchange_rate_text.h"
#include "features/currencies/windows/currency_frames.h"
#include "features/documents/rules/document_service.h"
#include "features/documents/windows/payment_frames.h"
#include "features/invoices/windows/frames/advanced_invoice_wnd.h"
#include "features/invoices/windows/kinds/regular_invoice_wnd.h"
#include "ui/kit/date_frames.h"
#include "ui/kit/language_frames.h"
#include "ui/kit/testing/desktop_user.h"
#include "ui/kit/window_catalog.h"
#include "ui/lists/base/object_list_base_wnd.h"
#include "ui/lists/base/result_frame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

using namespace tvx::kit;
using namespace tvx::kit::testing;

namespace {

// Where the user opens the stored document from.
enum class TOpenedFrom { Store, List };

class AdvancedOptionsRoad : public tvx::app::testing::ProgramRoadFixture {
protected:
  // The lists show the month of the documents' dates.
  void BeforeStart() override { Fakes.Clock->Set(QDateTime(QDate(2026, 12, 24), QTime(10, 0))); }
  // A VAT invoice of the number stored as a company's earlier work; its id.
  static uint32_t StoredInvoice(const std::string& number, bool inEuro) {
    Qmdataspace::TRegularInvoice invoice;
    tvx::print::testing::FillStoredSample(invoice);
    invoice.Data()->SerialNo.SetValue(number);
    invoice.InvoiceData()->VatDate.SetValue(EncodeDate(2026, 12, 15));
    if (inEuro) InEuro(*invoice.Data());
    tvx::docshared::DocumentService().Insert(invoice);
    return invoice.Id();
  }
  // An accounting note stored as a company's earlier work; its id.
  static uint32_t StoredNote(const std::string& number, bool inEuro) {
    Qmdataspace::TAccountingNote note;
    Qmdataspace::TBasicDocumentData& data = *note.Data();
    data.DocumentType.SetValue(ToNumber(Qmdataspace::dkAccountingNote));
    data.SerialNo.SetValue(number);
    if (inEuro) InEuro(data);
    data.DateOfIssue.SetValue(EncodeDate(2026, 12, 15));
    data.Language.SetValue(0);
    note.Purchaser()->Name.SetValue("Hurtownia Zielińscy");
    note.Purchaser()->Address.SetValue("ul. Piotrkowska 100\r\n90-004 Łódź");
    note.Purchaser()->Nip.SetValue("725-000-00-02");
    tvx::docshared::DocumentService().Insert(note);
    return note.Id();
  }
  // The stored document of the id opened in the window of its kind, the script run in it; the
  // window closed by its Cancel when the script left it open. From the store, as another window
  // shows a stored document, or from its list (the main window's command), its row found by its
  // number and double-clicked.
  template <class TDocument, class TWindow>
  void InStored(TOpenedFrom from, uint32_t id, const std::function<void(TWindow&)>& script) {
    bool shown = false;
    // Expected as it comes: the list's window first, the document's from the list.
    const auto expectWindow = [&] {
      Driver.ExpectModal<TWindow>([&](TWindow& w) {
        shown = true;
        ASSERT_TRUE(ActivateAndWait(&w));
        script(w);
        if (w.isVisible()) TGuiDriver::Click(w.BCancel);
      });
    };
    const std::unique_ptr<TDocument> document = Loaded<TDocument>(id);
    if (from == TOpenedFrom::Store) {
      expectWindow();
      tvx::ProgramServices().ShowDocumentWindow(*document, Main.get());
    } else {
      const QString number = QString::fromStdString(document->Data()->SerialNo.Value());
      bool listed = false;
      Driver.ExpectModal<TObjectListBaseWnd>([&](TObjectListBaseWnd& list) {
        listed = true;
        QAbstractItemView* rows = list.SelectResultFrame->List;
        const QModelIndex at = RowShowing(*rows->model(), number);
        ASSERT_TRUE(at.isValid()) << number.toStdString() << " is listed";
        rows->scrollTo(at);
        expectWindow();
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, Qt::NoModifier, rows->visualRect(at).center());
        QTest::mouseDClick(rows->viewport(), Qt::LeftButton, Qt::NoModifier, rows->visualRect(at).center());
        TGuiDriver::ProcessEvents();
        if (list.isVisible()) TGuiDriver::CloseByTitleBar(&list);
      });
      Main->Action(std::is_same_v<TDocument, Qmdataspace::TAccountingNote> ? "AAccountingNotesList" : "AInvoiceList")
          ->trigger();
      EXPECT_TRUE(listed);
    }
    EXPECT_TRUE(shown);
  }
  // The cell of the model showing the text; invalid when none does.
  static QModelIndex RowShowing(const QAbstractItemModel& model, const QString& text) {
    for (int row = 0; row < model.rowCount(); ++row)
      for (int column = 0; column < model.columnCount(); ++column)
        if (model.index(row, column).data().toString() == text) return model.index(row, column);
    return {};
  }
  template <class TDocument>
  static std::unique_ptr<TDocument> Loaded(uint32_t id) {
    auto document = std::make_unique<TDocument>();
    document->SetId(id);
    LoadObject(*document);
    return document;
  }
  // The language list of the frame opened by a click, the next language picked by the keys.
  static void PickNextLanguage(TDesktopUser& user, TDocLanguageFrame* frame) {
    user.Click(frame->CBLanguage).Press(Qt::Key_Down).Press(Qt::Key_Return);
  }
  // The recalculation of a document in euro into the zloty ticked, its rate typed after a click.
  static void RecalculateAtATypedRate(TDesktopUser& user, TCurrencySelectionFrame* frame) {
    user.Click(frame->CBRecalc)
        .Look([frame] { ASSERT_TRUE(frame->EExchangeRate->isVisible()) << "the rate field shows"; })
        .Click(frame->EExchangeRate)
        .TypeIntoFocus(QStringLiteral("4,2150"))
        .Press(Qt::Key_Tab);
  }
  // The recalculation and its rate, as the document holds them and as the frame shows them.
  static std::string Recalculation(const Qmdataspace::TBasicDocument& document) {
    const Qmdataspace::TBasicDocumentData& data = *document.Data();
    return std::string(data.RecalcBetweenCurrencies.Value() ? "recalculated" : "not recalculated") + " at " +
           tvx::currencies::ExchangeRateToStr(data.ExchangeRate.Value());
  }
  static std::string Recalculation(const TCurrencySelectionFrame& frame) {
    return std::string(frame.CBRecalc->isChecked() ? "recalculated" : "not recalculated") + " at " +
           frame.EExchangeRate->text().toStdString();
  }
  // A document in euro, to be recalculated (when the user ticks it) into the zloty.
  static void InEuro(Qmdataspace::TBasicDocumentData& data) {
    const uint32_t euro = Qmdataspace::CurrencyIdByIsoCode("EUR");
    ASSERT_NE(euro, 0u);
    data.BaseCurrency.SetValue(euro);
    data.RecalcCurrency.SetValue(Qmdataspace::kHomeCurrencyId);
  }
  // What a user changes in a document's advanced window, typed or chosen after a click.
  template <class TDocument, class TAdvanced>
  struct TAdvancedCase {
    const char* What;
    bool InEuro; // the stored document is in euro; the rate typed has no date, which the save asks about
    std::function<void(TDesktopUser&, TAdvanced&)> Change;
    // The value as the stored document holds it, and as its advanced window shows it.
    std::function<std::string(const TDocument&)> Stored;
    std::function<std::string(const TAdvanced&)> Shown;
  };
  // Each case on a document stored anew (of the number prefix and the case's name, by `store`),
  // opened from the store and from its list: "Zaawansowane…", the change, OK and Zapisz, the
  // save's questions (`questions`) answered yes; the store then holds the value the window showed,
  // and the advanced window of the document opened again shows it.
  template <class TDocument, class TWindow, class TAdvanced>
  void ExpectAdvancedChangesStored(const char* advancedName, const std::string& prefix,
                                   uint32_t (*store)(const std::string& number, bool inEuro),
                                   const std::vector<const char*>& questions,
                                   const std::vector<TAdvancedCase<TDocument, TAdvanced>>& cases) {
    auto* advanced = CatalogWindowAs<TAdvanced>(advancedName);
    ASSERT_NE(advanced, nullptr);
    for (const TOpenedFrom from : {TOpenedFrom::Store, TOpenedFrom::List})
      for (const TAdvancedCase<TDocument, TAdvanced>& c : cases) {
        SCOPED_TRACE(std::string(c.What) +
                     (from == TOpenedFrom::List ? ", opened from the list" : ", opened from the store"));
        const uint32_t id = store(prefix + (from == TOpenedFrom::List ? "/L/" : "/S/") + c.What, c.InEuro);
        const std::string before = c.Stored(*Loaded<TDocument>(id));
        std::string shown;
        InStored<TDocument, TWindow>(from, id, [&](TWindow& w) {
          for (const char* question : questions) Fakes.Boxes->Expect(IDYES, question);
          if (c.InEuro) Fakes.Boxes->Expect(IDYES, "Kurs nie ma daty");
          TDesktopUser user;
          user.Click(w.BAdvanced).Look([&] { ASSERT_TRUE(advanced->isVisible()) << "the advanced window is open"; });
          c.Change(user, *advanced);
          user.Look([&] { shown = c.Shown(*advanced); }).Click(advanced->BOK).Click(w.BSave);
          EXPECT_EQ(user.Play(), std::vector<std::string>{}) << "no window waits for an answer";
          EXPECT_FALSE(w.isVisible()) << "saved and closed";
        });
        ASSERT_NE(shown, before) << "the window took a new value";
        EXPECT_EQ(c.Stored(*Loaded<TDocument>(id)), shown) << "the store holds it";
        // The document's window opened on it again: its advanced window shows it.
        InStored<TDocument, TWindow>(from, id, [&](TWindow& w) {
          TDesktopUser user;
          user.Click(w.BAdvanced).Look([&] { EXPECT_EQ(c.Shown(*advanced), shown); }).Click(advanced->BCancel);
          EXPECT_EQ(user.Play(), std::vector<std::string>{});
        });
      }
  }
};

TCurrencySelectionFrame* CurrencyFrameOf(TAdvancedInvoiceWnd& window) {
  return TGuiDriver::Find<TCurrencySelectionFrame>(&window, "CurrencySelectionFrame");
}

// What a user changes in the invoice's advanced window: its VAT date typed anew, its language,
// its recalculation.
TEST_F(AdvancedOptionsRoad, WhatTheInvoicesAdvancedWindowTakesIsStoredBySave) {
  using TInvoice = Qmdataspace::TRegularInvoice;
  ExpectAdvancedChangesStored<TInvoice, TRegularInvoiceWnd, TAdvancedInvoiceWnd>(
      "TAdvancedInvoiceWnd", "FV", &StoredInvoice,
      // The sample's buyer has a made-up tax id: the save asks, and goes on.
      {"NIP nabywcy"},
      {
          {"the VAT date", false,
           [](TDesktopUser& user, TAdvancedInvoiceWnd& a) {
             user.Click(a.VatDateFrame->EDate).TypeIntoFocus(QStringLiteral("20.12.2026")).Press(Qt::Key_Tab);
           },
           [](const TInvoice& i) { return DateToStrRegional(i.InvoiceData()->VatDate.Value()); },
           [](const TAdvancedInvoiceWnd& a) { return DateToStrRegional(a.VatDateFrame->Date()); }},
          {"the document's language", false,
           [](TDesktopUser& user, TAdvancedInvoiceWnd& a) { PickNextLanguage(user, a.DocLanguageFrame); },
           [](const TInvoice& i) { return std::to_string(i.Data()->Language.Value()); },
           [](const TAdvancedInvoiceWnd& a) { return std::to_string(a.DocLanguageFrame->GetSelection()); }},
          {"the recalculation into the zloty at a rate typed", true,
           [](TDesktopUser& user, TAdvancedInvoiceWnd& a) { RecalculateAtATypedRate(user, CurrencyFrameOf(a)); },
           [](const TInvoice& i) { return Recalculation(i); },
           [](const TAdvancedInvoiceWnd& a) {
             return Recalculation(*CurrencyFrameOf(const_cast<TAdvancedInvoiceWnd&>(a)));
           }},
      });
}

// A rate typed wrong in the invoice's advanced window, then "Przelicz na:" unticked: the rate, hidden
// by the window, is asked no more and shows the rate it held when ticked again; OK and Zapisz store
// the invoice, not recalculated.
TEST_F(AdvancedOptionsRoad, ARateHiddenByItsRecalculationUntickedLetsTheSaveStore) {
  using TInvoice = Qmdataspace::TRegularInvoice;
  auto* advanced = CatalogWindowAs<TAdvancedInvoiceWnd>("TAdvancedInvoiceWnd");
  ASSERT_NE(advanced, nullptr);
  TCurrencySelectionFrame* frame = CurrencyFrameOf(*advanced);
  ASSERT_NE(frame, nullptr);
  const uint32_t id = StoredInvoice("FV/H/1", /*inEuro=*/true);
  const uint64_t stamp = tvx::StoreStamp();
  QString held;
  InStored<TInvoice, TRegularInvoiceWnd>(TOpenedFrom::Store, id, [&](TRegularInvoiceWnd& w) {
    Fakes.Boxes->Expect(IDYES, "NIP nabywcy");
    // Its lines' prices in euro are not kept as the products' prices.
    Fakes.Boxes->Expect(IDOK, "w innej walucie");
    TDesktopUser user;
    user.Click(w.BAdvanced)
        .Click(frame->CBRecalc)
        .Look([&] { held = frame->EExchangeRate->text(); })
        .Click(frame->EExchangeRate)
        .TypeIntoFocus(QStringLiteral("abc"))
        .Press(Qt::Key_Tab)
        .Click(frame->CBRecalc)
        .Look([&] { EXPECT_FALSE(frame->EExchangeRate->isVisible()) << "unticked, the rate is hidden"; })
        .Click(frame->CBRecalc)
        .Look([&] { EXPECT_EQ(frame->EExchangeRate->text(), held) << "ticked again, the rate shows what it held"; })
        .Click(frame->CBRecalc)
        .Click(advanced->BOK)
        .Click(w.BSave);
    EXPECT_EQ(user.Play(), std::vector<std::string>{}) << "no window waits for an answer";
    EXPECT_FALSE(w.isVisible()) << "saved and closed";
  });
  EXPECT_TRUE(Fakes.Boxes->Done());
  EXPECT_NE(tvx::StoreStamp(), stamp) << "the invoice is stored";
  EXPECT_EQ(Recalculation(*Loaded<TInvoice>(id)).rfind("not recalculated", 0), 0u);
}

// The due date typed wrong, then a term in days chosen in its place: the date, hidden by the window,
// is asked no more and shows the date it held when the fixed day is chosen again; Zapisz stores the
// invoice.
TEST_F(AdvancedOptionsRoad, ADueDateHiddenByATermInDaysLetsTheSaveStore) {
  using TInvoice = Qmdataspace::TRegularInvoice;
  const uint32_t id = StoredInvoice("FV/T/1", /*inEuro=*/false);
  const uint64_t stamp = tvx::StoreStamp();
  InStored<TInvoice, TRegularInvoiceWnd>(TOpenedFrom::Store, id, [&](TRegularInvoiceWnd& w) {
    Fakes.Boxes->Expect(IDYES, "NIP nabywcy");
    TPaymentTermsFrame& terms = *w.PaymentTermsFrame;
    QComboBox* timing = terms.PaymentTimingFrame->CBPaymentTiming;
    QLineEdit* date = terms.PaymentMaturityFrame->EDate;
    const auto choose = [timing](int row) {
      return [timing, row] { TGuiDriver::Choose(timing, timing->itemText(row)); };
    };
    QString held;
    TDesktopUser user;
    user.Look([&terms] { TGuiDriver::Choose(terms.CBPaymentMode, QStringLiteral("przelew")); })
        .Look(choose(0))
        .Look([&] { held = date->text(); })
        .Click(date)
        .TypeIntoFocus(QStringLiteral("abc"))
        .Press(Qt::Key_Tab)
        .Look(choose(1))
        .Look([&] { EXPECT_FALSE(date->isVisible()) << "a term in days hides the date"; })
        .Look(choose(0))
        .Look([&] { EXPECT_EQ(date->text(), held) << "the fixed day again shows the date it held"; })
        .Look(choose(1))
        .Click(w.BSave);
    EXPECT_EQ(user.Play(), std::vector<std::string>{}) << "no window waits for an answer";
    EXPECT_FALSE(w.isVisible()) << "saved and closed";
  });
  EXPECT_TRUE(Fakes.Boxes->Done());
  EXPECT_NE(tvx::StoreStamp(), stamp) << "the invoice is stored";
}

// What a user changes in the accounting note's advanced window: its language, its recalculation.
TEST_F(AdvancedOptionsRoad, WhatTheNotesAdvancedWindowTakesIsStoredBySave) {
  using TNote = Qmdataspace::TAccountingNote;
  ExpectAdvancedChangesStored<TNote, TAccountingNoteWnd, TAccountingNoteAdvancedWnd>(
      "TAccountingNoteAdvancedWnd", "NK", &StoredNote,
      // The issuer is missing, the recipient's tax id is made up: the save asks, and goes on.
      {"wystawcy", "NIP adresata"},
      {
          {"the document's language", false,
           [](TDesktopUser& user, TAccountingNoteAdvancedWnd& a) { PickNextLanguage(user, a.DocLanguageFrame); },
           [](const TNote& n) { return std::to_string(n.Data()->Language.Value()); },
           [](const TAccountingNoteAdvancedWnd& a) { return std::to_string(a.DocLanguageFrame->GetSelection()); }},
          {"the recalculation into the zloty at a rate typed", true,
           [](TDesktopUser& user, TAccountingNoteAdvancedWnd& a) {
             RecalculateAtATypedRate(user, a.CurrencySelectionFrame);
           },
           [](const TNote& n) { return Recalculation(n); },
           [](const TAccountingNoteAdvancedWnd& a) { return Recalculation(*a.CurrencySelectionFrame); }},
      });
}

} // namespace
