// TSeqNoModeFrame, the choice of the numbering mode (0 typed, 1 typed with the last number as a
// hint, 2 automatic), and TSeqNoTemplatesWnd, the dialog of the numbering templates of every
// document kind with an example of the next number.
#pragma once

#include "core/base/seqno_templates.h"
#include "ui/kit/base_form.h"

#include <QWidget>

#include <cstdint>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

class TSeqNoModeFrame : public QWidget {
  Q_OBJECT

public:
  explicit TSeqNoModeFrame(QWidget* parent = nullptr);
  // 1 for the second item, 2 for the third, 0 for the first or none.
  virtual uint32_t GetMode() const;
  // Modes 0, 1, 2; any other leaves the selection.
  virtual void SetMode(uint32_t mode);

  QComboBox* CBSeqNoMode;
  // The user picked an item.
  std::function<void(TSeqNoModeFrame* sender)> OnModeChange;

protected:
  void focusInEvent(QFocusEvent* event) override;
};

class TSeqNoTemplatesWnd : public TBaseForm {
  Q_OBJECT

public:
  explicit TSeqNoTemplatesWnd(QWidget* owner = nullptr);

  virtual void BackupTemplates() { FBackup.Copy(FWorking); }
  virtual void RestoreTemplates() { FWorking.Copy(FBackup); }
  // The selected template into the controls, and back.
  virtual void ShowTemplate();
  virtual void StoreTemplate();
  // The next number the selected template gives today.
  virtual void UpdateExample();
  // Each list item's template: the working copy's at its position.
  virtual void BindDocumentTypes();
  virtual void UpdatePaddingControls();
  // The working copy from the settings' templates, and back.
  virtual void LoadTemplates();
  virtual void StoreTemplates();

  const TSeqNoTemplates& Working() const { return FWorking; }

  QGroupBox* GBDocumentType;
  QComboBox* CBDocumentType;
  QGroupBox* GBTemplate;
  QLabel* LPrefix;
  QLineEdit* EPrefix;
  QLabel* LSuffix;
  QLineEdit* ESuffix;
  QLabel* LFixedRemark;
  QCheckBox* CBLPadding;
  QLabel* LMinNumbers;
  QSpinBox* UDLPadding; // its read-only edit is ELPadding
  QGroupBox* GBExample;
  QLineEdit* EExample;
  QPushButton* BOK;
  QPushButton* BCancel;

protected:
  void FormShow() override;

private:
  // The template of the selected item; null when none is selected.
  TSeqNoTemplate* Selected() const;
  void EPrefixChange();
  void CBLPaddingClick();
  void UDLPaddingChange();

  TSeqNoTemplates FWorking;
  TSeqNoTemplates FBackup;
  bool FFilling = false;
};

// The dialog's single instance, while the documents page exists.
extern TSeqNoTemplatesWnd* SeqNoTemplatesWnd;
