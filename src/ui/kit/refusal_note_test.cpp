// The refusal note's place and life: it leaves the window's buttons readable, and it goes with the
// page of its field when another tab or another page is shown.
#include "ui/kit/refusal_note.h"

#include "core/base/locale_conv.h"
#include "core/translation/testing/language_fixture.h"
#include "ui/kit/base_form.h"
#include "ui/kit/number_field.h"
#include "ui/kit/testing/fake_services.h"
#include "ui/kit/testing/gui_driver.h"
#include "ui/kit/testing/user_clicks.h"
#include "ui/kit/testing/user_keys.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

using namespace tvx::kit;
using namespace tvx::kit::testing;
using namespace tvx::translation::testing;

namespace {

// A small window as the discount's is: a few rows, the last of them a number field, and the row of
// OK and Anuluj under it, closer than the note is tall; beside, two pages of fields (tabs, and
// pages chosen from a list).
class TNoteDialog : public TBaseForm {
public:
  TNoteDialog() {
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    ENote = new QLineEdit(this);
    grid->addWidget(ENote, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Opcja")), 1, 0);
    EPercent = MakeNumberEdit(this, "EPercent", TNumberKind::Percent);
    grid->addWidget(EPercent, 2, 1);
    layout->addLayout(grid);
    Tabs = new QTabWidget(this);
    auto* first = new QWidget;
    EOnTab = MakeNumberEdit(first, "EOnTab", TNumberKind::Percent);
    (new QVBoxLayout(first))->addWidget(EOnTab);
    Tabs->addTab(first, QStringLiteral("Ogólne"));
    Tabs->addTab(new QLabel(QStringLiteral("Adres")), QStringLiteral("Adres"));
    layout->addWidget(Tabs);
    Pages = new QStackedWidget(this);
    auto* page = new QWidget;
    EOnPage = MakeNumberEdit(page, "EOnPage", TNumberKind::Percent);
    (new QVBoxLayout(page))->addWidget(EOnPage);
    Pages->addWidget(page);
    Pages->addWidget(new QLabel(QStringLiteral("NIP")));
    layout->addWidget(Pages);
    auto* buttons = new QHBoxLayout;
    BOK = new QPushButton(QStringLiteral("OK"), this);
    BCancel = new QPushButton(QStringLiteral("Anuluj"), this);
    buttons->addStretch();
    buttons->addWidget(BOK);
    buttons->addWidget(BCancel);
    layout->addLayout(buttons);
    // Room under the buttons, as a window of a fixed size leaves it.
    layout->addStretch();
    Tabs->hide();
    Pages->hide();
    resize(380, 190);
  }
  QLineEdit* EPercent;
  QLineEdit* ENote;
  QTabWidget* Tabs;
  QLineEdit* EOnTab;
  QStackedWidget* Pages;
  QLineEdit* EOnPage;
  QPushButton* BOK;
  QPushButton* BCancel;
};

class RefusalNote : public ::testing::Test {
protected:
  void SetUp() override {
    SetRegionalSettings({",", "\u00A0"});
    Dialog.show();
    ActivateWindowOf(Dialog.ENote);
  }
  // The text typed into the field and the field left with Tab: refused, its note shown.
  QLabel* Refuse(QLineEdit* field) {
    UserClicks(field);
    UserTypes(QStringLiteral("dużo"));
    UserPresses(Qt::Key_Tab);
    TGuiDriver::ProcessEvents();
    EXPECT_FALSE(RefusalNoteOf(field).isEmpty());
    return ShownRefusalNote(&Dialog);
  }
  static QRect InWindow(const QWidget* widget) { return {widget->mapTo(widget->window(), QPoint()), widget->size()}; }

  TGuiDriver Driver;
  TFakeServices Fakes;
  TActiveLanguage Polish{kGuiPolishPart1};
  TNoteDialog Dialog;
};

TEST_F(RefusalNote, StandsClearOfTheWindowsButtonsAndOfItsField) {
  QLabel* note = Refuse(Dialog.EPercent);
  ASSERT_NE(note, nullptr);
  const QRect place = note->geometry();
  ASSERT_GT(InWindow(Dialog.EPercent).bottom() + place.height(), InWindow(Dialog.BOK).top())
      << "the note under the field would lie over the buttons";
  for (const QPushButton* button : {Dialog.BOK, Dialog.BCancel})
    EXPECT_FALSE(place.intersects(InWindow(button))) << button->text().toStdString() << " stays readable";
  EXPECT_FALSE(place.intersects(InWindow(Dialog.EPercent))) << "the field stays readable";
  EXPECT_TRUE(Dialog.rect().contains(place)) << "inside the window";
}

// The field's page put away by another tab or another page of a list of pages: its note goes, and
// comes back with the field entered again.
TEST_F(RefusalNote, GoesWithItsPage) {
  struct TCase {
    const char* Name;
    QWidget* Holder;
    QLineEdit* Field;
    std::function<void(int)> Show;
  };
  const TCase cases[] = {
      {"a tab", Dialog.Tabs, Dialog.EOnTab, [this](int i) { Dialog.Tabs->setCurrentIndex(i); }},
      {"a page", Dialog.Pages, Dialog.EOnPage, [this](int i) { Dialog.Pages->setCurrentIndex(i); }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Dialog.Tabs->setVisible(c.Holder == Dialog.Tabs);
    Dialog.Pages->setVisible(c.Holder == Dialog.Pages);
    Dialog.resize(380, 400);
    TGuiDriver::ProcessEvents();
    c.Show(0);
    ASSERT_NE(Refuse(c.Field), nullptr);
    c.Show(1);
    TGuiDriver::ProcessEvents();
    EXPECT_EQ(ShownRefusalNote(&Dialog), nullptr) << "the other page shows no note of a field it does not hold";
    c.Show(0);
    UserClicks(c.Field);
    EXPECT_NE(ShownRefusalNote(&Dialog), nullptr) << "back in the field, its note again";
    // The page put away while the field has the focus: the refusal as the focus leaves the field
    // shows no note of it either.
    c.Show(1);
    TGuiDriver::ProcessEvents();
    EXPECT_EQ(ShownRefusalNote(&Dialog), nullptr) << "put away from the field";
    EXPECT_FALSE(RefusalNoteOf(c.Field).isEmpty()) << "the mark stays";
    c.Show(0);
    ClearRefusalNote(c.Field);
  }
}

} // namespace
