// The demand for payment as a user meets it in the program, offscreen, by control names: the
// main window's new demand command, the recipient typed, an overdue invoice picked, 14 days to
// pay, the save and the row in the reminders list, which opens the demand again as it was saved;
// pictures of the window as a reminder and as a demand, its advanced dialog, its text editor and
// the list.
#include "app/fixture/startup_fixture.h"
#include "app/main/main_wnd.h"
#include "core/base/settings.h"
#include "core/basics/testing/run_tool.h"
#include "core/data/customer.h"
#include "core/data/document_kinds.h"
#include "core/data/reminder.h"
#include "core/objects/object_requests.h"
#include "core/objects/property_ids.h"
#include "core/objects/select_result.h"
#include "core/queries/document_columns.h"
#include "core/queries/testing/company_builder.h"
#include "core/storage/db_storage.h"
#include "features/documents/windows/overdue_invoices_pick_wnd.h"
#include "features/documents/windows/payment_frames.h"
#include "features/documents/windows/serial_no_frame.h"
#include "features/vindication/rules/reminder_rules.h"
#include "features/vindication/windows/reminder_frames.h"
#include "features/vindication/windows/reminder_wnd.h"
#include "features/vindication/windows/reminders_list_wnd.h"
#include "features/vindication/windows/vindication_dialogs.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/testing/fake_document_output.h"
#include "ui/lists/base/result_frame.h"
#include "ui/lists/base/xdi.h"
#include "ui/lists/filters/period_filter_wnd.h"
#include "ui/print/pipeline/print_pipeline.h"
#include "ui/smartlist/smart_list_view.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

using namespace Qmdataspace;
using tvx::kit::testing::TGuiDriver;

namespace {

constexpr const char* kReminderRecipient = "Hurtownia Łąka";

class ReminderGui : public tvx::app::testing::ProgramRoadFixture {
protected:
  ReminderGui() {
    Program.Company = [](TMySettings& s) {
      s.SetSeqNoMode(2);
      s.SetSellerName("Biuro Rachunkowe Nowak");
      s.SetSellerAddress("ul. Długa 5\r\n00-950 Warszawa");
      s.SetSellerNIP("526-000-12-46");
    };
    Program.HintsAsInANewCompany = false;
  }
  void SetUp() override {
    Program.Language = GuiLanguage();
    ProgramRoadFixture::SetUp();
    Company = tvx::queries::testing::BuildTestCompany(Dbstorage::DBStorage());
    Printing = std::make_unique<tvx::kit::testing::TFakePrinting>();
  }
  void AfterStop() override { Printing.reset(); }
  void TearDown() override {
    TGuiDriver::ProcessEvents();
    ProgramRoadFixture::TearDown();
  }

  // The picker's script: the first invoice of the recipient chosen.
  void PickFirstInvoice() {
    Driver.ExpectModal<TOverdueInvoicesPickWnd>([](TOverdueInvoicesPickWnd& p) {
      // The company's invoices are of 2024 and keep no payments: the user leaves the current
      // month for every period and unticks the payment state.
      p.PeriodFilter->SetActive(false);
      p.CBFilterByStatus->setChecked(false);
      p.RunQuery();
      p.RefillList();
      // The recipient's VAT invoice of February, mostly unpaid.
      int row = -1;
      for (int i = 0; i < p.SelectResultFrame->GetVisibleRowCount() && row < 0; ++i)
        if (p.SelectResultFrame->GetVisibleRecord(i)->FieldBySymbol(BASICDOCUMENTDATA_SERIAL_NO)->Value() ==
            "FV/0001/02/2024")
          row = i;
      ASSERT_GE(row, 0) << "the recipient's overdue invoice is offered";
      p.SelectResultFrame->SelectRow(row);
      TGuiDriver::Click(p.BPick);
    });
  }

  // The GUI language the program starts in: Polish.
  virtual int32_t GuiLanguage() const { return 0; }

