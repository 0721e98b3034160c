// Road test: the invoices list opened from the main window's toolbar over small amounts, closed,
// opened again in the same run after invoices of millions were issued: every amount cell as its
// delegate paints it and every sum as its label shows it is the whole number or visibly cut with
// an ellipsis, never a shorter number; the same after the user narrows an amount column.
#include "app/fixture/startup_fixture.h"
#include "core/queries/testing/company_builder.h"
#include "core/storage/db_storage.h"
#include "features/invoices/windows/list/invoices_list_wnd.h"
#include "ui/kit/testing/desktop_user.h"
#include "ui/kit/testing/painted_texts.h"
#include "ui/lists/base/result_frame.h"
#include "ui/lists/filters/period_filter_wnd.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QTableView>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace tvx::kit::testing;

namespace {

constexpr QChar kEllipsis(0x2026);

// The thousands are set apart by the locale's (non-breaking) space.
std::string Plain(QString text) {
  text.replace(QChar(0x00A0), QLatin1Char(' ')).replace(QChar(0x202F), QLatin1Char(' '));
  return text.trimmed().toStdString();
}

// An amount aligned right is shown whole, or cut on the left with the ellipsis there and its
// right part (the last digits, the grosze) kept.
bool WholeOrCutAtLeft(const QString& shown, const QString& whole) {
  if (shown == whole) return true;
  return shown.size() > 1 && shown.front() == kEllipsis && whole.endsWith(shown.mid(1));
}

class ListAmountsRoad : public tvx::app::testing::ProgramRoadFixture {
protected:
  ListAmountsRoad() {
    Program.Company = [](TMySettings& s) {
      s.SetShowPaymentTerms(true); // the paid and remaining amounts listed beside the sums
    };
    Program.HintsAsInANewCompany = false;
    // The main window as the user first sees it: shown, its welcome screen read and closed.
    Program.Shown = true;
  }
  void SetUp() override {
    ProgramRoadFixture::SetUp();
    Company = std::make_unique<tvx::queries::testing::TCompanyBuilder>(Dbstorage::DBStorage());
    Company->AddCustomer({"Hurtownia Zielińscy", "ul. Polna 3\r\n00-001 Warszawa", "526-000-12-46"});
  }
  void TearDown() override {
    Company.reset();
    TGuiDriver::ProcessEvents();
    ProgramRoadFixture::TearDown();
  }

  // Invoices of one line of a product at 8% VAT, issued today.
  void IssueInvoices(const std::vector<const char*>& numbers, Currency netPrice) {
    const std::size_t product = Company->AddProduct({.Name = "Usługa montażu", .NetPrice = netPrice, .TaxRate = 8});
    for (const char* number : numbers)
      Company->AddDocument({.Number = number, .Issued = KitToday(), .Lines = {{product, 1}}});
  }

  // Every amount of the list and every sum under it reads as the whole number or shows that it is
  // cut; these sums are shown whole.
  static void ExpectAmountsWholeOrMarked(TSelectResultFrame& frame, const std::vector<std::string>& sums,
                                         const std::string& where) {
    SCOPED_TRACE(where);
    QTableView* view = frame.List;
    QAbstractItemModel* model = view->model();
    int amounts = 0;
    for (int c = 0; c < model->columnCount(); ++c) {
      const std::string caption = model->headerData(c, Qt::Horizontal).toString().simplified().toStdString();
      for (int r = 0; r < model->rowCount(); ++r) {
        const QModelIndex cell = model->index(r, c);
        if (!(model->data(cell, Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight)) continue;
        const QString whole = model->data(cell).toString();
        if (whole.isEmpty()) continue;
        ++amounts;
        const QRect rect = view->visualRect(cell);
        QString shown;
        for (const TPaintedText& painted : PaintedCellTexts(view, cell)) {
          shown += painted.Text;
          EXPECT_TRUE(painted.Left >= rect.left() - 0.5 && painted.Right <= rect.right() + 1.5)
              << caption << ": \"" << painted.Text.toStdString() << "\" runs past its cell and is clipped";
        }
        // An invoice without payment tracking shows a dash for what is paid and left to pay.
        if (shown == QLatin1String("-")) continue;
        EXPECT_TRUE(WholeOrCutAtLeft(shown, whole))
            << caption << " shows \"" << Plain(shown) << "\" for " << Plain(whole);
      }
    }
    EXPECT_GT(amounts, 0) << "the amounts are right-aligned";
    // Each sum label under its column: the frame's sum whole, or cut with the ellipsis.
    std::vector<std::string> shownSums;
    for (const TSumCell& cell : frame.SumCells()) {
      const auto* label = frame.SumPanel->findChild<QLabel*>(QStringLiteral("Sum%1").arg(cell.ColumnId));
      ASSERT_NE(label, nullptr);
      if (!label->isVisible()) continue;
      const QString text = label->text();
      shownSums.push_back(Plain(text));
      // A framed label indents its text by half an "x" from the frame.
      const QFontMetrics metrics(label->font());
      EXPECT_LE(metrics.horizontalAdvance(text) + metrics.horizontalAdvance(QLatin1Char('x')) / 2,
                label->contentsRect().width())
          << "the sum \"" << Plain(text) << "\" stands wider than its label and is clipped";
      EXPECT_TRUE(WholeOrCutAtLeft(text.trimmed(), QString::fromStdString(cell.Text).trimmed()))
          << "the sum " << Plain(QString::fromStdString(cell.Text)) << " shows \"" << Plain(text) << "\"";
    }
    for (const std::string& sum : sums)
      EXPECT_NE(std::find(shownSums.begin(), shownSums.end(), sum), shownSums.end()) << sum << " is shown whole";
  }

  // The user drags the right edge of the column's header to the left.
  static void NarrowColumn(QHeaderView* header, int column, int by) {
    QWidget* viewport = header->viewport();
    const QPoint from(header->sectionViewportPosition(column) + header->sectionSize(column) - 1, header->height() / 2);
    const QPoint to = from - QPoint(by, 0);
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, from);
    QMouseEvent move(QEvent::MouseMove, QPointF(to), viewport->mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, to);
  }
  // The column of this caption.
  static int ColumnOf(QTableView* view, const QString& caption) {
    for (int c = 0; c < view->model()->columnCount(); ++c)
      if (view->model()->headerData(c, Qt::Horizontal).toString().simplified() == caption) return c;
    return -1;
  }

