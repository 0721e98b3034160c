// The number a user types into a new document, as a new company numbers them (the program leaves
// the numbers to the user), with the hints on: it stays in its field when the issue date is typed
// anew, when a correcting invoice takes the invoice it corrects from the picker and when a reminder
// becomes a demand, and it is the number the document is saved with.
#include "app/fixture/startup_fixture.h"
#include "core/base/locale_conv.h"
#include "core/base/settings.h"
#include "core/data/goods_notes.h"
#include "core/data/regular_invoice.h"
#include "core/markup/testing/invoice_printing.h"
#include "core/objects/object_requests.h"
#include "core/objects/object_types.h"
#include "core/storage/db_storage.h"
#include "features/accounting/windows/accounting_note_wnd.h"
#include "features/documents/rules/document_service.h"
#include "features/documents/windows/serial_no_frame.h"
#include "features/inventory/windows/goods_received_note_wnd.h"
#include "features/invoices/windows/frames/invoices_pick_wnd.h"
#include "features/invoices/windows/kinds/crt_invoice_wnd.h"
#include "features/invoices/windows/kinds/document_window_frames.h"
#include "features/invoices/windows/kinds/regular_invoice_wnd.h"
#include "features/payments/windows/payment_receipt_wnd.h"
#include "features/vindication/windows/interest_note_wnd.h"
#include "features/vindication/windows/reminder_wnd.h"
#include "features/vindication/windows/vindication_dialogs.h"
#include "ui/kit/date_frames.h"
#include "ui/kit/testing/desktop_user.h"
#include "ui/kit/window_catalog.h"
#include "ui/lists/base/result_frame.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace tvx::kit;
using namespace tvx::kit::testing;

namespace {

const QDateTime kWorkDay(QDate(2026, 12, 24), QTime(10, 0));

class DocumentNumbers : public tvx::app::testing::ProgramRoadFixture {
protected:
  void BeforeStart() override {
    Fakes.Clock->Set(kWorkDay);
    Clock.emplace(kClockPort, [] { return EncodeDate(2026, 12, 24) + 10.0 / 24; });
  }
  void AfterStop() override { Clock.reset(); }

  // Types the number into the window's number field, then another issue date into its date field,
  // leaving it by Tab; the field's text and the date taken afterwards.
  template <class TWindow>
  void TypeNumberThenDate(TWindow& w, const QString& number, std::string& shown, std::string& date) {
    TDesktopUser user;
    user.Click(w.SerialNoFrame->ESerialNo)
        .TypeIntoFocus(number)
        .Click(w.IssueDateFrame->EDate)
        .TypeIntoFocus(QStringLiteral("15.12.2026"))
        .Press(Qt::Key_Tab);
    EXPECT_EQ(user.Play(), std::vector<std::string>{});
    shown = w.SerialNoFrame->ESerialNo->text().toStdString();
    date = DateToStrRegional(w.IssueDateFrame->Date());
  }

