// Road test: the columns of the lists with many amounts over the test company, at their opening
// size and on a 1600 × 1000 screen: every number, date and amount column as wide as its caption
// and its cells need, every free text at least as wide as its caption, and all columns within the
// list's width; the invoices list's amounts and their sums shown whole in both languages. Each
// window's picture is saved into the build folder.
#include "app/fixture/road_services.h"
#include "core/base/settings.h"
#include "core/base/testing/scripted_prompter.h"
#include "core/queries/testing/company_builder.h"
#include "core/queries/testing/select_test_store.h"
#include "core/storage/db_storage.h"
#include "core/translation/translation.h"
#include "features/invoices/windows/list/invoices_list_wnd.h"
#include "features/payments/windows/slips_list_wnd.h"
#include "features/salesregister/windows/sales_register_windows.h"
#include "features/salesregister/windows/sales_register_wnd.h"
#include "features/vindication/windows/interest_notes_list_wnd.h"
#include "features/vindication/windows/reminders_list_wnd.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/prompter.h"
#include "ui/kit/testing/fake_services.h"
#include "ui/kit/testing/gui_driver.h"
#include "ui/kit/window_catalog.h"
#include "ui/lists/base/result_frame.h"
#include "ui/lists/base/result_rows.h"
#include "ui/lists/base/xdi.h"

#include <QAbstractItemModel>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QTableView>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using tvx::kit::testing::TGuiDriver;

namespace {

struct TColumnsCase {
  const char* Name; // also the pictures' name
  std::function<std::unique_ptr<TObjectListBaseWnd>()> Make;
};

template <class T>
std::function<std::unique_ptr<TObjectListBaseWnd>()> Maker() {
  return [] { return std::make_unique<T>(); };
}

// Waits for the list's columns to follow a change of its size.
void Settle(TSelectResultFrame& frame) {
  QElapsedTimer waited;
  waited.start();
  do TGuiDriver::ProcessEvents();
  while (frame.ResizeTimer->isActive() && waited.elapsed() < 5000);
}

class ListColumnsRoad : public tvx::queries::testing::SelectTest {
protected:
  void SetUp() override {
    tvx::kit::testing::EnsureApplication();
    SelectTest::SetUp();
    RecreateSettings();
    Settings().SetShowPaymentTerms(true);
    ResetXDI();
    StoreCompany();
  }
  // The company the lists show: the test company.
  virtual void StoreCompany() {
    RegisterSalesRegisterWindows();
    Company = tvx::queries::testing::BuildTestCompany(Dbstorage::DBStorage());
  }
  void TearDown() override {
    tvx::kit::DestroyCatalogWindows();
    ResetXDI();
    RecreateSettings();
    SelectTest::TearDown();
  }

  static void ExpectColumnsInView(TSelectResultFrame& frame, const std::string& where) {
    SCOPED_TRACE(where);
    const std::vector<TColumnNeed> needs = frame.ColumnNeeds();
    ASSERT_GT(needs.size(), 3u);
    ASSERT_GT(frame.GetVisibleRowCount(), 0) << "the test company's documents are listed";
    int total = 0;
    std::string columns; // each column's caption, width and needs
    for (std::size_t c = 0; c < needs.size(); ++c) {
      const int width = frame.List->columnWidth(static_cast<int>(c));
      const QString caption = frame.List->model()->headerData(static_cast<int>(c), Qt::Horizontal).toString();
      columns += caption.toStdString() + " " + std::to_string(width) + " (" + std::to_string(needs[c].Caption) + ", " +
                 std::to_string(needs[c].Contents) + (needs[c].FreeText ? ", text); " : "); ");
      total += width;
      EXPECT_GE(width, needs[c].Caption) << "the caption is clipped: " << caption.toStdString();
      if (!needs[c].FreeText) {
        EXPECT_GE(width, needs[c].Contents) << "the cells are cut: " << caption.toStdString();
      }
    }
    EXPECT_LE(total, frame.List->viewport()->width()) << "the last columns lie past the right edge: " << columns;
  }

