// TAppSettingsWndBase, a modal window with a list of settings pages on its left and the selected
// page on its right, and TAppSettingsFrame, the base of one page. The window loads every page
// from the settings each time it is shown, checks every page on OK, stores them back and closes.
#pragma once

#include "gui/kit/core/base_form.h"

#include <vector>

class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QStackedLayout;
class TMySettings;

// One page: a form without border laid into the window's content panel; its caption (the form's
// title) is shown in the page list and the title strip.
class TAppSettingsFrame : public TBaseForm {
  Q_OBJECT

public:
  explicit TAppSettingsFrame(QWidget* owner = nullptr);

  // False refuses the OK; a page that refuses shows its own message first.
  virtual bool ValidatePage() { return true; }
  // The controls from the settings, and back. The program's pages work on Settings() and ignore
  // the reference.
  virtual void LoadSettings(TMySettings* settings) = 0;
  virtual void StoreSettings(TMySettings* settings) = 0;

  // A page's texts change after its window's: the window's list takes the new caption.
  void OnShellLoaded() override;
};

class TAppSettingsWndBase : public TBaseForm {
  Q_OBJECT

public:
  explicit TAppSettingsWndBase(QWidget* owner = nullptr);

  // The page of the selected list item; null when none is selected.
  virtual TAppSettingsFrame* GetSelectedPage() const;
  // Selects the page's item and shows the page; a page not in this window changes nothing.
  virtual void SelectPage(TAppSettingsFrame* page);
  // Lays the page into the content panel, lists it, and selects it when asked.
  virtual void AddPage(TAppSettingsFrame* page, bool select);
  // True when every page accepts; the first that refuses is selected.
  virtual bool ValidatePages();
  // The list items anew from the pages, the selected page kept.
  virtual void RefillPagesList();
  // The concrete window makes its pages here, in list order, with AddPage.
  virtual void CreatePages() = 0;
  // Destroys every page; the list items stay until the next RefillPagesList.
  virtual void RemovePages();
  // OK: every page checked, then stored, and the window closed with OK.
  virtual void AcceptSettings();
  // The page at a position, null at or past the end.
  virtual TAppSettingsFrame* GetPage(int position) const;
  virtual int GetPageCount() const;

  void OnShellLoaded() override;
  // Each list item's caption from its page's.
  void RenewPageCaptions();
  // The settings handed to the pages (null: the pages use the program's settings).
  void SetSettings(TMySettings* settings) { FSettings = settings; }
  TMySettings* SettingsReference() const { return FSettings; }

  QListWidget* PagesList;
  QLabel* TitlePanel;
  QWidget* ContentPanel;
  QWidget* Panel1;
  QFrame* Bevel1;
  QPushButton* BOK;
  QPushButton* BCancel;

protected:
  // The concrete window's constructor calls this once its own fields are made.
  void InitializePages();
  void FormShow() override;
  // Shows the page of the selected item; without a selected item nothing changes.
  void PagesListSelectItem();
  void BOKClick() { AcceptSettings(); }
  void BCancelClick() { SetModalResult(mrCancel); }

  TMySettings* FSettings = nullptr;
  std::vector<TAppSettingsFrame*> FPages;

private:
  int PositionOf(const TAppSettingsFrame* page) const;
  QStackedLayout* FStack;
};
