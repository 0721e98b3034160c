// The HTML tip window and the one-time hints shown in it.
#pragma once

#include "ui/kit/base_form.h"

#include <QPointer>
#include <QTextBrowser>

#include <functional>
#include <string>

class QAbstractItemView;
class QCheckBox;
class QPushButton;
class QUrl;

// The page view of the tip window: local pages below the hints folder come from the program's
// embedded hint pages when it has them, from the disk otherwise; a page that cannot be read
// shows a short error page naming it.
class TTipBrowser : public QTextBrowser {
  Q_OBJECT

public:
  explicit TTipBrowser(QWidget* parent = nullptr);
  QVariant loadResource(int type, const QUrl& name) override;
};

class THTMLTipWnd : public TBaseForm {
  Q_OBJECT

public:
  explicit THTMLTipWnd(QWidget* owner = nullptr);

  // Remembers the address in FURL and shows its page.
  virtual void SetURL(const std::string& url);
  // The address the page view shows now (after a navigation it may differ from FURL).
  virtual std::string GetURL() const;
  // For a clicked link that leads away from the page: true opens it with the desktop's program
  // (the address may be changed); descendants may refuse.
  virtual bool DoBeforeNavigate(std::string& url);
  // A clicked link that leads away from the page, before it is opened; descendants may act on
  // it or change it.
  virtual void DoProcessClickedURL(std::string& url);

  // The navigation guard, for every link clicked on the page: an address that is part of the
  // page's own address is shown here; any other goes through DoProcessClickedURL and, when
  // DoBeforeNavigate agrees, to the desktop's program.
  void BrowserBeforeNavigate(const QUrl& url);

  // The window's client width for the screen's pixels per inch (917 at 120).
  static int ClientWidthForPpi(int ppi);
  void SetClientWidthForPpi(int ppi);
  // The same for the logical pixels per inch of the primary screen (what start-up calls).
  void SetClientWidthForScreen();

  const std::string& URL() const { return FURL; }

  // Shows the window beside its owner's window without taking the focus from it, so that the
  // user goes on typing there; it closes when closesWith (the form the user types in) is hidden
  // and with Escape typed there. However it closes, closed gets the result a modal tip window would give (OK: show the
  // hint again, Cancel: not).
  void ShowBeside(QWidget* closesWith, std::function<void(int result)> closed);
  bool ShownBeside() const { return FBeside; }
  // The window a modal hint explains and the field typed into there: shown, the hint stands where
  // it covers none of that window's buttons nor the field, as a hint beside it does. None: centred
  // on the desktop.
  void Explain(QWidget* form, QWidget* focused);

  TTipBrowser* Browser;
  QWidget* BottomPanel;
  QCheckBox* CBDontShow;
  QPushButton* BClose;

protected:
  void FormShow() override;
  // However the window closes: Cancel with the box ticked, OK without.
  bool CloseQuery() override;
  void FormClose(TCloseAction& action) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

  std::string FURL;

private:
  // As large as its page needs, within its first size; beside the window it explains where the
  // work area has room, else where it covers none of the window's buttons nor the spot typed into
  // (an item view's current cell, another field whole), over as little as may be of what the
  // window shows (an item view's empty space first); made lower, then narrower, where no place at
  // its size leaves them free.
  void PlaceBeside();
  // The spot typed into came under the hint (a cell moved to, a field entered, a line added):
  // placed again.
  void FollowSpot();
  // A modal hint covers none of the buttons of the window it explains nor the field typed into,
  // and stands on a screen.
  bool StandsFree() const;
  // Follows the current cell of the item view the widget lies in.
  void WatchCurrentCell(QWidget* focused);
  // The client height that shows the whole page at that client width, with the bottom panel.
  int PageHeightFor(int width) const;
  // The client width that shows the page's lines unbroken.
  int PageWidth() const;
  // Escape typed in the owner's window or in this one.
  bool EscapesHere(QObject* watched, QEvent* event) const;

  bool FBeside = false;
  // The largest size beside a window: the size the window had when first placed.
  QSize FMostSize;
  // The item view typed into had no current cell when the hint was placed.
  bool FCellUnknown = false;
  QMetaObject::Connection FCurrentWatch;
  QMetaObject::Connection FFocusWatch;
  QPointer<QAbstractItemView> FWatchedView;
  QPointer<QWidget> FClosesWith;
  // The form the hint explains and, for a modal hint, the field focused there when it was asked for.
  QPointer<QWidget> FExplained;
  // The window a modal hint explains, followed while the window manager places it.
  QPointer<QWidget> FFollowedOwner;
  QPointer<QWidget> FExplainedFocus;
  int FPlacedAgain = 0;
  std::function<void(int result)> FOnBesideClosed;
};

// The one tip window, made on first use and reused for every modal hint.
THTMLTipWnd& HTMLTipWnd();
void FreeHTMLTipWnd();
// The hint shown beside the window the user works in, while it is shown; else null.
THTMLTipWnd* HintShownBeside();

// The one-time hints: each shows its page (section "HINTS" names it in the hints folder) while
// its settings flag is set, and the flag keeps what the user decided in the window.
// 1 when the hint was shown, 0 when not. The hints that the user's entry into a field or a key
// typed or chosen there brings (the grid's navigation, the autonumbering, the numbering
// templates) show beside the window, never taking a key typed; the others are modal. Either kind
// stands where it covers none of the buttons of the window it explains nor the field typed into.
int ShowWelcomeScreen();
int ShowDLHint();
int ShowKPHint();
int ShowBackupHint();
int ShowOnlineBackupHint();
int ShowCyclicInvoicesHint();
int ShowPdfHint();
int ShowInternationalHint();
int ShowAutoSaveHint();
int ShowLayoutHint();
int ShowGUIHint();
int ShowPaymentsHint();
int ShowGridNavigationHint();
int ShowSerialNoTemplatesHint();
// Only in numbering mode 1 (the last number shown): mode 2 numbers by itself, and a company of
// mode 0 chose to number by hand.
int ShowAutonumberingHint();
int ShowContextMenusHint();
int ShowDocTranslHint();
