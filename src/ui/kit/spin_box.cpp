// The one maker of the spin boxes.
#include "ui/kit/spin_box.h"

#include "ui/kit/form_builder.h"
#include "ui/kit/number_field.h"

#include <QSpinBox>

namespace tvx::kit {

QSpinBox* MakeSpinBox(QWidget* parent, const char* name, QWidget* caption) {
  auto* spin = new QSpinBox(parent);
  if (name) {
    spin->setObjectName(QString::fromLatin1(name));
    ApplyDesignText(spin);
  }
  MakeSpinField(spin, caption);
  return spin;
}

} // namespace tvx::kit
