// TXDI: the window manager of the list windows: opens them in the current view mode (modal
// windows or MDI children), keeps their records and window-menu items, refreshes and closes them,
// lets them follow what the store changed, and carries out a change of the view mode. Reached
// through XDI().
#pragma once

#include "core/objects/object_types.h"

#include <bitset>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QMdiArea;
class QMenu;
class QObject;
class QWidget;
class TObjectListBaseWnd;

// The view modes.
enum TXDIMode : int8_t { xmModal = 0, xmMDI = 1 };

class TXDI {
public:
  // How the manager makes a window of a class and reaches the caller's window variable.
  struct TFormClass {
    TObjectListBaseWnd* (*Create)(QWidget* owner);
    TObjectListBaseWnd* (*Get)(void* variable);
    void (*Set)(void* variable, TObjectListBaseWnd* form);
  };

  // One managed window.
  struct TFormData {
    TObjectListBaseWnd* Form = nullptr;
    QAction* MenuItem = nullptr;  // its item under WindowMenu (MDI mode only)
    void* FormVariable = nullptr; // the caller's window variable
    void (*SetVariable)(void* variable, TObjectListBaseWnd* form) = nullptr;
    void ClearVariable() const {
      if (FormVariable && SetVariable) SetVariable(FormVariable, nullptr);
    }
  };

  // Each event gets the window and the argument of ShowForm.
  using TFormEvent = std::function<void(TObjectListBaseWnd& form, int argument)>;

  TXDI();
  virtual ~TXDI();
  TXDI(const TXDI&) = delete;
  TXDI& operator=(const TXDI&) = delete;

  virtual void SetMode(int8_t mode);
  virtual TFormData* FindFormData(const TObjectListBaseWnd* form) const;
  virtual void WindowMenuItemClick(const QAction* sender);
  virtual void CreateWindowMenuItem(TFormData& record);
  virtual void ShowForm(const TFormClass& formClass, void* variable, int argument);
  virtual void RefreshAll();
  // --- the lists follow the store
  // Every open list window (in the MDI view every one held, in the modal view those shown) whose
  // select read the table of one of the types (TSelectQuery::ReadTypes) before that table's newest
  // change runs its select again; the others are left as they are.
  void RefreshListsShowing(const std::vector<TObjectType>& types);
  // RefreshListsShowing of the types the store changed since the last follow; while a window that
  // is no list of the manager's runs modally (the command that opened it is not over) the follow
  // waits, and runs again once that window closed.
  void FollowStore();
  // FollowStore once the program is back in its event loop, so that the list whose command stored
  // (and which shows its own change when the command ends) is current by then and left alone; the
  // asks before it make one follow.
  void FollowStoreSoon();
  virtual void RenameMenuItem(const TObjectListBaseWnd* form, const std::string& caption);
  virtual void RemoveForm(const TObjectListBaseWnd* form);
  virtual bool CloseAll();
  // The end of the run: every managed window destroyed now, its variable cleared and its record
  // and window-menu item gone, so that no caller's variable keeps a freed window.
  void DestroyAll();

  // ShowForm for a window class T (derived from TObjectListBaseWnd, made as T(owner)).
  template <class T>
  void ShowForm(T** variable, int argument) {
    ShowForm(FormClassOf<T>(), variable, argument);
  }
  template <class T>
  static const TFormClass& FormClassOf() {
    static const TFormClass formClass{
        [](QWidget* owner) -> TObjectListBaseWnd* { return new T(owner); },
        [](void* variable) -> TObjectListBaseWnd* { return *static_cast<T**>(variable); },
        [](void* variable, TObjectListBaseWnd* form) { *static_cast<T**>(variable) = static_cast<T*>(form); }};
    return formClass;
  }

  int8_t Mode = xmModal;
  std::vector<std::unique_ptr<TFormData>> Forms;
  QMenu* WindowMenu = nullptr;
  // The main window's MDI area that holds the windows in MDI mode.
  QMdiArea* MdiArea = nullptr;
  TFormEvent OnFormCreated;
  TFormEvent OnAfterRunQuery;
  TFormEvent OnAfterRefillList;
  // Sets of the modes 0..7, fixed at construction: {1} and {0}.
  std::bitset<8> FilterPanelHiddenModes;
  std::bitset<8> SidePanelModes;
  bool ModeSet = false;

  bool FilterPanelHidden() const { return InModes(FilterPanelHiddenModes); }
  bool SidePanelShown() const { return InModes(SidePanelModes); }

private:
  bool InModes(const std::bitset<8>& modes) const {
    return Mode >= 0 && Mode <= 7 && modes.test(static_cast<std::size_t>(Mode));
  }
  void DropRecord(const TObjectListBaseWnd* form);
  void FitIntoMdiArea(TObjectListBaseWnd& form) const;
  // The sub-window of the newest managed window other than the form that is shown, or null.
  const QWidget* NewestOtherFrame(TObjectListBaseWnd& form) const;

  // The store's stamp of the last follow; the follow asked for and not run yet; what its timer
  // runs in and what waits for a modal window to close (it goes with the manager).
  class TFollowWaiter;
  uint64_t FFollowed = 0;
  bool FFollowDue = false;
  std::unique_ptr<QObject> FFollowContext;
};

TXDI& XDI();
// A new manager in place of the old (tests); the windows are not touched.
void ResetXDI();
