// The small shared dialogs of the kit: one line of text (TValueWnd), a folder from the folder tree
// (TBrowseFoldersWnd) and the path of a file to write (TSaveFileWnd).
#pragma once

#include "ui/kit/base_form.h"

#include <string>

class QCheckBox;
class QFileSystemModel;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QTreeView;

class TValueWnd : public TBaseForm {
  Q_OBJECT
public:
  explicit TValueWnd(QWidget* owner = nullptr);

  // The edit's text trimmed.
  virtual std::string GetValue() const;
  virtual void SetValue(const std::string& value);
  // OK is enabled while the trimmed text is not empty, or always with AllowEmpty.
  virtual void UpdateOkButton();
  virtual void SetAllowEmpty(bool allow);

  QLineEdit* EValue;
  QPushButton* BOK;
  QPushButton* BCancel;
  bool AllowEmpty = true;

protected:
  void FormShow() override;
};

class TBrowseFoldersWnd : public TBaseForm {
  Q_OBJECT
public:
  explicit TBrowseFoldersWnd(QWidget* owner = nullptr);

  // The start folder on the way in, the chosen one after OK.
  std::string Folder;
  // Shown above the tree.
  std::string Information;

  QLabel* LCaption;
  QTreeView* DirTree;
  QPushButton* BOK;
  QPushButton* BCancel;

protected:
  void FormShow() override;

private:
  void BOKClick();
  QFileSystemModel* FModel;
};

class TSaveFileWnd : public TBaseForm {
  Q_OBJECT
public:
  explicit TSaveFileWnd(QWidget* owner = nullptr);

  virtual std::string GetFileName() const;
  virtual void SetFileName(const std::string& fileName);
  virtual bool GetShowAfterSave() const;
  virtual void UpdateSaveButton();

  std::string DefaultExt;
  // In the toolkit's form: "PDF (*.pdf);;All files (*)".
  std::string Filter;

  QLineEdit* EPath;
  QToolButton* SBPath;
  QCheckBox* CBOpen;
  QPushButton* BSave;
  QPushButton* BCancel;

protected:
  void FormShow() override;

private:
  void SBPathClick();
};
