// TBackupWnd: the local backup window: a copy of the database or of the settings into a file of
// the user's choice, and the restore of either from such a file. Made once and reused; the main
// window binds the two restore events while it shows it.
#pragma once

#include "features/backup/rules/backup_controller.h"
#include "ui/kit/base_form.h"

#include <functional>
#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class QWidget;

namespace tvx::backup {

class TBackupWnd : public TBaseForm {
  Q_OBJECT

public:
  explicit TBackupWnd(QWidget* owner = nullptr);

  // Called right before the settings are replaced from a file, and right after; empty: none.
  void SetOnBeforeRestore(std::function<void()> event) { FEvents.Before = std::move(event); }
  void SetOnAfterRestore(std::function<void()> event) { FEvents.After = std::move(event); }
  bool HasRestoreEvents() const { return FEvents.Before || FEvents.After; }

  // The enabling and texts of the controls from the controls and the chosen source.
  virtual void UpdateControls();
  // A new destination name of the chosen type in the destination's folder, one no file has; in
  // CopiesFolder when the destination names no folder or one in the company's data folder.
  virtual void SuggestDestination();
  // The folder proposed for copies, outside the data they copy; when empty the user's documents
  // folder (the home folder when there is none).
  std::string CopiesFolder;
  virtual TArchiveType ArchiveTypeOf(const std::string& fileName) const;

  // The source last examined (none until one is chosen).
  TArchiveType ArchiveType() const { return FController.Source().Type; }
  TDateTime ArchiveTime() const { return FController.Source().Time; }

  void OnShellLoaded() override;

  QTabWidget* PGC;
  QWidget* TSBackup;
  QWidget* TSRestore;
  QPushButton* BClose;
  QLabel* LBackup;
  QLabel* LTargetType;
  QRadioButton* RBDatabase;
  QRadioButton* RBSettings;
  QLabel* LDestinationFile;
  QLineEdit* EDestinationFile;
  QToolButton* SBDestinationFile;
  QCheckBox* CBCompress;
  QPushButton* BBackup;
  QLabel* LRestore;
  QLabel* LSourceFile;
  QLineEdit* ESourceFile;
  QToolButton* SBSourceFile;
  QLabel* LArchiveDateTime;
  QLabel* LSourceType;
  QPushButton* BRestore;

protected:
  void FormShow() override;
  void resizeEvent(QResizeEvent* event) override;

private:
  QWidget* MakeBackupPage();
  QWidget* MakeRestorePage();
  TArchiveType CopyType() const;
  void SetTabWidth();
  void SBDestinationFileClick();
  void SBSourceFileClick();
  void BBackupClick();
  void BRestoreClick();

  // The destination last suggested: after a copy written there, the next one is suggested.
  QString FSuggested;

  TBackupController FController;
  TRestoreEvents FEvents;
};

// Registers the window in the window catalog.
void RegisterBackupWindows();

} // namespace tvx::backup