  tvx::queries::testing::TTestCompany Company;
  std::unique_ptr<tvx::kit::testing::TFakePrinting> Printing;
};

TEST_F(ReminderGui, ANewDemandIsSavedListedAndOpenedAgainAsSaved) {
  for (const char* name : {"ANewReminder", "ANewDemand", "AReminders"})
    EXPECT_TRUE(Main->Action(name)->isEnabled()) << name;

  // The window as a reminder, for the picture only.
  Driver.ExpectModal<TReminderWnd>([](TReminderWnd& w) {
    EXPECT_EQ(w.ReminderTypeFrame->GetKind(), dkPaymentReminder);
    EXPECT_FALSE(w.GBDebt->isVisible());
    EXPECT_EQ(w.ReminderRecordsFrame->ListView()->Columns().Count(), 8);
    TGuiDriver::SaveScreenshot(&w, "reminder_window.png");
    TGuiDriver::Click(w.BCancel);
  });
  Main->Action("ANewReminder")->trigger();
  TGuiDriver::ProcessEvents();

  uint32_t stored = 0;
  std::string number;
  Driver.ExpectModal<TReminderWnd>([&](TReminderWnd& w) {
    EXPECT_EQ(w.ReminderTypeFrame->GetKind(), dkPaymentDemand);
    EXPECT_TRUE(w.GBDebt->isVisible());
    TGuiDriver::Type(TGuiDriver::Find<QLineEdit>(&w, "RecipientFrame/EName"), QString::fromUtf8(kReminderRecipient));
    TGuiDriver::Type(TGuiDriver::Find<QPlainTextEdit>(&w, "RecipientFrame/MAddress"),
                     QStringLiteral("ul. Świętokrzyska 1, 00-001 Warszawa"));
    PickFirstInvoice();
    TGuiDriver::Click(w.ReminderRecordsFrame->SBPick);
    ASSERT_EQ(w.Reminder()->Records()->CountNotDeleted(), 1u);
    EXPECT_EQ(w.ReminderRecordsFrame->ListView()->Columns().Count(), 10);
    EXPECT_NE(w.LSummary->text().toStdString().find("Razem"), std::string::npos);
    EXPECT_EQ(w.LSummary->text().toStdString(), tvx::vindication::ReminderSummaryText(*w.Reminder()))
        << "the summary follows the picked invoice";
    // 14 days to pay.
    auto* timing = TGuiDriver::Find<QComboBox>(&w, "RequestedPaymentDateFrame/PaymentTimingFrame/CBPaymentTiming");
    TGuiDriver::Choose(timing, timing->itemText(tmDays));
    auto* counter = TGuiDriver::Find<QSpinBox>(&w, "RequestedPaymentDateFrame/UDPaymentTimingCounter");
    TGuiDriver::Clear(counter);
    TGuiDriver::Type(counter, QStringLiteral("14"));
    EXPECT_TRUE(w.RequestedPaymentDateModeFrame->isVisible());
    TGuiDriver::SaveScreenshot(&w, "demand_window.png");

    Driver.ExpectModal<TVindicationAdvancedWnd>([](TVindicationAdvancedWnd& a) {
      TGuiDriver::SaveScreenshot(&a, "vindication_advanced.png");
      TGuiDriver::Click(a.BCancel);
    });
    TGuiDriver::Click(w.BAdvanced);
    Driver.ExpectModal<TReminderTextEditorWnd>([](TReminderTextEditorWnd& t) {
      EXPECT_FALSE(t.MForeText->toPlainText().isEmpty()) << "the demand layout's text";
      TGuiDriver::SaveScreenshot(&t, "reminder_text_editor.png");
      TGuiDriver::Click(t.BCancel);
    });
    TGuiDriver::Click(w.BTexts);
    number = w.SerialNoFrame->GetSerialNo();
    // The invoice's buyer came with a tax id the check does not take.
    Fakes.Boxes->Expect(IDYES, "NIP adresata");
    TGuiDriver::Click(w.BSave);
  });
  Main->Action("ANewDemand")->trigger();
  TGuiDriver::ProcessEvents();
  EXPECT_TRUE(Fakes.Boxes->Done());

  bool listed = false;
  Driver.ExpectModal<TRemindersListWnd>([&](TRemindersListWnd& list) {
    listed = true;
    EXPECT_EQ(list.objectName().toStdString(), "RemindersListWnd");
    // The test's clock is in the company's months: every period is shown.
    list.PeriodFilter->SetActive(false);
    list.RunQuery();
    list.RefillList();
    TSelectResultFrame& frame = *list.SelectResultFrame;
    int row = -1;
    for (int i = 0; i < frame.GetVisibleRowCount(); ++i)
      if (frame.GetVisibleRecord(i)->FieldBySymbol(BASICDOCUMENTDATA_SERIAL_NO)->Value() == number) row = i;
    ASSERT_GE(row, 0) << "the saved demand " << number << " is listed";
    const TSelectRecord& record = *frame.GetVisibleRecord(row);
    stored = record.FieldBySymbol(Queries::REMINDER_ID)->AsUnsigned();
    EXPECT_EQ(record.FieldBySymbol(CUSTOMER_NAME)->Value(), kReminderRecipient);
    frame.SelectRow(row);
    list.UpdateActions();
    EXPECT_TRUE(list.AClone->isEnabled());
    TGuiDriver::SaveScreenshot(&list, "reminders_list.png");
    Driver.ExpectModal<TReminderWnd>([&](TReminderWnd& w) {
      EXPECT_EQ(w.Reminder()->Id(), stored);
      EXPECT_EQ(w.ReminderTypeFrame->GetKind(), dkPaymentDemand);
      EXPECT_EQ(w.SerialNoFrame->GetSerialNo(), number);
      EXPECT_EQ(w.Reminder()->Records()->CountNotDeleted(), 1u);
      EXPECT_EQ(w.Reminder()->Purchaser()->Name.Value(), kReminderRecipient);
      EXPECT_EQ(w.Reminder()->AppointedDate()->TimingMode.Value(), uint32_t{tmDays});
      EXPECT_EQ(w.RequestedPaymentDateFrame->UDPaymentTimingCounter->value(), 14);
      EXPECT_TRUE(w.GBDebt->isVisible());
      TGuiDriver::Click(w.BCancel);
    });
    TGuiDriver::Key(frame.List, Qt::Key_Return);
    TGuiDriver::CloseByTitleBar(&list);
  });
  Main->Action("AReminders")->trigger();
  TGuiDriver::ProcessEvents();
  EXPECT_TRUE(listed);
  EXPECT_NE(stored, 0u);
}

// A demand listing 730,00 + 1 000,00 + 500,00, the last due on its issue date (so not overdue and
// without interest), at 10 % a year: the reminders list shows the figures the demand's own window
// shows, every listed item counted: 2 230,00 / 97,00 / 2 327,00.
TEST_F(ReminderGui, TheDemandsListShowsTheFiguresOfItsWindow) {
  const TDateTime issued = EncodeDate(2023, 12, 31);
  tvx::queries::testing::TCompanyBuilder company(Dbstorage::DBStorage());
  tvx::queries::testing::TDocumentPlan plan;
  plan.Kind = dkPaymentDemand;
  plan.Number = "WZ/7/2023";
  plan.Issued = issued;
  plan.Adjust = [issued](TBasicDocument& document) {
    auto& demand = dynamic_cast<TReminder&>(document);
    demand.Purchaser()->Name.SetValue(kReminderRecipient);
    demand.VindicationData()->InterestMode.SetValue(imSingleRate);
    demand.VindicationData()->InterestRate.SetValue(0.1);
    demand.Records()->Clear();
    // 730,00 for 385 days and 1 000,00 for 73 days at 10 % make 77,00 + 20,00 of interest.
    const std::pair<int64_t, double> items[] = {{73000, 385}, {100000, 73}, {50000, 0}};
    for (const auto& [cents, late] : items) {
      auto* item = dynamic_cast<TReminderRecord*>(demand.Records()->AddNew());
      item->DocumentSeqNo.SetValue("FV/" + std::to_string(cents));
      item->DocumentDate.SetValue(issued - late - 14);
      item->PaymentMaturity.SetValue(issued - late);
      item->TotalAmount.SetValue(Currency::FromCents(cents));
    }
  };
  const uint32_t id = company.AddDocument(plan);
  // The thousands are grouped by no-break spaces, read here as blanks.
  const auto plain = [](std::string text) {
    for (std::size_t at = text.find("\u00A0"); at != std::string::npos; at = text.find("\u00A0", at))
      text.replace(at, 2, " ");
    return text;
  };
  bool listed = false;
  Driver.ExpectModal<TRemindersListWnd>([&](TRemindersListWnd& list) {
    list.PeriodFilter->SetActive(false);
    list.RunQuery();
    list.RefillList();
    TSelectResultFrame& frame = *list.SelectResultFrame;
    frame.FormatCellTexts();
    int row = -1;
    for (int i = 0; i < frame.GetVisibleRowCount(); ++i)
      if (frame.GetVisibleRecord(i)->FieldBySymbol(Queries::REMINDER_ID)->AsUnsigned() == id) row = i;
    ASSERT_GE(row, 0);
    const TSelectRecord& record = *frame.GetVisibleRecord(row);
    const auto shown = [&](uint32_t column) { return plain(std::string(record.FieldBySymbol(column)->Display())); };
    EXPECT_EQ(shown(Queries::REMINDER_DELAYED_AMOUNT), "2 230,00");
    EXPECT_EQ(shown(Queries::REMINDER_INTEREST_AMOUNT), "97,00");
    EXPECT_EQ(shown(Queries::REMINDER_TOTAL_AMOUNT), "2 327,00");
    frame.SelectRow(row);
    listed = true;
    Driver.ExpectModal<TReminderWnd>([&](TReminderWnd& w) {
      const std::string summary = plain(w.LSummary->text().toStdString());
      for (const char* figure : {"2 230,00", "97,00", "2 327,00"})
        EXPECT_NE(summary.find(figure), std::string::npos) << figure << " in " << summary;
      EXPECT_EQ(w.Reminder()->Records()->TotalAmount(), Currency::FromCents(232700)) << "the demand's own total";
      TGuiDriver::Click(w.BCancel);
    });
    TGuiDriver::Key(frame.List, Qt::Key_Return);
    TGuiDriver::CloseByTitleBar(&list);
  });
  Main->Action("AReminders")->trigger();
  TGuiDriver::ProcessEvents();
  EXPECT_TRUE(listed);
}

// The program in its English GUI.
class ReminderGuiInEnglish : public ReminderGui {
protected:
  int32_t GuiLanguage() const override { return 1; }
};

// In the English GUI a new reminder, its switch to a demand and its texts set back to the defaults
// all take the texts of the language the demand prints in: its PDF holds no English paragraph.
TEST_F(ReminderGuiInEnglish, ADemandsDefaultTextsComeInItsPrintLanguageOnEveryRoad) {
  std::string printed;
  Driver.ExpectModal<TReminderWnd>([&](TReminderWnd& w) {
    const TVindicationDocumentData& texts = *w.Reminder()->VindicationData();
    EXPECT_EQ(texts.ForeText.Value(), Settings().ReminderTemplate().FindItem(diForeText)->Text) << "a new reminder";
    TGuiDriver::Choose(w.ReminderTypeFrame->CBReminderType, w.ReminderTypeFrame->CBReminderType->itemText(1));
    ASSERT_EQ(w.Reminder()->DocumentKind(), dkPaymentDemand);
    EXPECT_EQ(texts.AfterText.Value(), Settings().DemandTemplate().FindItem(diAfterText)->Text) << "the switch";
    Driver.ExpectModal<TReminderTextEditorWnd>([](TReminderTextEditorWnd& t) {
      t.MAfterText->setPlainText(QStringLiteral("Please pay."));
      TGuiDriver::Click(t.BDefault);
      EXPECT_EQ(t.MAfterText->toPlainText().left(23), QStringLiteral("Wzywamy do uregulowania")) << "the defaults";
      TGuiDriver::Click(t.BOK);
    });
    TGuiDriver::Click(w.BTexts);
    w.Reminder()->Data()->SerialNo.SetValue("WZ/1/2026");
    TMarkupLines lines;
    ASSERT_TRUE(tvx::vindication::MakeReminderMarkup(*w.Reminder(), lines));
    const QTemporaryDir folder;
    const std::string path = folder.filePath("demand.pdf").toStdString();
    TPDFParams params;
    InitPDFParams(params);
    ASSERT_TRUE(SaveDocumentToPDF(lines, path, params, /*showProgress=*/false)) << LastPrintError();
    printed = RunTool("pdftotext -layout '" + path + "' -");
    TGuiDriver::Click(w.BCancel);
  });
  Main->Action("ANewReminder")->trigger();
  TGuiDriver::ProcessEvents();
  for (const char* polish : {"Szanowni Państwo", "Przypominamy", "Wzywamy do uregulowania"})
    EXPECT_NE(printed.find(polish), std::string::npos) << polish << " in:\n" << printed;
  for (const char* english : {"Dear Sir", "We would like to remind", "We call on you", "Please"})
    EXPECT_EQ(printed.find(english), std::string::npos) << english << " in:\n" << printed;
}

} // namespace