  std::optional<tvx::TScopedPort<TClockFunction>> Clock;
};

struct TDateChangeCase {
  const char* Document;
  const char* Number;
  std::function<void(std::string& shown, std::string& date)> Play;
};

// A number typed, then the issue date typed anew: the number stays as typed.
TEST_F(DocumentNumbers, ATypedNumberStaysWhenTheIssueDateIsTypedAnew) {
  ASSERT_EQ(Settings().SeqNoMode(), 0u) << "a new company numbers its documents itself";
  const TDateChangeCase cases[] = {
      {"the invoice", "FV 7/2026",
       [this](std::string& shown, std::string& date) {
         InNewDocument<TRegularInvoiceWnd>("ANewVAT", [&](TRegularInvoiceWnd& w) {
           TypeNumberThenDate(w, QStringLiteral("FV 7/2026"), shown, date);
         });
       }},
      {"the cash slip", "KP 3/2026",
       [this](std::string& shown, std::string& date) {
         InNewDocument<TPaymentReceiptWnd>(
             "ANewKP", [&](TPaymentReceiptWnd& w) { TypeNumberThenDate(w, QStringLiteral("KP 3/2026"), shown, date); });
       }},
      {"the interest note", "NO 2/2026",
       [this](std::string& shown, std::string& date) {
         InNewDocument<TInterestNoteWnd>("ANewInterestNote", [&](TInterestNoteWnd& w) {
           TypeNumberThenDate(w, QStringLiteral("NO 2/2026"), shown, date);
         });
       }},
      {"the demand", "W 5/2026",
       [this](std::string& shown, std::string& date) {
         InNewDocument<TReminderWnd>(
             "ANewDemand", [&](TReminderWnd& w) { TypeNumberThenDate(w, QStringLiteral("W 5/2026"), shown, date); });
       }},
      {"the accounting note", "NK 4/2026",
       [this](std::string& shown, std::string& date) {
         InNewDocument<TAccountingNoteWnd>("ANewAccountingNote", [&](TAccountingNoteWnd& w) {
           TypeNumberThenDate(w, QStringLiteral("NK 4/2026"), shown, date);
         });
       }},
  };
  for (const TDateChangeCase& c : cases) {
    SCOPED_TRACE(c.Document);
    std::string shown, date;
    c.Play(shown, date);
    EXPECT_EQ(date, "15.12.2026") << "the window took the date";
    EXPECT_EQ(shown, c.Number) << "the number typed stays";
  }
}

// The goods received note saved after its date was typed anew has the number the user typed.
TEST_F(DocumentNumbers, TheNoteIsSavedWithTheNumberTypedBeforeTheDate) {
  TGoodsReceivedNoteWnd* note = nullptr;
  InNewDocument<TGoodsReceivedNoteWnd>("ANewGRN", [&](TGoodsReceivedNoteWnd& w) {
    note = &w;
    std::string shown, date;
    TypeNumberThenDate(w, QStringLiteral("PZ/3/12/2026"), shown, date);
    EXPECT_EQ(shown, "PZ/3/12/2026");
    // The note's questions for what it lacks answered: save it as it is.
    for (int question = 0; question < 3; ++question) Fakes.Boxes->Expect(IDYES);
    TDesktopUser save;
    save.Click(w.BSave);
    EXPECT_EQ(save.Play(), std::vector<std::string>{});
    EXPECT_FALSE(w.isVisible()) << "saved and closed";
  });
  ASSERT_NE(note, nullptr);
  ASSERT_NE(note->ObjectId, 0);
  Qmdataspace::TGoodsReceivedNote stored;
  stored.SetId(static_cast<uint32_t>(note->ObjectId));
  LoadObject(stored);
  EXPECT_EQ(stored.Data()->SerialNo.Value(), "PZ/3/12/2026");
  EXPECT_EQ(DateToStrRegional(stored.Data()->DateOfIssue.Value()), "15.12.2026");
}

// A correcting invoice's number and settlement typed, then the corrected invoice picked from the
// invoices picker: the corrected invoice's data come in, what was typed stays.
TEST_F(DocumentNumbers, ATypedNumberStaysWhenTheCorrectedInvoiceIsPicked) {
  Qmdataspace::TRegularInvoice invoice;
  tvx::print::testing::FillSampleInvoice(invoice);
  invoice.Data()->DocumentType.SetValue(ToNumber(Qmdataspace::dkVatInvoice));
  invoice.Data()->SerialNo.SetValue("FV/12/2026");
  invoice.Data()->DateOfIssue.SetValue(EncodeDate(2026, 12, 10));
  for (uint32_t i = 0; i < invoice.RecordsList()->Count(); ++i) invoice.RecordsList()->ItemAt(i)->SetInserted(true);
  tvx::docshared::DocumentService().Insert(invoice);
  auto* picker = CatalogWindowAs<TInvoicesPickWnd>("TInvoicesPickWnd");
  ASSERT_NE(picker, nullptr);
  InNewDocument<TCrtInvoiceWnd>("ANewCrt", [&](TCrtInvoiceWnd& w) {
    TDesktopUser user;
    user.Click(w.SerialNoFrame->ESerialNo)
        .TypeIntoFocus(QStringLiteral("FK 1/2026"))
        .Click(w.ESettlement)
        .TypeIntoFocus(QStringLiteral("zwrot przelewem"))
        .Click(w.CrtFrame->SBSearch)
        .Look([picker] {
          ASSERT_TRUE(picker->isVisible()) << "the invoices picker is open";
          ASSERT_EQ(picker->SelectResultFrame->GetVisibleRowCount(), 1);
        })
        .ClickCell(picker->SelectResultFrame->findChild<QAbstractItemView*>(), 0, 0)
        .Click(picker->BPick);
    EXPECT_EQ(user.Play(), std::vector<std::string>{});
    EXPECT_EQ(w.CrtFrame->ESerialNo->text().toStdString(), "FV/12/2026") << "the corrected invoice is picked";
    EXPECT_EQ(w.SerialNoFrame->ESerialNo->text().toStdString(), "FK 1/2026") << "the number typed stays";
    EXPECT_EQ(w.ESettlement->text().toStdString(), "zwrot przelewem") << "so does the settlement typed";
  });
}

// A reminder's number typed, then the reminder made a demand: the number typed stays.
TEST_F(DocumentNumbers, ATypedNumberStaysWhenAReminderBecomesADemand) {
  InNewDocument<TReminderWnd>("ANewReminder", [&](TReminderWnd& w) {
    QComboBox* type = w.ReminderTypeFrame->CBReminderType;
    ASSERT_EQ(w.ReminderTypeFrame->GetKind(), Qmdataspace::dkPaymentReminder);
    TDesktopUser user;
    user.Click(w.SerialNoFrame->ESerialNo).TypeIntoFocus(QStringLiteral("P 8/2026")).Click(type).Look([type] {
      // The list the click opened: the demand's item chosen in it.
      type->hidePopup();
      TGuiDriver::Choose(type, type->itemText(1));
    });
    EXPECT_EQ(user.Play(), std::vector<std::string>{});
    EXPECT_EQ(w.ReminderTypeFrame->GetKind(), Qmdataspace::dkPaymentDemand);
    EXPECT_EQ(w.SerialNoFrame->ESerialNo->text().toStdString(), "P 8/2026") << "the number typed stays";
  });
}

} // namespace
