// The colour dialog as a replaceable service beside the file dialogs: the real one asks the user,
// tests put a scripted one in.
#pragma once

#include <QColor>

#include <memory>
#include <optional>

class QWidget;

namespace tvx::kit {

// Asks the user for a colour; no value when the user cancels.
class IColorDialog {
public:
  virtual ~IColorDialog() = default;
  virtual std::optional<QColor> Choose(QWidget* owner, const QColor& initial) = 0;
};

// The dialog in use: the toolkit's own until one is set (on the offscreen platform it declines).
IColorDialog& ColorDialog();
// Puts the given dialog in (null: the real one back); returns the one it replaces.
std::unique_ptr<IColorDialog> SetColorDialog(std::unique_ptr<IColorDialog> dialog);

} // namespace tvx::kit
