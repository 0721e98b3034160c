// The accounting note's payments window as made, before a language section is applied: its page
// shows the Polish language file's captions of the window's section, each recorded as the design
// text the English windows' check compares, and each button has room around its caption.
#include "features/accounting/windows/accounting_note_dialogs.h"
#include "ui/kit/control_texts.h"
#include "ui/kit/testing/gui_driver.h"

#include <QCheckBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

TEST(AccountingNotePaymentsDesign, ThePageShowsTheCaptionsOfTheWindowsSectionWithRoomAroundThem) {
  tvx::kit::testing::EnsureApplication();
  TAccountingNotePaymentsWnd window;
  const struct {
    QWidget* Control;
    const char* Polish;
  } cases[] = {{window.CBStorePaymentInformation, "Przechowuj informacje o płatnościach dla tej noty"},
               {window.BAddPayment, "Nowa..."},
               {window.BEditPayment, "Edytuj..."},
               {window.BDeletePayment, "Usuń"},
               {window.BFullPayment, "Pełna płatność"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Polish);
    EXPECT_EQ(tvx::kit::ControlText(c.Control).toStdString(), c.Polish);
    EXPECT_EQ(c.Control->property(tvx::kit::kDesignTextProperty).toString().toStdString(), c.Polish);
  }
  for (QPushButton* button : {window.BAddPayment, window.BEditPayment, window.BDeletePayment, window.BFullPayment}) {
    QPushButton bare(button->text());
    EXPECT_GE(button->minimumWidth(), bare.sizeHint().width() + 12) << button->objectName().toStdString();
  }
}

} // namespace
