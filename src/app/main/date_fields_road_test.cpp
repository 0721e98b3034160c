// The program's date fields as a user meets them, with the hints on as in a new company: a click
// into the goods received note's, the invoice's and an invoice payment's date selects it, and the
// date typed replaces it and is the date stored; a text that is no date and the window's Save
// keep the window open with the text and the focus in the field, a message naming it, and nothing
// stored. Every date field of every window, in either GUI language, shows its whole date.
#include "app/fixture/startup_fixture.h"
#include "core/base/locale_conv.h"
#include "core/base/settings.h"
#include "core/data/basic_invoice.h"
#include "core/data/goods_notes.h"
#include "core/data/payments.h"
#include "core/data/reminder.h"
#include "core/objects/object_requests.h"
#include "core/objects/object_types.h"
#include "core/storage/db_storage.h"
#include "features/documents/windows/payment_frames.h"
#include "features/documents/windows/payment_wnd.h"
#include "features/documents/windows/serial_no_frame.h"
#include "features/inventory/windows/goods_received_note_wnd.h"
#include "features/invoices/windows/kinds/regular_invoice_wnd.h"
#include "features/invoices/windows/payments/invoice_payments_wnd.h"
#include "features/recurring/windows/invoice_cycles_list_wnd.h"
#include "features/vindication/windows/reminder_frames.h"
#include "features/vindication/windows/reminder_wnd.h"
#include "ui/kit/date_frames.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/html_tip_wnd.h"
#include "ui/kit/testing/desktop_user.h"
#include "ui/kit/testing/text_fit.h"
#include "ui/kit/window_catalog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

using namespace tvx::kit;
using namespace tvx::kit::testing;

namespace {

// The day the company works on: the date fields of a new document show it.
const QDateTime kToday(QDate(2026, 12, 24), QTime(10, 0));
constexpr const char* kTodayText = "24.12.2026";

class DateFields : public tvx::app::testing::ProgramRoadFixture {
protected:
  // The windows' clock and the documents' (a new document's dates) both stand on the day.
  void BeforeStart() override {
    Fakes.Clock->Set(kToday);
    Clock.emplace(kClockPort, [] { return EncodeDate(2026, 12, 24) + 10.0 / 24; });
  }
  void AfterStop() override { Clock.reset(); }
  std::optional<tvx::TScopedPort<TClockFunction>> Clock;
};

TDateTime CalendarDay(int year, int month, int day) { return EncodeDate(year, month, day); }

std::string ShownDay(TDateTime date) { return DateToStrRegional(date); }

// The invoice's payments window reached as the user reaches it: "Płatności...", then its payments'
// page by its tab.
void OpenInvoicePayments(TDesktopUser& user, TRegularInvoiceWnd& invoice, TInvoicePaymentsWnd& payments) {
  user.Click(invoice.BExtras).Look([&payments] {
    ASSERT_TRUE(payments.isVisible()) << "the payments window is open";
    QTabBar* tabs = payments.PageControl->tabBar();
    const int page = payments.PageControl->indexOf(payments.TSPayments);
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(page).center());
    EXPECT_EQ(payments.PageControl->currentWidget(), payments.TSPayments);
  });
}

