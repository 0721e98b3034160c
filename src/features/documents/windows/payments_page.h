// The page every payments window has (the invoice's, the interest note's, the accounting note's):
// the "store payment information" box, the payments list with its column of buttons, and the paid
// and remaining amounts below. A window describes its page by a table (the box's caption, the
// buttons in their order, how the amounts and buttons are laid out) and MakePaymentsPage makes it.
#pragma once

#include "features/documents/windows/payments_frame.h"
#include "ui/kit/base_form.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/form_table.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <vector>

// The controls of the page, members of the window that has it.
struct TPaymentsPage {
  QCheckBox* CBStorePaymentInformation = nullptr;
  TPaymentsFrame* PaymentsFrame = nullptr;
  QPushButton* BAddPayment = nullptr;
  QPushButton* BEditPayment = nullptr;
  QPushButton* BDeletePayment = nullptr;
  QPushButton* BFullPayment = nullptr;
  QLabel* LPaidAmount = nullptr;
  QLabel* LRemainingAmount = nullptr;
};

// One button of the column: the window's member and its name (the key of its caption).
template <class W>
struct TPaymentsPageButton {
  QPushButton* W::*Member;
  const char* Name;
};

template <class W>
struct TPaymentsPageForm {
  // The section of the captions' design texts; none: the section of the window's class, in which
  // its makers caption the controls.
  const char* Section;
  std::vector<TPaymentsPageButton<W>> Buttons;
  // A label above the buttons (none: no label) and its name.
  QLabel* W::*ButtonsLabel = nullptr;
  const char* ButtonsLabelName = "";
  bool AmountsRight = false; // the amounts aligned right
  int ButtonPadding = 0;     // room added around each button's caption
};

// Makes the page's controls on `page` (the window itself or one of its pages) and lays them out;
// the page's layout, to which the window may add.
template <class W>
QVBoxLayout* MakePaymentsPage(W& w, QWidget* page, const TPaymentsPageForm<W>& form) {
  using namespace tvx::kit;
  // A page of the window's own section is captioned by its makers; the notes' windows, one base
  // class for every note, are made before their class has its section and take the design texts of
  // the section their form names.
  const auto caption = [&form](QWidget* control) {
    if (!form.Section) return;
    const QString text = DesignText(form.Section, control->objectName().toStdString());
    if (text.isEmpty()) return;
    SetControlText(control, text);
    control->setProperty(kDesignTextProperty, text);
  };
  w.CBStorePaymentInformation = MakeControl<QCheckBox>(page, "CBStorePaymentInformation");
  caption(w.CBStorePaymentInformation);
  w.PaymentsFrame = new TPaymentsFrame(page);
  auto* buttons = new QVBoxLayout;
  if (form.ButtonsLabel) {
    QLabel* label = MakeControl<QLabel>(page, form.ButtonsLabelName);
    caption(label);
    w.*form.ButtonsLabel = label;
    buttons->addWidget(label);
  }
  for (const TPaymentsPageButton<W>& entry : form.Buttons) {
    QPushButton* button = MakeButton(&w, &w, entry.Name, mrNone);
    caption(button);
    if (page != &w) button->setParent(page);
    if (form.ButtonPadding > 0) button->setMinimumWidth(button->sizeHint().width() + form.ButtonPadding);
    w.*entry.Member = button;
    buttons->addWidget(button);
  }
  buttons->addStretch(1);
  w.LPaidAmount = MakeControl<QLabel>(page, "LPaidAmount");
  w.LRemainingAmount = MakeControl<QLabel>(page, "LRemainingAmount");
  if (form.AmountsRight)
    for (QLabel* label : {w.LPaidAmount, w.LRemainingAmount}) label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  auto* row = new QHBoxLayout;
  row->addWidget(w.PaymentsFrame, 1);
  row->addLayout(buttons);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(w.CBStorePaymentInformation);
  layout->addLayout(row, 1);
  layout->addWidget(w.LPaidAmount);
  layout->addWidget(w.LRemainingAmount);
  return layout;
}
