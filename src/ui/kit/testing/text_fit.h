// Tests: finds the controls of a shown window whose text does not fit them (cut, squeezed or
// past the window's edge), for the fit tests of every window in every GUI language.
#pragma once

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

#include <string>
#include <vector>

namespace tvx::kit::testing {

namespace detail {

inline std::string Describe(const QWidget* control, const QString& text, const std::string& problem) {
  return control->window()->objectName().toStdString() + "/" + control->objectName().toStdString() + " \"" +
         text.toStdString() + "\": " + problem;
}

inline std::string SizeText(QSize need, QSize has) {
  return "needs " + std::to_string(need.width()) + " x " + std::to_string(need.height()) + ", has " +
         std::to_string(has.width()) + " x " + std::to_string(has.height());
}

// The room a button's style leaves for its text (and icon) against what they need.
inline std::vector<std::string> ButtonProblems(const QAbstractButton* button) {
  QStyleOptionButton option;
  option.initFrom(button);
  option.text = button->text();
  option.icon = button->icon();
  option.iconSize = button->iconSize();
  QStyle::SubElement contents = QStyle::SE_PushButtonContents;
  if (qobject_cast<const QCheckBox*>(button)) {
    contents = QStyle::SE_CheckBoxContents;
  } else if (qobject_cast<const QRadioButton*>(button)) {
    contents = QStyle::SE_RadioButtonContents;
  } else if (!qobject_cast<const QPushButton*>(button)) {
    return {};
  }
  const QRect room = button->style()->subElementRect(contents, &option, button);
  QSize need = button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
  if (!button->icon().isNull()) need.rwidth() += button->iconSize().width() + 4;
  if (need.width() <= room.width() && need.height() <= room.height()) return {};
  return {Describe(button, button->text(), "text " + SizeText(need, room.size()))};
}

inline std::vector<std::string> LabelProblems(const QLabel* label) {
  if (label->wordWrap()) {
    const int need = label->heightForWidth(label->width());
    if (need <= label->height()) return {};
    return {Describe(label, label->text(),
                     "wrapped text needs height " + std::to_string(need) + ", has " + std::to_string(label->height()))};
  }
  const QSize need = label->sizeHint();
  if (need.width() <= label->width() && need.height() <= label->height()) return {};
  return {Describe(label, label->text(), SizeText(need, label->size()))};
}

} // namespace detail

// Every visible label, button, check box, radio button and group box of the window with a text
// that its control cannot show whole, or that lies partly outside the window; empty when all fit.
// Labels whose width the layout ignores on purpose (a status line that is cut) are skipped.
inline std::vector<std::string> UnfitTexts(const QWidget* window) {
  std::vector<std::string> problems;
  auto add = [&problems](std::vector<std::string> found) {
    problems.insert(problems.end(), found.begin(), found.end());
  };
  for (const QWidget* control : window->findChildren<QWidget*>()) {
    if (!control->isVisibleTo(window) || control->window() != window) continue;
    bool hasText = false;
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
      hasText = !label->text().isEmpty();
      if (hasText && label->sizePolicy().horizontalPolicy() != QSizePolicy::Ignored) add(detail::LabelProblems(label));
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
      hasText = !button->text().isEmpty();
      if (hasText) add(detail::ButtonProblems(button));
    } else if (const auto* group = qobject_cast<const QGroupBox*>(control)) {
      hasText = !group->title().isEmpty();
      const QSize need = group->minimumSizeHint();
      if (hasText && need.width() > group->width())
        add({detail::Describe(group, group->title(), "title " + detail::SizeText(need, group->size()))});
    }
    if (!hasText) continue;
    const QRect inWindow(control->mapTo(window, QPoint(0, 0)), control->size());
    if (!window->rect().contains(inWindow))
      add({detail::Describe(control, control->property("text").toString(),
                            "lies outside the window's " + std::to_string(window->width()) + " x " +
                                std::to_string(window->height()))});
  }
  return problems;
}

// Whether the line edit shows the text whole, without scrolling it: with the caret at its end, its
// first character stands where an empty edit puts the caret. The edit's text and caret are as
// they were afterwards.
inline bool LineEditShowsWhole(QLineEdit* edit, const QString& text) {
  const QString kept = edit->text();
  const int caret = edit->cursorPosition();
  const bool modified = edit->isModified();
  edit->setText(QString());
  edit->repaint(); // the edit scrolls its text as it paints it
  const int start = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().x();
  edit->setText(text);
  edit->setCursorPosition(static_cast<int>(text.size()));
  edit->repaint();
  edit->setCursorPosition(0); // where the first character now stands, as the edit was painted
  const bool whole = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().x() >= start;
  edit->setText(kept);
  edit->setCursorPosition(caret);
  edit->setModified(modified);
  return whole;
}

} // namespace tvx::kit::testing
