// The toolkit's colour dialog as the program shows it: its spin boxes keep what is typed, a text
// that is no number within their bounds noted as it is left and refused by OK, the dialog open.
#include "core/translation/testing/language_fixture.h"
#include "ui/kit/refusal_note.h"
#include "ui/kit/services.h"
#include "ui/kit/testing/fake_services.h"
#include "ui/kit/testing/gui_driver.h"
#include "ui/kit/testing/user_clicks.h"
#include "ui/kit/testing/user_keys.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace tvx::kit::testing;
using namespace tvx::translation::testing;

namespace {

TEST(ColorDialog, ASpinBoxKeepsATextOutOfItsBoundsAndOKWaitsForANumber) {
  TGuiDriver driver;
  TFakeServices fakes;
  TActiveLanguage polish(kGuiPolish);
  std::unique_ptr<QColorDialog> dialog = tvx::kit::MakeColorDialog(nullptr, QColor(10, 20, 30));
  QSpinBox* red = nullptr;
  for (QSpinBox* spin : dialog->findChildren<QSpinBox*>())
    if (spin->value() == 10 && spin->maximum() == 255) red = spin;
  ASSERT_NE(red, nullptr);
  dialog->show();
  UserClicks(red);
  UserTypes(QStringLiteral("2O0"));
  UserPresses(Qt::Key_Tab);
  TGuiDriver::ProcessEvents();
  EXPECT_EQ(red->text(), "2O0") << "kept as typed";
  EXPECT_NE(tvx::kit::RefusalNoteOf(red).toStdString().find("od 0 do 255, a wpisano w nim „2O0”"), std::string::npos)
      << tvx::kit::RefusalNoteOf(red).toStdString();

  fakes.Boxes->Expect(IDOK, "„2O0”. Nic nie zapisano");
  UserClicks(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok));
  TGuiDriver::ProcessEvents();
  EXPECT_TRUE(dialog->isVisible()) << "OK waits for a number";
  EXPECT_TRUE(red->hasFocus());
  UserTypes(QStringLiteral("200"));
  UserClicks(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok));
  TGuiDriver::ProcessEvents();
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(dialog->selectedColor(), QColor(200, 20, 30));
  EXPECT_TRUE(fakes.Boxes->Done());
}

} // namespace