// The date typed after a click into a date field showing today is the date the window stores:
// the goods received note's and the invoice's issue dates, a payment's date.
TEST_F(DateFields, TheDateTypedAfterAClickIsTheDateStored) {
  // The goods received note, saved: the stored note has the typed date.
  TGoodsReceivedNoteWnd* note = nullptr;
  const uint32_t notesBefore = Dbstorage::DBStorage().Count(otGoodsReceivedNote);
  InNewDocument<TGoodsReceivedNoteWnd>("ANewGRN", [&](TGoodsReceivedNoteWnd& w) {
    note = &w;
    QLineEdit* edit = w.IssueDateFrame->EDate;
    EXPECT_EQ(edit->text().toStdString(), kTodayText);
    TDesktopUser user;
    user.Click(edit)
        .Look([edit] { EXPECT_EQ(edit->selectedText().toStdString(), kTodayText) << "the click selects the date"; })
        .TypeIntoFocus(QStringLiteral("15"))
        .Look([edit] { EXPECT_EQ(edit->text().toStdString(), "15") << "what is typed replaces the date"; })
        .TypeIntoFocus(QStringLiteral(".11.2026"))
        .Press(Qt::Key_Tab);
    EXPECT_EQ(user.Play(), std::vector<std::string>{});
    EXPECT_EQ(edit->text().toStdString(), "15.11.2026");
    EXPECT_EQ(ShownDay(w.Note()->Data()->DateOfIssue.Value()), "15.11.2026") << "the note takes the date";
    // The note numbered and saved, its questions for what it lacks answered: save it as it is.
    for (int question = 0; question < 3; ++question) Fakes.Boxes->Expect(IDYES);
    TDesktopUser save;
    save.Click(w.SerialNoFrame->ESerialNo).TypeIntoFocus(QStringLiteral("1/PZ/2026")).Click(w.BSave);
    EXPECT_EQ(save.Play(), std::vector<std::string>{});
    EXPECT_FALSE(w.isVisible()) << "saved and closed";
  });
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(Dbstorage::DBStorage().Count(otGoodsReceivedNote), notesBefore + 1);
  Qmdataspace::TGoodsReceivedNote stored;
  stored.SetId(static_cast<uint32_t>(note->ObjectId));
  LoadObject(stored);
  EXPECT_EQ(ShownDay(stored.Data()->DateOfIssue.Value()), "15.11.2026") << "the stored note's date";

  // The invoice's issue date, and a payment of the invoice entered through its payments window.
  auto* payments = CatalogWindowAs<TInvoicePaymentsWnd>("TInvoicePaymentsWnd");
  auto* payment = CatalogWindowAs<TPaymentWnd>("TPaymentWnd");
  ASSERT_NE(payments, nullptr);
  ASSERT_NE(payment, nullptr);
  InNewDocument<TRegularInvoiceWnd>("ANewVAT", [&](TRegularInvoiceWnd& w) {
    QLineEdit* edit = w.IssueDateFrame->EDate;
    EXPECT_EQ(edit->text().toStdString(), kTodayText);
    TDesktopUser user;
    user.Click(edit).TypeIntoFocus(QStringLiteral("15.11.2026")).Press(Qt::Key_Tab);
    EXPECT_EQ(user.Play(), std::vector<std::string>{});
    EXPECT_EQ(edit->text().toStdString(), "15.11.2026");
    EXPECT_EQ(ShownDay(w.GetDocument()->Data()->DateOfIssue.Value()), "15.11.2026") << "the invoice takes the date";

    TDesktopUser paying;
    OpenInvoicePayments(paying, w, *payments);
    paying.Click(payments->BAddPayment)
        .Look([payment] {
          ASSERT_TRUE(payment->isVisible()) << "the payment window is open";
          EXPECT_EQ(payment->DateFrame->EDate->text().toStdString(), kTodayText);
        })
        .Click(payment->DateFrame->EDate)
        .TypeIntoFocus(QStringLiteral("30.10.2026"))
        .Click(payment->EAmount)
        .TypeIntoFocus(QStringLiteral("120,50"))
        .Click(payment->BSave)
        .Click(payments->BOK);
    EXPECT_EQ(paying.Play(), std::vector<std::string>{});
    Qmdataspace::TInvoicePaymentsList* list = w.GetDocument()->Payments();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->CountNotDeleted(), 1u);
    EXPECT_EQ(ShownDay(list->NotDeletedItem(0)->Date.Value()), "30.10.2026") << "the payment's date is the typed one";
  });
}

