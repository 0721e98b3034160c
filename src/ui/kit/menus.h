// The drawn menus and the shared edit popup menu. This platform's own menus look right and its
// edit controls bring their own context menus, so both stay inactive here, as on newer systems.
#pragma once

#include <QMenu>
#include <QObject>

class TPaintMenu : public QObject {
  Q_OBJECT

public:
  // menu: a menu bar or a popup menu; on this platform it is left to the system.
  TPaintMenu(QObject* owner, QWidget* menu);
  ~TPaintMenu() override;

  // True: the system draws the menus.
  virtual bool UsesSystemMenus() const { return true; }
  // Installs the item drawing on the menu's items; nothing while the system draws.
  virtual void AttachItems();
  virtual void DetachItems();
  // The menu drawn; null while the system draws.
  QWidget* Menu() const { return FMenu; }

private:
  QWidget* FMenu = nullptr;
};

class TEditMenu : public QMenu {
  Q_OBJECT

public:
  explicit TEditMenu(QWidget* parent = nullptr);
  // Gives the edit controls of the container and its children this menu; nothing while the
  // system's own edit menus are used (here: always), so the menu also stays without items.
  void AttachToControls(QObject* container);
};

// The one edit menu of the program, made on the first call.
TEditMenu* GetEditMenu();
