// Menus on a platform whose system menus are used as they are.
#include "ui/kit/menus.h"

TPaintMenu::TPaintMenu(QObject* owner, QWidget* menu) : QObject(owner) {
  if (!UsesSystemMenus()) {
    FMenu = menu;
    AttachItems();
  }
}

TPaintMenu::~TPaintMenu() { DetachItems(); }

void TPaintMenu::AttachItems() {}
void TPaintMenu::DetachItems() {}

TEditMenu::TEditMenu(QWidget* parent) : QMenu(parent) { setObjectName(QStringLiteral("EditMenu")); }

void TEditMenu::AttachToControls(QObject*) {}

TEditMenu* GetEditMenu() {
  static TEditMenu* menu = new TEditMenu();
  return menu;
}
