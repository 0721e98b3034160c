// Named controls with design texts; rows of buttons.
#include "gui/kit/core/form_builder.h"

#include "gui/kit/core/base_form.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace tvx::kit {

// Sets names and texts on windows and controls and arranges them in layouts. Captions and hints
// are stored twice, as shown and as a dynamic property, so the design text can still be read after
// the shown one changes.
void SetFormDesign(TBaseForm* form, const char* name, const QString& caption) {
  form->setObjectName(QString::fromLatin1(name));
  form->setWindowTitle(caption);
  form->setProperty(kDesignTextProperty, caption);
}

void SetDesignHint(QWidget* control, const QString& hint) {
  control->setToolTip(hint);
  control->setProperty(kDesignHintProperty, hint);
}

QPushButton* MakeButton(TBaseForm* form, QWidget* parent, const char* name, const QString& designText,
                        int modalResult) {
  auto* button = MakeControl<QPushButton>(parent, name, designText);
  // With mrNone the form is not told about the button at all.
  if (modalResult != mrNone) form->SetButtonModalResult(button, modalResult);
  return button;
}

QHBoxLayout* ButtonRow(std::initializer_list<QWidget*> left, std::initializer_list<QWidget*> right) {
  // The layout has no parent yet; the caller must install it in a widget or another layout.
  auto* row = new QHBoxLayout;
  for (QWidget* button : left) row->addWidget(button);
  row->addStretch(1);
  for (QWidget* button : right) row->addWidget(button);
  return row;
}

int AddLabelledRows(QGridLayout* grid, std::initializer_list<std::pair<QLabel*, QWidget*>> rows, int firstRow,
                    Qt::Alignment labelAlignment) {
  int row = firstRow;
  for (const auto& [label, control] : rows) {
    grid->addWidget(label, row, 0, labelAlignment);
    // The row advances only here, after the label has used it: two pairs from row 3 fill 3 and 4,
    // and 5 is returned.
    grid->addWidget(control, row++, 1);
  }
  return row;
}

} // namespace tvx::kit