  std::unique_ptr<tvx::queries::testing::TCompanyBuilder> Company;
};

TEST_F(ListAmountsRoad, SumsAndAmountsOfMillionsShowWholeOrCutWithAMarkWhenTheListOpensAgain) {
  THintsAsInANewCompany hints;
  // Two invoices of 540,00 gross; then two of 13 346 347,58 (12 357 729,24 net and 988 618,34 VAT).
  IssueInvoices({"FV/1/2024", "FV/2/2024"}, Currency(500.0L));
  auto* open = Main->findChild<QToolButton*>(QStringLiteral("TBIssuedInvoices"));
  ASSERT_NE(open, nullptr);
  const auto frame = [] {
    auto* window = qobject_cast<TInvoicesListWnd*>(QApplication::activeModalWidget());
    return window ? window->SelectResultFrame : nullptr;
  };
  const auto selectAll = [&frame] {
    if (TSelectResultFrame* f = frame()) QTest::keyClick(f->List, Qt::Key_A, Qt::ControlModifier);
  };
  bool looked = false;
  TDesktopUser user;
  user.Click(open).Look(selectAll).Look([&] {
    TSelectResultFrame* f = frame();
    ASSERT_NE(f, nullptr) << "the invoices list is open";
    ASSERT_EQ(f->GetVisibleRowCount(), 2);
    ExpectAmountsWholeOrMarked(*f, {"1 000,00", "1 080,00"}, "small amounts");
    looked = true;
  });
  user.Play();
  ASSERT_TRUE(looked);

  IssueInvoices({"FV/3/2024", "FV/4/2024"}, Currency(12357729.24L));
  looked = false;
  user.Click(open).Look(selectAll).Look([&] {
    TSelectResultFrame* f = frame();
    ASSERT_NE(f, nullptr) << "the invoices list is open again";
    ASSERT_EQ(f->GetVisibleRowCount(), 4);
    ExpectAmountsWholeOrMarked(*f, {"24 716 458,48", "26 693 775,16"}, "opened again over millions");
    const int gross = ColumnOf(f->List, QStringLiteral("Suma brutto"));
    ASSERT_GE(gross, 0);
    const int before = f->List->columnWidth(gross);
    NarrowColumn(f->List->horizontalHeader(), gross, before / 4);
    QCoreApplication::processEvents();
    ASSERT_LT(f->List->columnWidth(gross), before) << "the column is narrowed";
    // The net sum stays whole beside the narrowed gross one.
    ExpectAmountsWholeOrMarked(*f, {"24 716 458,48"}, "Suma brutto narrowed");
    const auto* grossSum = f->SumPanel->findChild<QLabel*>(QStringLiteral("Sum%1").arg(f->GetColumnField(gross)));
    ASSERT_NE(grossSum, nullptr);
    EXPECT_TRUE(grossSum->text().trimmed().startsWith(kEllipsis))
        << "the narrowed column's sum shows that it is cut: " << Plain(grossSum->text());
    looked = true;
  });
  user.Play();
  ASSERT_TRUE(looked);
}

} // namespace
