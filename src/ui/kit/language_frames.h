// The language pickers that windows embed: one for the GUI languages, one for the document languages.
#pragma once

#include <QWidget>

#include <cstdint>

class QComboBox;
class TLanguageContainer;

// A combo box of languages. Each item holds its language's code, not the record, so that a picker
// filled before the user languages were registered anew never points at a freed record.
class TLanguageFrameBase : public QWidget {
  Q_OBJECT

public:
  explicit TLanguageFrameBase(QWidget* parent = nullptr);

  // Fills the combo from the frame's registry.
  virtual void Load() = 0;
  // Selects the first item of that code; none when no item has it.
  void SetSelection(std::int32_t code);
  // The selected item's code, -1 when none is selected.
  std::int32_t GetSelection() const;
  bool GetEnabled() const;
  void SetEnabled(bool value);
  // The text of the item of that code, empty when none has it.
  QString ItemText(std::int32_t code) const;

  QComboBox* CBLanguage;

protected:
  // One item per record: its name, with " (" ISO code ")" after it (always, or only when the
  // code is not empty).
  void Fill(const TLanguageContainer& languages, bool codeAlways);
  void focusInEvent(QFocusEvent* event) override;
};

class TDocLanguageFrame : public TLanguageFrameBase {
  Q_OBJECT

public:
  explicit TDocLanguageFrame(QWidget* parent = nullptr);
  void Load() override;
};

class TGUILanguageFrame : public TLanguageFrameBase {
  Q_OBJECT

public:
  explicit TGUILanguageFrame(QWidget* parent = nullptr);
  void Load() override;
};