// The date a document is to be paid by, on a fixed day: typed after a click into its field, it
// replaces the date shown and is the document's date: the invoice's due date (paid by transfer), the
// demand's requested payment date.
TEST_F(DateFields, ThePaymentDateIsTypedAfterAClick) {
  // The fixed day chosen in the timing's list, as the user chooses it.
  const auto fixedDay = [](QComboBox* timing) { return [timing] { TGuiDriver::Choose(timing, timing->itemText(0)); }; };
  const auto play = [](TDesktopUser& user, QLineEdit* edit) {
    user.Click(edit)
        .Look([edit] {
          ASSERT_TRUE(edit->isVisible()) << "the fixed day shows its field";
          EXPECT_EQ(edit->selectedText(), edit->text()) << "the click selects the date";
        })
        .TypeIntoFocus(QStringLiteral("31.01.2027"))
        .Press(Qt::Key_Tab);
    EXPECT_EQ(user.Play(), std::vector<std::string>{});
    EXPECT_EQ(edit->text().toStdString(), "31.01.2027");
  };
  InNewDocument<TRegularInvoiceWnd>("ANewVAT", [&](TRegularInvoiceWnd& w) {
    TPaymentTermsFrame& terms = *w.PaymentTermsFrame;
    TDesktopUser user;
    user.Look([&terms] { TGuiDriver::Choose(terms.CBPaymentMode, QStringLiteral("przelew")); })
        .Look(fixedDay(terms.PaymentTimingFrame->CBPaymentTiming));
    play(user, terms.PaymentMaturityFrame->EDate);
    EXPECT_EQ(ShownDay(w.GetDocument()->DueDate()), "31.01.2027") << "the invoice's due date is the typed one";
  });
  InNewDocument<TReminderWnd>("ANewDemand", [&](TReminderWnd& w) {
    TAppointedDateFrame& appointed = *w.RequestedPaymentDateFrame;
    TDesktopUser user;
    user.Look(fixedDay(appointed.PaymentTimingFrame->CBPaymentTiming));
    play(user, appointed.PaymentMaturityFrame->EDate);
    const Qmdataspace::TAppointedDate& date = *w.Reminder()->AppointedDate();
    EXPECT_EQ(ShownDay(date.Date.Value()), "31.01.2027") << "the demand's payment date is the typed one";
    EXPECT_EQ(date.TimingMode.Value(), 0u) << "on a fixed day";
  });
}

struct TRefusedDate {
  const char* Window;
  const char* Caption; // as the message names the field
  // Runs the user's play in the window as its command opens it: the field clicked, "31.11.2026"
  // typed and the window's Save clicked; answers the classes of the windows the play left open.
  std::function<void(TDesktopUser& user)> Play;
  std::function<std::string()> Stored; // what the store or the document holds
};