  tvx::queries::testing::TTestCompany Company;
  tvx::app::testing::TRoadServices Program;
  tvx::kit::testing::TFakeServices Fakes; // today is 15 March 2024: the lists show March
  TGuiDriver Driver;
  tvx::testing::TScriptedPrompter Prompter;
};

TEST_F(ListColumnsRoad, NumbersAndAmountsStayWholeAtTheOpeningSizeAndOnALargeScreen) {
  const TColumnsCase cases[] = {
      {"invoices_list_payments", Maker<TInvoicesListWnd>()},   {"sales_register", Maker<TSalesRegisterWnd>()},
      {"payment_documents_list", Maker<TSlipsListWnd>()},      {"reminders_list", Maker<TRemindersListWnd>()},
      {"interest_notes_list", Maker<TInterestNotesListWnd>()},
  };
  for (const TColumnsCase& c : cases) {
    SCOPED_TRACE(c.Name);
    std::unique_ptr<TObjectListBaseWnd> window = c.Make();
    if (auto* register_ = dynamic_cast<TSalesRegisterWnd*>(window.get())) {
      // The test company's euro invoice without zloty amounts is left out of the register.
      Prompter.Expect(tvx::TPromptKind::Warning, "SALESREGISTERWND", "WarnLeftOutForCurrency");
      register_->SetPrompter(Prompter);
    }
    tvx::kit::UpdateFormTexts(*window);
    window->RunQuery();
    window->RefillList();
    window->show();
    TSelectResultFrame& frame = *window->SelectResultFrame;
    Settle(frame);
    ExpectColumnsInView(frame, "at the opening size");
    TGuiDriver::SaveScreenshot(window.get(), std::string(c.Name) + "_opening.png");

    // Maximised where a window manager does it, else made the screen's size.
    window->showMaximized();
    Settle(frame);
    if (window->width() < 1500) window->resize(1600, 1000);
    Settle(frame);
    ExpectColumnsInView(frame, "maximised");
    TGuiDriver::SaveScreenshot(window.get(), std::string(c.Name) + "_maximised.png");
  }
}

// Two zloty invoices of 500,00 net at 8%: the sums of both, 1 000,00 net and 1 080,00 gross, are
// wider than any cell of their columns.
class InvoicesListAmountsRoad : public ListColumnsRoad {
protected:
  void StoreCompany() override {
    tvx::queries::testing::TCompanyBuilder company(Dbstorage::DBStorage());
    company.AddCustomer({"Hurtownia Zielińscy", "ul. Polna 3\r\n00-001 Warszawa", "526-000-12-46"});
    company.AddProduct({.Name = "Usługa montażu", .NetPrice = Currency(500.0L), .TaxRate = 8});
    for (const char* number : {"FV/1/03/2024", "FV/2/03/2024"})
      company.AddDocument({.Number = number, .Issued = tvx::queries::testing::Day(3, 5), .Lines = {{0, 1}}});
  }
};

TEST_F(InvoicesListAmountsRoad, EveryAmountAndEverySumShowWholeAtTheOpeningSizeInBothLanguages) {
  struct TLanguage {
    const char* Name;
    std::vector<int> Resources;
  };
  const TLanguage languages[] = {{"pl", {10102, 10002, 10202}}, {"en", {10103, 10003, 10203}}};
  for (const TLanguage& language : languages) {
    SCOPED_TRACE(language.Name);
    ASSERT_TRUE(GTL_LoadMultiPartShellRes(language.Resources));
    TInvoicesListWnd window;
    tvx::kit::UpdateFormTexts(window);
    window.RunQuery();
    window.RefillList();
    window.show();
    TSelectResultFrame& frame = *window.SelectResultFrame;
    Settle(frame);
    EXPECT_EQ(window.size(), QSize(1100, 560)) << "the opening size";
    ASSERT_EQ(frame.GetVisibleRowCount(), 2);
    // Both rows selected as the user selects them: the sums are those of both invoices.
    TGuiDriver::Key(frame.List, Qt::Key_A, Qt::ControlModifier);

    // A cell's text is drawn within the style's margins and cut with an ellipsis when it does not fit.
    QTableView* view = frame.List;
    QAbstractItemModel* model = view->model();
    const QFontMetrics cells(view->font());
    const int margins = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
    int amounts = 0;
    for (int c = 0; c < model->columnCount(); ++c) {
      const QString caption = model->headerData(c, Qt::Horizontal).toString().simplified();
      for (int r = 0; r < model->rowCount(); ++r) {
        const QModelIndex cell = model->index(r, c);
        if (!(model->data(cell, Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight)) continue;
        const QString text = model->data(cell).toString();
        ++amounts;
        EXPECT_EQ(cells.elidedText(text, Qt::ElideRight, view->columnWidth(c) - margins), text)
            << caption.toStdString() << " cuts " << text.toStdString();
      }
    }
    EXPECT_GT(amounts, 0) << "the amounts are right-aligned";
    std::vector<std::string> sums;
    for (const QLabel* label : frame.SumPanel->findChildren<QLabel*>()) {
      if (!label->isVisible()) continue;
      // The thousands are set apart by the locale's (non-breaking) space.
      QString shown = label->text().trimmed();
      shown.replace(QChar(0x00A0), QLatin1Char(' ')).replace(QChar(0x202F), QLatin1Char(' '));
      sums.push_back(shown.toStdString());
      // A framed label indents its text by half an "x" from the frame.
      const QFontMetrics metrics(label->font());
      EXPECT_LE(metrics.horizontalAdvance(label->text()) + metrics.horizontalAdvance(QLatin1Char('x')) / 2,
                label->contentsRect().width())
          << "the sum " << label->text().toStdString() << " is cut";
    }
    for (const char* total : {"1 000,00", "1 080,00"})
      EXPECT_NE(std::find(sums.begin(), sums.end(), total), sums.end()) << total;
    TGuiDriver::SaveScreenshot(&window, std::string("invoices_list_sums_") + language.Name + ".png");
  }
}

} // namespace
