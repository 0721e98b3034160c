// TBaseForm: the base of every window, with the form behaviours the windows rely on.
//
// How a window is written (see TAccountWnd):
//   class TSomeWnd : public TBaseForm {
//     Q_OBJECT  // always: the class name gives the language section ("SOMEWND")
//     ...
//   };
//   TSomeWnd::TSomeWnd(QWidget* owner) : TBaseForm(owner) {
//     SetFormDesign(this, "SomeWnd");                                // form_builder.h: titled by name
//     SetBorderStyle(TBorderStyle::bsDialog);
//     SetFormPosition(TPosition::poDesktopCenter);
//     EName = MakeControl<QLineEdit>(this, "EName");                 // named controls
//     BOK = MakeButton(this, this, "BOK", mrOk);                     // captioned by name from the
//     BCancel = MakeButton(this, this, "BCancel", mrCancel);         // section of the Polish file
//     auto* layout = new QVBoxLayout(this);                          // every control in a layout
//     layout->setContentsMargins(kDialogMargin, kDialogMargin, kDialogMargin, kDialogMargin);
//     layout->addWidget(EName);
//     layout->addLayout(ButtonRow({}, {BOK, BCancel}));              // form_builder.h
//     SetClientSize(403, 75);                                        // the opening size
//     SetDefaultButton(BOK); SetCancelButton(BCancel);
//     OnChange(EName, [this] { ENameChange(); });                    // control_events.h
//   }
// Controls stand in Qt layouts, never at fixed pixels (no setGeometry, move or setFixedSize of a
// control with a text, no event filter that places controls), so that the texts of every
// language get the room they need: SetClientSize gives the size the window opens with and the
// layout enlarges it where the texts need more; a design width is at most a control's minimum.
// Every control with a design text has its key in the window's section of both GUI
// languages; texts composed at run time are set in OnShellLoaded. Messages go through MsgBox
// and its family, files, links and the clock through KitServices(); tests drive the window
// with testing/gui_driver.h and testing/fake_services.h, and check with testing/text_fit.h
// (UnfitTexts) that its texts fit in Polish and in English; a window of the kit goes into the
// list of kit_language_test.cpp.
#pragma once

#include <QDialog>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QAbstractButton;
class QKeyEvent;
class QPushButton;

// Modal results of a window (OK = 1, Cancel = 2, as the message-box identifiers).
constexpr int mrNone = 0;
constexpr int mrOk = 1;
constexpr int mrCancel = 2;
constexpr int mrAbort = 3;
constexpr int mrRetry = 4;
constexpr int mrIgnore = 5;
constexpr int mrYes = 6;
constexpr int mrNo = 7;

// What closing a window that is not modal does (decided by FormClose).
enum class TCloseAction { caNone, caHide, caFree, caMinimize };

enum class TBorderStyle {
  bsSizeable,    // ordinary resizable window
  bsDialog,      // fixed dialog with a close button
  bsSingle,      // fixed window with minimise and close
  bsToolWindow,  // fixed tool window (small caption)
  bsSizeToolWin, // resizable tool window
  bsNone         // no border, no caption
};

enum class TPosition { poDesigned, poDesktopCenter };

// Top-left corner that centres a window: on the virtual desktop, or, for a child of the
// multi-window area, in that area's client; never left of or above the desktop's corner.
QPoint CenteredTopLeft(QSize window, const QRect& desktop, std::optional<QSize> mdiClient);

// A window's frame at the place kept for it, brought wholly into the work area it lies most in (the
// first one when it lies in none): moved, and, for a window the user may size, made smaller where
// the area is smaller, down to `least`.
QRect KeptPlaceInside(const QRect& frame, const std::vector<QRect>& areas, std::optional<QSize> least);

class TBaseForm : public QDialog {
  Q_OBJECT

public:
  explicit TBaseForm(QWidget* owner = nullptr);
  ~TBaseForm() override;

  // Language hooks, called around the applying of the window's language section.
  virtual void OnBeforeShellLoad() {}
  virtual void OnShellLoaded() {}
  // Window-manager hooks, called before and after a change of the view mode.
  virtual void OnBeforeXDIChange() {}
  virtual void OnXDIChanged() {}
  // Restores a minimised or maximised window and brings it to the front.
  virtual void MakeActive();
  virtual void CenterOnDesktop();

  // The nearest enclosing form (a dialog or a main window) above the control, not the control itself.
  static QWidget* FindParentForm(const QWidget* control);
  static TBaseForm* FindParentBaseForm(const QWidget* control);

  // Shows the window modally; returns its modal result (mrCancel when closed by the title bar;
  // mrNone, doing nothing, while a modal run of the window has not returned).
  int ShowModal();
  int ModalResult() const { return FModalResult; }
  // In a modal window a result other than mrNone closes it once the current event is handled,
  // through CloseQuery and FormClose, which may still keep it open.
  void SetModalResult(int result);
  bool InModal() const { return FInModal; }