// "31.11.2026" typed over a date and Save clicked at once: the window stays, the field holds the
// typed text and the focus, the message names the field, and nothing is stored.
TEST_F(DateFields, ANonDateAndSaveKeepTheWindowWithTheTextAndStoreNothing) {
  auto* payments = CatalogWindowAs<TInvoicePaymentsWnd>("TInvoicePaymentsWnd");
  auto* payment = CatalogWindowAs<TPaymentWnd>("TPaymentWnd");
  ASSERT_NE(payments, nullptr);
  ASSERT_NE(payment, nullptr);
  const auto count = [](TObjectType type) { return std::to_string(Dbstorage::DBStorage().Count(type)); };
  // The text the user saw in the field as the play ended, and whether the field had the focus.
  struct TSeen {
    std::string Text;
    bool Focused = false;
    bool WindowOpen = false;
  } seen;
  const auto look = [&seen](QLineEdit* field) {
    return [&seen, field] { seen = {field->text().toStdString(), field->hasFocus(), field->window()->isVisible()}; };
  };
  std::string paymentsStored;
  const TRefusedDate cases[] = {
      {"the goods received note", "Data wystawienia",
       [&](TDesktopUser& user) {
         InNewDocument<TGoodsReceivedNoteWnd>("ANewGRN", [&](TGoodsReceivedNoteWnd& w) {
           user.Click(w.IssueDateFrame->EDate)
               .TypeIntoFocus(QStringLiteral("31.11.2026"))
               .Click(w.BSave)
               .Look(look(w.IssueDateFrame->EDate));
           EXPECT_EQ(user.Play(), std::vector<std::string>{});
         });
       },
       [&] { return count(otGoodsReceivedNote); }},
      {"the invoice", "Data wystawienia",
       [&](TDesktopUser& user) {
         InNewDocument<TRegularInvoiceWnd>("ANewVAT", [&](TRegularInvoiceWnd& w) {
           user.Click(w.IssueDateFrame->EDate)
               .TypeIntoFocus(QStringLiteral("31.11.2026"))
               .Click(w.BSave)
               .Look(look(w.IssueDateFrame->EDate));
           EXPECT_EQ(user.Play(), std::vector<std::string>{});
         });
       },
       [&] { return count(otRegularInvoice); }},
      {"a payment of the invoice", "Data",
       [&](TDesktopUser& user) {
         InNewDocument<TRegularInvoiceWnd>("ANewVAT", [&](TRegularInvoiceWnd& w) {
           OpenInvoicePayments(user, w, *payments);
           user.Click(payments->BAddPayment)
               .Click(payment->DateFrame->EDate)
               .TypeIntoFocus(QStringLiteral("31.11.2026"))
               .Click(payment->BSave)
               .Look(look(payment->DateFrame->EDate));
           // The play closes the payment's window and the payments' window it left open.
           EXPECT_EQ(user.Play(), (std::vector<std::string>{"TPaymentWnd", "TInvoicePaymentsWnd"}));
           paymentsStored = std::to_string(w.GetDocument()->Payments()->CountNotDeleted());
         });
       },
       [&] { return paymentsStored; }},
  };
  for (const TRefusedDate& c : cases) {
    SCOPED_TRACE(c.Window);
    paymentsStored = "0";
    const std::string stored = c.Stored();
    Fakes.Boxes->Expect(IDOK, "W polu „" + std::string(c.Caption) + "” wpisano „31.11.2026”, co nie jest datą");
    const std::size_t boxes = Fakes.Boxes->Shown().size();
    TDesktopUser user;
    c.Play(user);
    EXPECT_TRUE(seen.WindowOpen) << "the window stayed open";
    EXPECT_EQ(seen.Text, "31.11.2026") << "the field holds the typed text";
    EXPECT_TRUE(seen.Focused) << "and the focus";
    ASSERT_EQ(Fakes.Boxes->Shown().size(), boxes + 1) << "one message";
    EXPECT_NE(Fakes.Boxes->Shown().back().Text.find("Nic nie zapisano"), std::string::npos)
        << Fakes.Boxes->Shown().back().Text;
    EXPECT_EQ(c.Stored(), stored) << "nothing stored";
  }
}

// --- every date field's width

// The texts a date field may show: the short date with each digit in every place, and, for the
// date of sale, every month with its year.
std::vector<QString> DatesShown(const QWidget* frame) {
  std::vector<QString> texts;
  const QString pattern = QString::fromStdString(DateToStrRegional(CalendarDay(2028, 12, 28)));
  for (char digit = '0'; digit <= '9'; ++digit) {
    QString text = pattern;
    for (QChar& c : text)
      if (c.isDigit()) c = QLatin1Char(digit);
    texts.push_back(text);
  }
  if (qobject_cast<const TDateFrameEx*>(frame))
    for (int month = 1; month <= 12; ++month)
      texts.push_back(
          QString::fromStdString(TDateFrameEx::DateToStrEx(CalendarDay(2026, month, 1), /*continuous=*/true)));
  return texts;
}

