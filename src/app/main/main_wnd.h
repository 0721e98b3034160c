// TQM280XAR17: the program's main window: the menus, the two tool bars of the two views, the status
// bar and the commands, the start-up hints, closing, and the company switch hooks.
#pragma once

#include "core/objects/document_kind.h"
#include "ui/kit/base_form.h"
#include "ui/lists/base/xdi.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>

class QAction;
class QFrame;
class QLabel;
class QMdiArea;
class QMenu;
class QMenuBar;
class QStatusBar;
class QTimer;
class QToolBar;
class QToolButton;
class TObjectListBaseWnd;

class TQM280XAR17 : public TBaseForm {
  Q_OBJECT

public:
  explicit TQM280XAR17(QWidget* owner = nullptr);
  ~TQM280XAR17() override;

  // Before another company is opened: closes the list windows and saves; a failed save asks as
  // at closing, and No clears goOn.
  virtual void SaveBeforeCompanySwitch(bool& goOn);
  // After the company manager switched the company: the start-up sequence for it, the dismissed
  // hints kept, the view and caption of the new company. failed is set when the company could not
  // be opened (its folder locked by another copy, or the sequence raised).
  virtual void ReloadCompany(bool& failed);
  virtual void CompaniesChanged() { UpdateStatusBar(); }
  virtual void NewDocument(Qmdataspace::TDocumentKind kind, bool duplicate);
  virtual void NewPaymentDocument(Qmdataspace::TDocumentKind kind);
  virtual void ProductsListCreated(TObjectListBaseWnd& window, int argument);
  virtual void RememberLanguageAndView();
  virtual void RestoreLanguageAndView();
  virtual void BeforeBackupRestore() { RememberLanguageAndView(); }
  virtual void AfterBackupRestore() { RestoreLanguageAndView(); }
  // Around the restore of an online archive: only a settings archive (type 2) keeps the GUI
  // language and the view.
  virtual void BeforeOnlineRestore(int32_t archiveType) {
    if (archiveType == 2) RememberLanguageAndView();
  }
  virtual void AfterOnlineRestore(int32_t archiveType) {
    if (archiveType == 2) RestoreLanguageAndView();
  }
  // Ctrl+F on the default document kind's command, the caption with the company.
  virtual void UpdateStatusBar();

  void OnShellLoaded() override;
  void OnXDIChanged() override;

  // The command of that name; null when there is none.
  QAction* Action(const std::string& name) const;
  // Enables each command whose window or handler exists.
  void UpdateCommands();
  // The view command: asks, then sets the window manager's mode and the settings' view.
  void SwitchView(int8_t mode);
  // Offers the start-up hints in order; at most one is shown.
  void ShowStartupHints();
  // The list window a list command opened and that still exists; null otherwise.
  TObjectListBaseWnd* ListWindow(const std::string& action) const;

  // What other subsystems serve: the command's handler (a command without handler or window is
  // disabled), a list's own window class (with the variable holding its window) in place of its
  // stand-in, and the start-up hints by name
  // ("ShowWelcomeScreen", ...), each answering whether it showed its page.
  static void SetCommandHandler(const std::string& action, std::function<void()> handler);
  static void SetListWindowClass(const std::string& action, const TXDI::TFormClass* formClass, void* variable);
  // A list command its subsystem opens itself (an empty function removes it).
  static void SetListOpener(const std::string& action, std::function<void()> open);
  // The same for a window class T of its own with its global variable.
  template <class T>
  static void SetListWindowClass(const std::string& action, T** variable) {
    SetListWindowClass(action, &TXDI::FormClassOf<T>(), variable);
  }
  static void SetStartupHint(const std::string& name, std::function<bool()> show);
  // Tests: forgets the handlers, list classes and hints.
  static void ResetCommandHandlers();

  QMenuBar* MainMenu;
  QMenu* popInvoices;
  QMenu* popCalcs;
  QMenu* popSlips;
  QMenu* MMView;
  QToolBar* SimpleToolBar;
  QToolBar* AdvancedToolBar;
  QFrame* Bevel;
  QMdiArea* MdiArea;
  QStatusBar* StatusBar;
  QLabel* StatusPanel;
  QObject* ActionList;
  QTimer* ActivateTimer;

protected:
  bool CloseQuery() override;
  void showEvent(QShowEvent* event) override;
  bool event(QEvent* event) override;

private:
  void BuildActions();
  void BuildMenus();
  void BuildToolBars();
  void FitLabelledButtons();
  void FitSimpleView();
  // The status bar shows only while it carries a message (an empty one would be a bare strip).
  void ShowStatus(const QString& text);
  QToolButton* AddToolButton(QToolBar* bar, const char* name, const char* glyph, const char* action, int image,
                             QMenu* dropDown);
  void Execute(const std::string& action);
  void ShowList(const std::string& action);
  void ShowCatalogDialog(const char* className);
  void NewDefaultDocument();

  std::map<std::string, QAction*> FActions;
  std::map<std::string, TObjectListBaseWnd*> FListWindows;
  int32_t FKeptLanguage = -1;
  int8_t FKeptView = 0;
  static bool FFirstActivation;
};

// The one main window; null while there is none.
extern TQM280XAR17* MainWnd;

// The buttons of the tool bars in their order, separators included.
int ToolBarItemCount(const QToolBar& bar);
