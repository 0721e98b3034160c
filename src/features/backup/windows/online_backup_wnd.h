// TOnlineBackupWnd: the window of the online backup account: connect and disconnect, the stored
// archives filtered by subfolder, new copies of the database and of the settings, retrieving an
// archive to save it or to restore from it, deletion, protection, descriptions and the access
// password; with its subfolder frame. Made once and reused; every operation goes through the
// model.
#pragma once

#include "features/backup/rules/online_backup.h"
#include "ui/kit/base_form.h"
#include "ui/kit/command_gate.h"

#include <QWidget>

#include <string>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TProgressWnd;

namespace tvx::backup {

class TOnlineBackupSubfoldersListFrame : public QWidget {
  Q_OBJECT

public:
  explicit TOnlineBackupSubfoldersListFrame(QWidget* parent = nullptr);

  // The subfolder of the chosen entry; null when none is chosen.
  virtual TSubfolder* SelectedSubfolder() const;
  // The entries from the subfolders while logged in; the remembered one chosen again.
  virtual void Refill();

  std::function<void()> FOnChange;
  TRemoteFolderStructure* FSubfolders = nullptr;
  std::function<bool()> FLoggedIn;
  int32_t FRemembered = -1;
  QComboBox* CBSubfolders;

protected:
  void changeEvent(QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
};

class TOnlineBackupWnd : public TBaseForm {
  Q_OBJECT

public:
  explicit TOnlineBackupWnd(QWidget* owner = nullptr);

  virtual void UpdateControls();
  virtual void RefillList();
  virtual void FillItem(QTreeWidgetItem& item);
  virtual void RefreshItems();
  virtual void ConfirmRestore(TRemoteArchive& archive, const std::string& data, bool& proceed);
  virtual void SaveRetrievedArchive(TRemoteArchive& archive, const std::string& data, bool& proceed);
  virtual void RetrieveProgress(int64_t bytes);
  virtual void StoreProgress(int64_t bytes);
  virtual void ShowStoreProgress();
  virtual void CloseRetrieveProgress();
  virtual void Retrieve(bool save);
  virtual void Store(int fileType);
  virtual void ProtectSelected(bool protect);
  virtual void SubfolderChanged();
  virtual void Relist();

  // The archives of the selected rows, in the list's order.
  std::vector<TRemoteArchive*> SelectedArchives() const;
  static TRemoteArchive* ArchiveOf(const QTreeWidgetItem& item);
  int SortColumn() const { return FSortColumn; }
  void SortBy(int column);

  void OnShellLoaded() override;

  QLabel* LDirectory;
  QLabel* LSubDirs;
  TOnlineBackupSubfoldersListFrame* OnlineBackupSubfoldersListFrame;
  QTreeWidget* DirectoryListing;
  QAction *AConnect, *ADisconnect, *AStoreData, *AStoreSettings, *ARetrieve, *ARestore, *ADelete, *AList, *ALock,
      *AUnlock, *ADescription, *ACreatePassword, *AResetPassword, *ARemindPassword, *AHelp;
  QToolButton *SBConnect, *SBDisconnect, *SBStoreData, *SBStoreSettings, *SBRetrieve, *SBRestore, *SBDelete, *SBRefresh,
      *SBLock, *SBUnlock, *SBDescription, *SBCreatePassword, *SBResetPassword, *SBRemindPassword, *SBHelp;

protected:
  void FormShow() override;

private:
  // The actions and their buttons, one button an action.
  void MakeActionButtons();
  QAction* MakeAction(const char* name, const char* icon, void (TOnlineBackupWnd::*execute)(),
                      tvx::kit::TCommandKind kind);
  QToolButton* MakeSpeedButton(const char* name, QAction* action);
  void Refill();
  // The column captions and the actions' hints in the active language (the design's without one).
  void ApplyTexts();
  void AConnectExecute();
  void ADisconnectExecute();
  void AStoreDataExecute() { Store(1); }
  void AStoreSettingsExecute() { Store(2); }
  void ARetrieveExecute();
  void ARestoreExecute();
  void ADeleteExecute();
  void AListExecute() { Relist(); }
  void ALockExecute() { ProtectSelected(true); }
  void AUnlockExecute() { ProtectSelected(false); }
  void ADescriptionExecute();
  void ACreatePasswordExecute();
  void AResetPasswordExecute();
  void ARemindPasswordExecute();
  void AHelpExecute();
  void PasswordExecute(bool create);
  // Asks for the service's address and the login before the first login: false when none.
  bool EnsureAccount();
  TProgressWnd* StoreProgressWnd() const;
  TProgressWnd* RetrieveProgressWnd() const;
  TProgressWnd* ConnectProgressWnd() const;
  // Runs an exchange of no known size (any but an archive's) with the connection's progress
  // window shown and this window disabled; its abort button ends the exchange. Both undone after.
  void WithConnectProgress(const std::function<void()>& exchange);
  // Shows a progress window above this window, which it disables, as the one window that takes
  // input, and lets it be painted; CloseProgress undoes both.
  void ShowProgress(TProgressWnd* progress);
  void CloseProgress(TProgressWnd* progress);
  void Progress(TProgressWnd* window, int64_t bytes, int64_t total);

  int FSortColumn = 1;
  // The file the last save wrote; empty when none was written.
  std::string FLastSaved;
};

// Registers the window and its dialogs in the window catalog.
void RegisterOnlineBackupWindows();

} // namespace tvx::backup
