// Named controls with design texts.
#include "gui/kit/form_builder.h"

#include "gui/kit/base_form.h"

#include <QPushButton>

namespace tvx::kit {

// Sets a window's or control's name and text, and keeps captions and hints also as dynamic
// properties, from which the design text can be read back whatever is shown later.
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
  // A button made with mrNone is not registered with the form.
  if (modalResult != mrNone) form->SetButtonModalResult(button, modalResult);
  return button;
}

} // namespace tvx::kit
