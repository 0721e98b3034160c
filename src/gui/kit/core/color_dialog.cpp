// The toolkit's colour dialog behind the kit's replaceable service.
#include "gui/kit/core/color_dialog.h"

#include <QColorDialog>
#include <QGuiApplication>

#include <utility>

namespace tvx::kit {

namespace {

class TQtColorDialog final : public IColorDialog {
public:
  std::optional<QColor> Choose(QWidget* owner, const QColor& initial) override {
    // Nobody can answer a dialog on the offscreen platform.
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) return std::nullopt;
    const QColor chosen = QColorDialog::getColor(initial, owner);
    if (!chosen.isValid()) return std::nullopt;
    return chosen;
  }
};

std::unique_ptr<IColorDialog>& Slot() {
  static std::unique_ptr<IColorDialog> dialog = std::make_unique<TQtColorDialog>();
  return dialog;
}

} // namespace

IColorDialog& ColorDialog() { return *Slot(); }

std::unique_ptr<IColorDialog> SetColorDialog(std::unique_ptr<IColorDialog> dialog) {
  std::unique_ptr<IColorDialog> old = std::move(Slot());
  Slot() = dialog ? std::move(dialog) : std::make_unique<TQtColorDialog>();
  return old;
}

} // namespace tvx::kit