  // Enter clicks the default button, Escape the cancel button (a window that closes on Escape
  // without one closes as by its title bar; a form laid inside another window leaves both keys to
  // that window); a button with a modal result sets it on the window when clicked. A window
  // without a default button does nothing on Enter in its fields: no button is chosen for it.
  void SetDefaultButton(QPushButton* button);
  void SetCancelButton(QAbstractButton* button);
  void SetButtonModalResult(QAbstractButton* button, int result);
  QAbstractButton* CancelButton() const { return FCancelButton; }
  QPushButton* DefaultButton() const;
  // Whether a click on the button closes the window without its changes: the cancel button and
  // every button of the result mrCancel.
  bool CancelsWindow(const QAbstractButton* button) const;
  // A command of the window declared to store or to output (OnClick, control_events.h) first asks
  // the window's gate (command_gate.h) in its handler, whatever road triggered it: its fields,
  // cells and grids take their texts, and the command goes no further while one does not; every
  // other command acts. An OK result (a button of the result mrOk, or one that comes another way)
  // waits for the texts as well. TakeTextsBefore makes the button one that accepts the window (its
  // Save or OK: the default button and every button of the result mrOk are), whose handlers ask the
  // gate whatever kind they were connected with.
  void TakeTextsBefore(QAbstractButton* button);
  // Whether the button accepts the window: its default button, a button of the result mrOk, or
  // one given to TakeTextsBefore.
  bool AcceptsWindow(const QAbstractButton* button) const;

  // With key preview the window sees key presses before the focused control (FormKeyDown).
  void SetKeyPreview(bool preview);
  bool KeyPreview() const { return FKeyPreview; }

  void SetBorderStyle(TBorderStyle style);
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetFormPosition(TPosition position) { FPosition = position; }
  // The size the window opens with; its layout may make it larger (never smaller) to hold its
  // texts. A window of a fixed border style keeps that size; the user cannot change it.
  void SetClientSize(int width, int height);
  // A window that keeps its place opens, when a window of its class closed before (in this run or
  // an earlier one), at that window's place and size, brought wholly onto the screen; the first
  // one opens where its own position puts it. Only a top-level window keeps its place: never a
  // sub-window of the multi-window area, a tool window beside another or a window without border.
  void SetKeepsPlace(bool keeps) { FKeepsPlace = keeps; }
  bool KeepsPlace() const { return FKeepsPlace; }

  // Every TBaseForm that exists, in the order of creation.
  static const std::vector<TBaseForm*>& AllForms();

  // Runs in place of the nested event loop of ShowModal: the window is shown and modal when it
  // is called, and must be closed when it returns. Tests drive modal windows through it.
  using TModalRunner = std::function<void(TBaseForm& form)>;
  static TModalRunner SetModalRunner(TModalRunner runner);

protected:
  virtual bool CloseQuery() { return true; }
  virtual void FormClose(TCloseAction& /*action*/) {}
  virtual void FormShow() {}
  // Key preview: true when the window handled the key, which then goes no further.
  virtual bool FormKeyDown(QKeyEvent* /*event*/) { return false; }
  // Whether Escape closes the window, as its title bar does, when it has no cancel button.
  virtual bool EscapeCloses() const { return false; }

  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool event(QEvent* event) override;

public slots:
  void accept() override;
  void reject() override;

private:
  void CheckModalResult();
  void ApplyBorderStyle();
  bool FixedSize() const;
  // base enlarged to what the window's layout needs to show every control whole.
  QSize LayoutSize(QSize base) const;
  // Makes the window as large as its design size and its layout ask; fixes it for a fixed border.
  void FitToLayout();
  // Whether the window keeps its place now (a top-level window with a border of its own).
  bool PlaceKeptNow() const;
  // The window's class as its place is kept under.
  std::string PlaceClass() const;
  void KeepPlace() const;
  // Puts the window at the place kept for its class; false when none is kept.
  bool TakeKeptPlace();

  int FModalResult = mrNone;
  bool FInModal = false;
  bool FClosing = false;
  bool FCheckPosted = false;
  bool FKeyPreview = false;
  bool FKeepsPlace = false;
  TBorderStyle FBorderStyle = TBorderStyle::bsSizeable;
  TPosition FPosition = TPosition::poDesigned;
  QSize FDesignSize;
  QAbstractButton* FCancelButton = nullptr;
  QPointer<QPushButton> FDefaultButton;
  std::vector<QPointer<QAbstractButton>> FAcceptingButtons;
  std::vector<QPointer<QAbstractButton>> FCancellingButtons;
};