// "WINDOW/FRAME: TEXT" for every date field shown in the window, on each page of its tabs, whose
// edit does not show a date it may hold whole; each field looked at goes into `looked`.
std::vector<std::string> CutDates(QWidget& window, std::set<std::string>& looked) {
  std::vector<std::string> cut;
  const auto lookAt = [&] {
    TGuiDriver::ProcessEvents();
    for (QFrame* frame : window.findChildren<QFrame*>()) {
      QLineEdit* edit = nullptr;
      if (auto* date = qobject_cast<TTDateFrame*>(frame)) edit = date->EDate;
      if (auto* date = qobject_cast<TDateFrameEx*>(frame)) edit = date->EDate;
      if (!edit || !edit->isVisibleTo(&window) || frame->window() != &window) continue;
      const std::string name = window.metaObject()->className() + std::string("/") + frame->objectName().toStdString();
      looked.insert(name);
      for (const QString& text : DatesShown(frame))
        if (!LineEditShowsWhole(edit, text)) {
          cut.push_back(name + ": " + text.toStdString() + " in " + std::to_string(edit->width()) + " px");
          break;
        }
    }
  };
  lookAt();
  for (QTabWidget* tabs : window.findChildren<QTabWidget*>()) {
    if (tabs->window() != &window) continue;
    const int current = tabs->currentIndex();
    for (int page = 0; page < tabs->count(); ++page) {
      tabs->setCurrentIndex(page);
      lookAt();
    }
    tabs->setCurrentIndex(current);
  }
  return cut;
}

class DateFieldWidths : public tvx::app::testing::ProgramRoadFixture, public ::testing::WithParamInterface<int32_t> {
protected:
  DateFieldWidths() {
    Program.Language = GetParam();
    Program.HintsAsInANewCompany = false;
  }
  void SetUp() override {
    Fakes.Clock->Set(kToday);
    ProgramRoadFixture::SetUp();
  }
  // A document's window is looked at as its command shows it, then closed by its title bar; a
  // hint is closed as its reader would.
  void BeforeStart() override {
    FDriverRunner = TBaseForm::SetModalRunner([this](TBaseForm& form) {
      TGuiDriver::ProcessEvents();
      if (auto* tip = dynamic_cast<THTMLTipWnd*>(&form)) {
        TGuiDriver::Click(tip->BClose);
        return;
      }
      // A recurring invoice is made as its list makes a new one: its kind chosen, OK.
      if (auto* create = dynamic_cast<TInvoiceCycleCreateWnd*>(&form)) {
        TGuiDriver::Click(create->BOK);
        return;
      }
      for (const std::string& cut : CutDates(form, Looked)) Cut.push_back(cut);
      if (auto* cycles = dynamic_cast<TInvoiceCyclesListWnd*>(&form)) TGuiDriver::Click(cycles->BNew);
      TGuiDriver::CloseByTitleBar(&form);
    });
  }
  void AfterStop() override { TBaseForm::SetModalRunner(FDriverRunner); }

  TBaseForm::TModalRunner FDriverRunner;
  std::set<std::string> Looked;
  std::vector<std::string> Cut;
};

TEST_P(DateFieldWidths, EveryDateFieldShowsItsWholeDate) {
  for (const char* command : tvx::app::testing::kNewDocumentCommands) Main->Action(command)->trigger();
  Main->Action("ACyclicInvoices")->trigger();
  for (const std::string& name : RegisteredWindowClasses()) {
    QWidget* window = CatalogWindow(name);
    if (!window || !window->isWindow()) continue;
    window->show();
    for (const std::string& cut : CutDates(*window, Looked)) Cut.push_back(cut);
    window->hide();
  }
  for (const std::string& cut : Cut) ADD_FAILURE() << cut;
  // The fields the walks found cut, among those looked at.
  for (const char* field :
       {"TCurrencyWnd/RateDateFrame", "TInvoiceCycleWnd/DateOfSaleFrame", "TGoodsReceivedNoteWnd/IssueDateFrame",
        "TRegularInvoiceWnd/IssueDateFrame", "TRegularInvoiceWnd/DateOfSaleFrame", "TPaymentWnd/DateFrame"})
    EXPECT_TRUE(Looked.count(field)) << field << " was looked at";
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, DateFieldWidths, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int32_t>& info) {
                           return std::string(info.param == 0 ? "Polish" : "English");
                         });

} // namespace
