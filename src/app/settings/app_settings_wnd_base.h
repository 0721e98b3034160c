// TAppSettingsWndBase, a modal window with a list of settings pages (ui/settings/settings_page.h)
// on its left and the selected page on its right. The window loads every page from the settings
// each time it is shown, checks every page on OK, stores them back and closes.
#pragma once

#include "ui/kit/base_form.h"
#include "ui/settings/settings_page.h"

#include <vector>

class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QStackedLayout;
class TMySettings;

class TAppSettingsWndBase : public TBaseForm, public ISettingsPagesHost {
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
  void RenewPageCaptions() override;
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
