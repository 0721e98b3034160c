// Tests of the layout designer's windows: the output windows' fixture, mouse drags by control
// name, a picture file of a given size, and the settings page's part in opening the designer.
#pragma once

#include "core/base/layout_templates.h"
#include "core/base/settings_store.h"
#include "ui/kit/qt_colors.h"
#include "ui/kit/testing/gui_driver.h"
#include "ui/kit/testing/scripted_color_dialog.h"
#include "ui/print/designer/colors_wnd.h"
#include "ui/print/designer/designer_wnd.h"
#include "ui/print/windows/testing/print_windows_fixture.h"

#include <QImage>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tvx::print::testing {

// Presses the left button at `at` of the control, moves the mouse by `by` and releases it there.
// With release false the button stays down (the drag is looked at before it ends).
inline void MouseDrag(QWidget* control, QPoint at, QPoint by, bool release = true) {
  const QPoint start = control->mapToGlobal(at);
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(start), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(control, &press);
  const QPoint end = start + by;
  QMouseEvent move(QEvent::MouseMove, QPointF(control->mapFromGlobal(end)), QPointF(end), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QCoreApplication::sendEvent(control, &move);
  if (release) {
    QMouseEvent up(QEvent::MouseButtonRelease, QPointF(control->mapFromGlobal(end)), QPointF(end), Qt::LeftButton,
                   Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(control, &up);
  }
  kit::testing::TGuiDriver::ProcessEvents();
}

inline void MouseRelease(QWidget* control) {
  const QPoint at = control->mapFromGlobal(QCursor::pos());
  QMouseEvent up(QEvent::MouseButtonRelease, QPointF(at), QPointF(QCursor::pos()), Qt::LeftButton, Qt::NoButton,
                 Qt::NoModifier);
  QCoreApplication::sendEvent(control, &up);
  kit::testing::TGuiDriver::ProcessEvents();
}

// Puts in, for its lifetime, a colour dialog whose answer is a function of the colour, as a layout
// holds it, that the dialog opens on.
class TLayoutColorAnswers : public kit::testing::TColorAnswerScope {
public:
  explicit TLayoutColorAnswers(std::function<std::optional<TColor>(TColor start)> answer)
      : TColorAnswerScope([answer = std::move(answer)](const QColor& initial) -> std::optional<QColor> {
          const std::optional<TColor> chosen = answer(FromQColor(initial));
          if (!chosen) return std::nullopt;
          return ToQColor(*chosen);
        }) {}
};

// A template's invoice form in the settings file, as text.
inline std::string InvoiceFormText(const TInvoiceTemplate& t) {
  TDBSafeMemIniFile ini;
  t.WriteInvoiceForm(ini);
  return ini.Text();
}

class TDesignerTest : public TPrintWindowsTest {
protected:
  // Writes a picture of that many pixels; its path.
  std::string Picture(const std::string& name, int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    const QString path = FPictures.filePath(QString::fromStdString(name));
    EXPECT_TRUE(image.save(path));
    return path.toStdString();
  }
  std::string PictureFolder() const { return FPictures.path().toStdString(); }

  // What the settings page does: the designer edits a copy of the template, which the template
  // takes back on OK. The modal result.
  int EditInDesigner(TDesignerWnd& wnd, TDocumentTemplate& settingsTemplate,
                     std::function<void(TDesignerWnd&)> script) {
    std::unique_ptr<TDocumentTemplate> copy = settingsTemplate.Prolifer();
    copy->Copy(settingsTemplate);
    wnd.FDocumentTemplate = copy.get();
    wnd.LoadData();
    const int result = Show<TDesignerWnd>(wnd, std::move(script));
    if (result == mrOk) settingsTemplate.Copy(*copy);
    wnd.FDocumentTemplate = nullptr;
    wnd.LoadData();
    return result;
  }

private:
  QTemporaryDir FPictures;
};

} // namespace tvx::print::testing
