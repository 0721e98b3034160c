// The one maker of the spin boxes.
#include "ui/kit/spin_box.h"

#include "ui/kit/entry_selection.h"
#include "ui/kit/form_builder.h"

#include <QSpinBox>

namespace tvx::kit {

QSpinBox* MakeSpinBox(QWidget* parent, const char* name) {
  auto* spin = new QSpinBox(parent);
  if (name) {
    spin->setObjectName(QString::fromLatin1(name));
    ApplyDesignText(spin);
  }
  SelectWholeOnEntry(spin);
  return spin;
}

} // namespace tvx::kit
