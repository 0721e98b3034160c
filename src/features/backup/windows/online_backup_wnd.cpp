// The online backup window.
#include "features/backup/windows/online_backup_wnd.h"

#include "core/base/application.h"
#include "core/base/file_names.h"
#include "core/base/locale_conv.h"
#include "core/base/message_parts.h"
#include "core/base/settings.h"
#include "core/base/text_lookup.h"
#include "core/base/wait_cursor.h"
#include "core/basics/whole_file.h"
#include "core/objects/object_exceptions.h"
#include "core/resources/resource_store.h"
#include "features/backup/rules/backup_controller.h"
#include "features/backup/rules/online_backup_rules.h"
#include "features/backup/windows/online_backup_dialogs.h"
#include "ui/kit/app_services.h"
#include "ui/kit/control_events.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/form_table.h"
#include "ui/kit/message_boxes.h"
#include "ui/kit/progress_wnd.h"
#include "ui/kit/services.h"
#include "ui/kit/small_dialogs.h"
#include "ui/kit/window_catalog.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace tvx::backup {

using namespace tvx::kit;

namespace {

// Wraps the text lookup in the online backup section, so callers pass only the key. Keys belonging
// to other sections go through GTL_LngStr directly.
std::string Text(const char* key) { return GTL_LngStr(kOnlineBackupSection, key); }
QString QText(const char* key) { return QString::fromStdString(Text(key)); }

// Both roles are stored on column 0 of a row: the first holds the row's TRemoteArchive pointer as
// a void*, the second the index of its state image. The pointer is borrowed from the model's
// remote folder, so rows have to be rebuilt whenever that folder is listed anew.
constexpr int kArchiveRole = Qt::UserRole;
constexpr int kStateImageRole = Qt::UserRole + 1;

// The desktop theme's icon wins and the bundled PNG is the fallback. If the resource is not found,
// the pixmap stays null and only the theme can supply a picture.
QIcon NamedIcon(const char* name) {
  QPixmap bundled;
  if (const auto bytes = tvx::FindResource(std::string("Icons/") + name))
    bundled.loadFromData(reinterpret_cast<const uchar*>(bytes->data()), static_cast<uint>(bytes->size()), "PNG");
  return QIcon::fromTheme(QString::fromLatin1(name), QIcon(bundled));
}

// The four state images: database, another type, and each protected (a red lock bar).
const QIcon& StateImage(int index) {
  // Drawn once, on the first call. A function-local static is needed here because a QPixmap cannot
  // be made before the GUI application object exists, which rules out a namespace-level constant.
  static const std::vector<QIcon> images = [] {
    std::vector<QIcon> made;
    for (int i = 0; i < 4; ++i) {
      QPixmap pixmap(16, 16);
      pixmap.fill(Qt::transparent);
      QPainter painter(&pixmap);
      painter.setPen(QColor(64, 64, 64));
      // The index works as two flags: odd or even picks shape and colour, 2 and above adds the
      // lock. Index 3 is therefore a green square with the red mark, index 0 a plain blue ellipse.
      painter.setBrush(i % 2 == 0 ? QColor(70, 120, 200) : QColor(90, 170, 90));
      if (i % 2 == 0)
        painter.drawEllipse(2, 1, 11, 13);
      else
        painter.drawRect(2, 2, 11, 11);
      if (i >= 2) {
        painter.setBrush(QColor(200, 40, 40));
        painter.drawRect(8, 8, 7, 7);
      }
      made.emplace_back(pixmap);
    }
    return made;
  }();
  // An index outside the range is pulled to the nearest image instead of reading past the vector:
  // 7 gives image 3, -1 gives image 0.
  return images[static_cast<std::size_t>(std::clamp(index, 0, 3))];
}

std::string TimeText(TDateTime time) { return DateToStrRegional(time) + " " + TimeToStrRegional(time); }

// A file type without a text key comes back as an empty key and is shown as question marks, so
// such an archive still gets a readable row.
std::string TypeText(int32_t fileType) {
  const char* key = FileTypeKey(fileType);
  return *key ? Text(key) : std::string("???");
}

// Makes the time part of a suggested file name, without characters that file systems refuse: 5
// March 2024, 09:07 becomes "20240305 0907". Seconds are dropped, so two archives of the same
// minute get the same stamp.
std::string Stamp(TDateTime time) {
  const TDateParts d = DecodeDate(time);
  const TTimeParts t = DecodeTime(time);
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d %02d%02d", d.Year, d.Month, d.Day, t.Hour, t.Minute);
  return stamp;
}

// Runs a command's work; a failure goes to the error box (the application's exception display).
void Guarded(const std::function<void()>& work) { RunShowingError(work); }

// Fetches a window from the catalog by class name, typed as T. The result can be null, so callers
// test it or hand it to a method that does.
template <class T>
T* Dialog(const char* className) {
  return CatalogWindowAs<T>(className);
}

// The folder's name, the subfolders' box and the listing of the folder.
void MakeFolderControls(TOnlineBackupWnd& w) {
  w.LDirectory = MakeControl<QLabel>(&w, "LDirectory");
  w.LDirectory->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  w.LSubDirs = MakeControl<QLabel>(&w, "LSubDirs");
  w.OnlineBackupSubfoldersListFrame = new TOnlineBackupSubfoldersListFrame(&w);
  // The frame keeps the address of the model's folder structure, not a copy, so its Refill reads
  // whatever the model holds at that moment.
  w.OnlineBackupSubfoldersListFrame->FSubfolders = &OnlineBackup().RemoteFolder().Structure();
  w.OnlineBackupSubfoldersListFrame->FLoggedIn = [] { return OnlineBackup().IsLoggedIn(); };
  // This reference to the window is sound because the frame is the window's child and does not
  // outlive it.
  w.OnlineBackupSubfoldersListFrame->FOnChange = [&w] { w.SubfolderChanged(); };
  w.LSubDirs->setBuddy(w.OnlineBackupSubfoldersListFrame->CBSubfolders);

  w.DirectoryListing = MakeControl<QTreeWidget>(&w, "DirectoryListing");
  w.DirectoryListing->setColumnCount(kOnlineBackupColumnCount);
  w.DirectoryListing->setRootIsDecorated(false);
  w.DirectoryListing->setSelectionMode(QAbstractItemView::ExtendedSelection);
  w.DirectoryListing->setSelectionBehavior(QAbstractItemView::SelectRows);
  w.DirectoryListing->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The tree's own sorting compares the displayed texts, which would misplace dates and sizes.
  // RefillList orders the archives by their fields instead, and a header click only reports the
  // column through sectionClicked, which needs clickable sections.
  w.DirectoryListing->setSortingEnabled(false);
  w.DirectoryListing->header()->setSectionsClickable(true);
  w.DirectoryListing->setStyleSheet(QStringLiteral("QTreeWidget { color: rgb(64, 64, 64); }"));
  const int widths[kOnlineBackupColumnCount] = {220, 200, 120, 120, 250};
  for (int i = 0; i < kOnlineBackupColumnCount; ++i) w.DirectoryListing->setColumnWidth(i, widths[i]);
}

// The subfolders and the folder's name above the listing, the buttons below at the right.
void LayOutBackupWindow(TOnlineBackupWnd& w) {
  // Needs the folder controls and the speed buttons to exist already, so the constructor calls it
  // after both have been made.
  auto* top = new QHBoxLayout;
  top->addWidget(w.LSubDirs);
  top->addWidget(w.OnlineBackupSubfoldersListFrame, 1);
  top->addStretch(1);
  top->addWidget(w.LDirectory);
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(2);
  buttons->addStretch(1);
  // This is the order on screen, left to right. SBConnect and SBDisconnect are neighbours because
  // UpdateControls shows one of them at a time, and a hidden button takes no room in the layout.
  for (QToolButton* b : {w.SBConnect, w.SBDisconnect, w.SBStoreData, w.SBStoreSettings, w.SBRetrieve, w.SBRestore,
                         w.SBDelete, w.SBRefresh, w.SBLock, w.SBUnlock, w.SBDescription, w.SBCreatePassword,
                         w.SBResetPassword, w.SBRemindPassword, w.SBHelp})
    buttons->addWidget(b);
  auto* layout = new QVBoxLayout(&w);
  layout->setContentsMargins(kDialogMargin, kDialogMargin, kDialogMargin, kDialogMargin);
  layout->addLayout(top);
  layout->addWidget(w.DirectoryListing, 1);
  layout->addLayout(buttons);
}

} // namespace

// --- the subfolder frame

TOnlineBackupSubfoldersListFrame::TOnlineBackupSubfoldersListFrame(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("OnlineBackupSubfoldersListFrame"));
  CBSubfolders = new QComboBox(this);
  CBSubfolders->setObjectName(QStringLiteral("CBSubfolders"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(CBSubfolders);
  layout->addStretch(1);
  setFocusPolicy(Qt::StrongFocus);
  // Focus given to the frame lands in the box, so the frame behaves as a single control in the tab
  // order and for the label's buddy key.
  setFocusProxy(CBSubfolders);
  // The activated signal comes only from a choice by the user, not from setCurrentIndex, so
  // filling the box by program does not report a change. The id is remembered before the callback
  // runs, so a refill started from there finds the new choice.
  connect(CBSubfolders, QOverload<int>::of(&QComboBox::activated), this, [this](int) {
    if (TSubfolder* chosen = SelectedSubfolder()) FRemembered = chosen->FId;
    if (FOnChange) FOnChange();
  });
}

// Returns null when nothing is chosen, as with an empty box after logging out. The pointer belongs
// to the folder structure and is good only until that structure is rebuilt.
TSubfolder* TOnlineBackupSubfoldersListFrame::SelectedSubfolder() const {
  const int index = CBSubfolders->currentIndex();
  if (index < 0) return nullptr;
  return static_cast<TSubfolder*>(CBSubfolders->itemData(index).value<void*>());
}

// Rebuilds the box from the folder structure and brings back the earlier choice by id. Ids are
// compared because a new listing may have replaced the subfolder objects. While logged out the box
// stays empty, but FRemembered is kept for the next login.
void TOnlineBackupSubfoldersListFrame::Refill() {
  const QSignalBlocker blocker(CBSubfolders);
  CBSubfolders->clear();
  if (FSubfolders && FLoggedIn && FLoggedIn()) {
    for (uint32_t i = 0; i < FSubfolders->Count(); ++i) {
      TSubfolder* subfolder = FSubfolders->Subfolder(i);
      std::string name(TrimControl(subfolder->FName));
      // A subfolder whose name is empty after trimming is shown under the "AllFiles" text, so the
      // box has no blank line.
      if (name.empty()) name = GTL_LngStr("ONLINEBACKUPSUBFOLDERSLISTFRAME", "AllFiles");
      CBSubfolders->addItem(QString::fromStdString(name), QVariant::fromValue(static_cast<void*>(subfolder)));
    }
  }
  // With nothing remembered (a negative id) the first entry is taken; otherwise the entry with the
  // remembered id. With ids 0, 3, 7 and 7 remembered, index 2 is chosen. If 7 is absent, chosen
  // stays -1, the box shows no choice and FRemembered still holds 7.
  int chosen = -1;
  for (int i = 0; i < CBSubfolders->count() && chosen < 0; ++i) {
    auto* subfolder = static_cast<TSubfolder*>(CBSubfolders->itemData(i).value<void*>());
    if (FRemembered < 0 || subfolder->FId == FRemembered) chosen = i;
  }
  CBSubfolders->setCurrentIndex(chosen);
  if (TSubfolder* subfolder = SelectedSubfolder()) FRemembered = subfolder->FId;
}

void TOnlineBackupSubfoldersListFrame::changeEvent(QEvent* event) {
  // Once a child widget has been disabled explicitly, it no longer comes back just because its
  // parent is enabled, so both directions of the change are passed on here.
  if (event->type() == QEvent::EnabledChange) CBSubfolders->setEnabled(isEnabled());
  QWidget::changeEvent(event);
}

void TOnlineBackupSubfoldersListFrame::focusInEvent(QFocusEvent* event) {
  if (CBSubfolders->isEnabled()) CBSubfolders->setFocus();
  QWidget::focusInEvent(event);
}

// --- the window

TOnlineBackupWnd::TOnlineBackupWnd(QWidget* owner) : TBaseForm(owner) {
  SetFormDesign(this, "OnlineBackupWnd");
  SetBorderStyle(TBorderStyle::bsSizeable);
  SetFormPosition(TPosition::poDesktopCenter);
  setMinimumSize(800, 450);

  // The order matters: the layout places controls and buttons made by the two calls before it, and
  // ApplyTexts ends in UpdateControls, which touches the labels, the listing, the buttons and the
  // actions.
  MakeFolderControls(*this);
  MakeActionButtons();
  LayOutBackupWindow(*this);
  SetClientSize(940, 480);

  ApplyTexts();
  connect(DirectoryListing, &QTreeWidget::itemSelectionChanged, this, [this] { UpdateControls(); });
  connect(DirectoryListing->header(), &QHeaderView::sectionClicked, this, [this](int column) { SortBy(column); });
  UpdateControls();
}

// The actions and their buttons, one button an action.
void TOnlineBackupWnd::MakeActionButtons() {
  // The object names given here are also keys: ApplyTexts looks up the hint by them and
  // UpdateControls hands them to ActionEnabled. Renaming an action therefore changes its text and
  // its enabling rule, not just its label in the code.
  AConnect = MakeAction("AConnect", "folder-remote", &TOnlineBackupWnd::AConnectExecute, TCommandKind::Acts);
  ADisconnect =
      MakeAction("ADisconnect", "application-exit", &TOnlineBackupWnd::ADisconnectExecute, TCommandKind::Acts);
  AStoreData = MakeAction("AStoreData", "drive-harddisk", &TOnlineBackupWnd::AStoreDataExecute, TCommandKind::Outputs);
  AStoreSettings = MakeAction("AStoreSettings", "preferences-system", &TOnlineBackupWnd::AStoreSettingsExecute,
                              TCommandKind::Outputs);
  ARetrieve = MakeAction("ARetrieve", "document-open", &TOnlineBackupWnd::ARetrieveExecute, TCommandKind::Outputs);
  ARestore = MakeAction("ARestore", "emblem-documents", &TOnlineBackupWnd::ARestoreExecute, TCommandKind::Stores);
  ADelete = MakeAction("ADelete", "appointment-missed", &TOnlineBackupWnd::ADeleteExecute, TCommandKind::Stores);
  AList = MakeAction("AList", "view-refresh", &TOnlineBackupWnd::AListExecute, TCommandKind::Acts);
  ALock = MakeAction("ALock", "emblem-package", &TOnlineBackupWnd::ALockExecute, TCommandKind::Stores);
  AUnlock = MakeAction("AUnlock", "package-x-generic", &TOnlineBackupWnd::AUnlockExecute, TCommandKind::Stores);
  ADescription = MakeAction("ADescription", "accessories-text-editor", &TOnlineBackupWnd::ADescriptionExecute,
                            TCommandKind::Stores);
  ACreatePassword =
      MakeAction("ACreatePassword", "emblem-new", &TOnlineBackupWnd::ACreatePasswordExecute, TCommandKind::Stores);
  AResetPassword =
      MakeAction("AResetPassword", "system-users", &TOnlineBackupWnd::AResetPasswordExecute, TCommandKind::Stores);
  ARemindPassword =
      MakeAction("ARemindPassword", "text-x-generic", &TOnlineBackupWnd::ARemindPasswordExecute, TCommandKind::Outputs);
  AHelp = MakeAction("AHelp", "help-browser", &TOnlineBackupWnd::AHelpExecute, TCommandKind::Acts);

  // Visibility is set on these buttons by UpdateControls, while enabling is set on the actions and
  // reaches the buttons through the default action.
  SBConnect = MakeSpeedButton("SBConnect", AConnect);
  SBDisconnect = MakeSpeedButton("SBDisconnect", ADisconnect);
  SBStoreData = MakeSpeedButton("SBStoreData", AStoreData);
  SBStoreSettings = MakeSpeedButton("SBStoreSettings", AStoreSettings);
  SBRetrieve = MakeSpeedButton("SBRetrieve", ARetrieve);
  SBRestore = MakeSpeedButton("SBRestore", ARestore);
  SBDelete = MakeSpeedButton("SBDelete", ADelete);
  SBRefresh = MakeSpeedButton("SBRefresh", AList);
  SBLock = MakeSpeedButton("SBLock", ALock);
  SBUnlock = MakeSpeedButton("SBUnlock", AUnlock);
  SBDescription = MakeSpeedButton("SBDescription", ADescription);
  SBCreatePassword = MakeSpeedButton("SBCreatePassword", ACreatePassword);
  SBResetPassword = MakeSpeedButton("SBResetPassword", AResetPassword);
  SBRemindPassword = MakeSpeedButton("SBRemindPassword", ARemindPassword);
  SBHelp = MakeSpeedButton("SBHelp", AHelp);
}

QAction* TOnlineBackupWnd::MakeAction(const char* name, const char* icon, void (TOnlineBackupWnd::*execute)(),
                                      TCommandKind kind) {
  // The window must be the direct parent: ApplyTexts and UpdateControls find the actions by
  // searching the window's direct children.
  auto* action = new QAction(this);
  action->setObjectName(QString::fromLatin1(name));
  action->setIcon(NamedIcon(icon));
  OnClick(action, kind, [this, execute] { (this->*execute)(); });
  return action;
}

QToolButton* TOnlineBackupWnd::MakeSpeedButton(const char* name, QAction* action) {
  auto* button = MakeControl<QToolButton>(this, name);
  // The default action supplies icon, text, tooltip and enabled state, so later changes to the
  // action show on the button without further code.
  button->setDefaultAction(action);
  button->setAutoRaise(true);
  button->setIconSize(QSize(24, 24));
  button->setToolButtonStyle(Qt::ToolButtonIconOnly);
  return button;
}

void TOnlineBackupWnd::OnShellLoaded() { ApplyTexts(); }

// Puts the texts of the current language on the window and can be run again when they change. A
// text missing from the language falls back to the one in the form design.
void TOnlineBackupWnd::ApplyTexts() {
  const std::string design = DesignText(this, "DirectoryListing").toStdString();
  const std::string captions = Text("DirectoryListing");
  // The headings come as one text separated by semicolons. The list is padded with empty headings
  // and then cut to the column count, so a text with too few or too many parts still fits: three
  // parts leave the remaining columns without a heading.
  QStringList headers = QString::fromStdString(captions.empty() ? design : captions).split(QLatin1Char(';'));
  while (headers.size() < kOnlineBackupColumnCount) headers.append(QString());
  DirectoryListing->setHeaderLabels(headers.mid(0, kOnlineBackupColumnCount));
  for (QAction* action : findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly)) {
    const std::string name = action->objectName().toStdString();
    // The help action is the one exception to the name-is-the-key rule: its text is stored under
    // "AInfo".
    QString hint = QText(name == "AHelp" ? "AInfo" : name.c_str());
    if (hint.isEmpty()) hint = DesignText(this, name == "AHelp" ? "AInfo" : name);
    action->setText(hint);
    action->setToolTip(hint);
  }
  // The window title and the folder label also carry language texts, and those are set in
  // UpdateControls.
  UpdateControls();
}

void TOnlineBackupWnd::FormShow() { Refill(); }

// The subfolder box goes first because RefillList filters by its choice. UpdateControls goes last
// because it counts the selected rows, and RefillList blocks the signal that would otherwise have
// called it.
void TOnlineBackupWnd::Refill() {
  OnlineBackupSubfoldersListFrame->Refill();
  RefillList();
  UpdateControls();
}

// Brings title, labels, buttons and actions in line with the model's login and password state and
// the number of selected rows. It keeps no state of its own, so it can be called after any change
// and repeated calls do no harm.
void TOnlineBackupWnd::UpdateControls() {
  TOnlineBackup& model = OnlineBackup();
  const TOnlineBackupControls c =
      OnlineBackupControlsFor(model.IsLoggedIn(), model.HasPassword(), static_cast<int>(SelectedArchives().size()));
  setWindowTitle(QText(c.LoggedIn ? "OnlineBackupWndConnected" : "OnlineBackupWndNotConnected"));
  if (c.LoggedIn) {
    // Counts the whole remote folder, not just the rows that the chosen subfolder lets through.
    const std::string count = std::to_string(model.RemoteFolder().Count());
    // A negative limit is raised to 0 before the cast; -1 would otherwise turn into
    // 18446744073709551615 in the label.
    const std::string most = tvx::CountedText(tvx::kCountedWordsSection, tvx::kCountedFiles,
                                              static_cast<uint64_t>(std::max(model.MaxFileCount(), 0)));
    const std::string text = GTL_LngStr(kOnlineBackupSection, "LDirectoryConnected", GTL_StrArgsA(count, most), 2);
    LDirectory->setText(QString::fromStdString(text));
  } else {
    LDirectory->setText(QText("LDirectoryNotConnected"));
  }
  SBConnect->setVisible(!c.LoggedIn);
  SBDisconnect->setVisible(c.LoggedIn);
  // Creating and resetting a password exclude each other, so one of the two buttons is shown in
  // the other's stead.
  SBResetPassword->setVisible(c.ResetPasswordShown);
  SBCreatePassword->setVisible(!c.ResetPasswordShown);
  for (QWidget* w :
       std::initializer_list<QWidget*>{OnlineBackupSubfoldersListFrame, LDirectory, DirectoryListing, LSubDirs})
    w->setEnabled(c.LoggedIn);
  for (QAction* action : findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly))
    action->setEnabled(ActionEnabled(c, action->objectName().toStdString()));
}

// Gives the archive behind a row without passing ownership; a row without stored data gives null.
TRemoteArchive* TOnlineBackupWnd::ArchiveOf(const QTreeWidgetItem& item) {
  return static_cast<TRemoteArchive*>(item.data(0, kArchiveRole).value<void*>());
}

// Walks the rows from top to bottom, so the result is in display order, which Qt's own
// selectedItems does not promise. The pointers hold only until the remote folder is listed again.
std::vector<TRemoteArchive*> TOnlineBackupWnd::SelectedArchives() const {
  std::vector<TRemoteArchive*> archives;
  for (int i = 0; i < DirectoryListing->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = DirectoryListing->topLevelItem(i);
    if (item->isSelected()) archives.push_back(ArchiveOf(*item));
  }
  return archives;
}

// Rebuilds the rows from the model without contacting the server. Clearing drops the selection, so
// a caller that wants to keep it must save it first, as SortBy does.
void TOnlineBackupWnd::RefillList() {
  TOnlineBackup& model = OnlineBackup();
  // Clearing the tree would otherwise emit selection changes and run UpdateControls on a
  // half-filled list. Callers update the controls themselves afterwards.
  const QSignalBlocker blocker(DirectoryListing);
  DirectoryListing->clear();
  if (model.IsLoggedIn()) {
    const TSubfolder* chosen = OnlineBackupSubfoldersListFrame->SelectedSubfolder();
    const TSubfolder* root = model.RemoteFolder().Structure().Root();
    std::vector<TRemoteArchive*> shown;
    for (uint32_t i = 0; i < model.RemoteFolder().Count(); ++i) {
      TRemoteArchive* archive = model.RemoteFolder().Archive(i);
      if (IsArchiveShown(*archive, chosen, root)) shown.push_back(archive);
    }
    const int column = FSortColumn;
    auto less = [column](const TRemoteArchive* a, const TRemoteArchive* b) {
      switch (column) {
      case 0: return QString::fromStdString(a->FAppName).localeAwareCompare(QString::fromStdString(b->FAppName)) < 0;
      // Time and size are compared as values, not as shown: as text, "10" would come before "9".
      case 1: return a->FCreationTime < b->FCreationTime;
      case 2: return a->FSize < b->FSize;
      // Types are ordered by their translated names, so the order follows what the column shows
      // and can differ between languages.
      case 3:
        return QString::fromStdString(TypeText(a->FFileType))
                   .localeAwareCompare(QString::fromStdString(TypeText(b->FFileType))) < 0;
      case 4:
        return QString::fromStdString(a->FDescription).localeAwareCompare(QString::fromStdString(b->FDescription)) < 0;
      default: return false;
      }
    };
    // A negative column means unsorted, in the model's order. The stable sort keeps that order
    // among equal archives, for example several of the same type. The comparison runs in ascending
    // order only, so a second click on a heading does not reverse it.
    if (FSortColumn >= 0) std::stable_sort(shown.begin(), shown.end(), less);
    for (TRemoteArchive* archive : shown) {
      // Constructing the item with the tree as parent appends it and makes the tree its owner.
      auto* item = new QTreeWidgetItem(DirectoryListing);
      item->setData(0, kArchiveRole, QVariant::fromValue(static_cast<void*>(archive)));
      FillItem(*item);
    }
  }
}

// Writes a row anew from its archive while the item itself stays, so selection and position
// survive. This lets RefreshItems and ADescriptionExecute show a change without a rebuild.
void TOnlineBackupWnd::FillItem(QTreeWidgetItem& item) {
  const TRemoteArchive* archive = ArchiveOf(item);
  if (!archive) return;
  const int image = StateImageOf(*archive);
  item.setText(0, QString::fromStdString(archive->FAppName));
  item.setIcon(0, StateImage(image));
  item.setData(0, kStateImageRole, image);
  item.setText(1, QString::fromStdString(TimeText(archive->FCreationTime)));
  item.setText(2, QString::fromStdString(SizeText(archive->FSize)));
  item.setText(3, QString::fromStdString(TypeText(archive->FFileType)));
  item.setText(4, QString::fromStdString(archive->FDescription));
  for (int column : {1, 2, 3}) item.setTextAlignment(column, Qt::AlignCenter);
}

// Rewrites the rows in place; it neither sorts nor filters again.
void TOnlineBackupWnd::RefreshItems() {
  for (int i = 0; i < DirectoryListing->topLevelItemCount(); ++i) FillItem(*DirectoryListing->topLevelItem(i));
}

void TOnlineBackupWnd::SortBy(int column) {
  FSortColumn = column;
  // The selection has to be read before RefillList destroys the items. It is matched again by
  // archive pointer, which works because the model's archives are untouched between the two steps.
  const std::vector<TRemoteArchive*> selected = SelectedArchives();
  RefillList();
  for (int i = 0; i < DirectoryListing->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = DirectoryListing->topLevelItem(i);
    if (std::find(selected.begin(), selected.end(), ArchiveOf(*item)) != selected.end()) item->setSelected(true);
  }
  UpdateControls();
}

void TOnlineBackupWnd::SubfolderChanged() {
  RefillList();
  UpdateControls();
}

void TOnlineBackupWnd::Relist() {
  Guarded([this] {
    // The rows hold pointers into the remote folder, so they are rebuilt even when listing fails
    // part way. The destructor runs while the exception is still travelling, before Guarded
    // reports it.
    struct TRefill {
      TOnlineBackupWnd* Window;
      ~TRefill() { Window->Refill(); }
    } refill{this};
    WithConnectProgress([] { OnlineBackup().ListRemoteFolder(); });
  });
}

// Runs one exchange with the server under the connect progress window. It installs the model's
// FOnWork for the duration and removes it on success and failure alike, so a second exchange or a
// Store must not be nested inside.
void TOnlineBackupWnd::WithConnectProgress(const std::function<void()>& exchange) {
  TOnlineBackup& model = OnlineBackup();
  TProgressWnd* progress = ConnectProgressWnd();
  ShowProgress(progress);
  // Called some twenty times a second while the exchange waits, whether bytes move or not: the
  // window stays painted and its abort button ends the exchange at the next call.
  const auto start = std::chrono::steady_clock::now();
  // The captured shown starts at -1 so that the first call, at 0 seconds, already writes a text.
  // After that the text changes once a second, however often the callback runs.
  model.FOnWork = [progress, start, shown = int64_t{-1}](bool, int64_t) mutable {
    ProcessMessages();
    if (!progress) return;
    // The exception is thrown from inside the model's callback and unwinds through the exchange;
    // that is how the abort button stops it.
    if (progress->Aborted) throw EConnectError(Text("OperationAborted"));
    const int64_t seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start).count();
    if (seconds == shown) return;
    shown = seconds;
    progress->SetText(GTL_LngStr(kOnlineBackupSection, "ConnectWaiting", std::to_string(seconds)));
  };
  // The callback is removed before the window closes, because it holds the progress pointer and
  // must not run against a closed window.
  struct TUndo {
    TOnlineBackupWnd* Window;
    TProgressWnd* Progress;
    TOnlineBackup& Model;
    ~TUndo() {
      Model.FOnWork = nullptr;
      Window->CloseProgress(Progress);
    }
  } undo{this, progress, model};
  exchange();
}

void TOnlineBackupWnd::ShowProgress(TProgressWnd* progress) {
  // With no progress window the method leaves before disabling this one, so the command simply
  // runs without a display.
  if (!progress) return;
  progress->Reset();
  // ProcessMessages lets user input through during a transfer. Disabling this window keeps the
  // user from starting a second command in the middle of the first.
  setEnabled(false);
  // This window is modal while shown: the progress window goes above it as the one window that
  // takes the user's input, its abort button and Escape, until it is closed.
  progress->setWindowModality(Qt::ApplicationModal);
  // The two winId calls force the native windows into being. Without them windowHandle can be null
  // and the transient parent could not be set.
  progress->winId();
  winId();
  if (QWindow* handle = progress->windowHandle()) handle->setTransientParent(windowHandle());
  progress->show();
  progress->raise();
  // Lets the progress window paint before the exchange starts to block.
  ProcessMessages();
}

void TOnlineBackupWnd::CloseProgress(TProgressWnd* progress) {
  // Stands before the null check, so this window is usable again whichever progress pointer is
  // passed.
  setEnabled(true);
  if (!progress) return;
  progress->close();
  // Undoes what ShowProgress set up, since the window comes from the catalog and may be shown
  // again under other conditions.
  progress->setWindowModality(Qt::NonModal);
  if (QWindow* handle = progress->windowHandle()) handle->setTransientParent(nullptr);
}

// Makes sure there is a service address and a login before the server is contacted. A missing
// address is only reported; a missing login is asked for once and saved. False means that the
// caller should stop without a further message.
bool TOnlineBackupWnd::EnsureAccount() {
  TOnlineBackup& model = OnlineBackup();
  if (model.FServiceURL.empty()) {
    // The address is typed on the database page of the settings, reached once this window is closed.
    ErrorMsg(GTL_LngStr(kOnlineBackupSection, "ErrorServiceAddress",
                        tvx::SettingsPagePlace("SettingsPageDatabase", {"GBOnlineBackup", "LServiceAddress"})));
    return false;
  }
  if (!model.FLogin.empty()) return true;
  auto* ask = Dialog<TValueWnd>("TValueWnd");
  if (!ask) return false;
  ask->setWindowTitle(QText("LoginPrompt"));
  ask->SetAllowEmpty(false);
  ask->SetValue("");
  if (ask->ShowModal() != mrOk || ask->GetValue().empty()) return false;
  // The login goes both into the model, for the exchange about to start, and into the company
  // settings, so that it need not be asked for next time.
  model.FLogin = ask->GetValue();
  AppServices().CompanySettings().SetOnlineBackupLogin(model.FLogin);
  AppServices().SaveCompanySettings(/*silent=*/true);
  return true;
}

void TOnlineBackupWnd::AConnectExecute() {
  if (!EnsureAccount()) return;
  Guarded([this] {
    TWaitCursor wait;
    // Covers success, failure and the early return after a cancelled login: the list and the
    // buttons then follow the state the model has actually reached.
    struct TRefill {
      TOnlineBackupWnd* Window;
      ~TRefill() { Window->Refill(); }
    } refill{this};
    TOnlineBackup& model = OnlineBackup();
    try {
      // Login and listing share one progress window, so a single abort ends whichever of them is
      // running. A failed login throws and the listing is skipped.
      WithConnectProgress([&model] {
        model.Login();
        model.ListRemoteFolder();
      });
    } catch (const ELoginCancelled&) {
      return; // the user's Cancel at the password prompt: nothing to tell
    }
    // Shown only now, after the progress window has closed; while that is up it is
    // application-modal and would take the input.
    if (!model.UserMessage().empty()) {
      if (auto* message = Dialog<TOnlineBackupUserMessageWnd>("TOnlineBackupUserMessageWnd")) {
        message->ShowUserMessage(model.UserMessage());
        message->ShowModal();
      }
    }
  });
}

void TOnlineBackupWnd::ADisconnectExecute() {
  Guarded([this] {
    TWaitCursor wait;
    // Refills even if Logout throws, so that the buttons show what the model reports rather than
    // what was asked for.
    struct TRefill {
      TOnlineBackupWnd* Window;
      ~TRefill() { Window->Refill(); }
    } refill{this};
    WithConnectProgress([] { OnlineBackup().Logout(); });
  });
}

// The progress windows are looked up anew on each use instead of being kept in a field. Showing,
// updating and closing therefore rely on the catalog giving back the same window for the same
// name.
TProgressWnd* TOnlineBackupWnd::StoreProgressWnd() const {
  return Dialog<TProgressWnd>("TOnlineBackupStoreProgressWnd");
}

TProgressWnd* TOnlineBackupWnd::RetrieveProgressWnd() const {
  return Dialog<TProgressWnd>("TOnlineBackupRetrieveProgressWnd");
}

TProgressWnd* TOnlineBackupWnd::ConnectProgressWnd() const {
  return Dialog<TProgressWnd>("TOnlineBackupConnectProgressWnd");
}

void TOnlineBackupWnd::Progress(TProgressWnd* window, int64_t bytes, int64_t total) {
  // Messages are handled before Aborted is read, so a click on the abort button takes effect in
  // this very call.
  ProcessMessages();
  if (window && window->Aborted) throw EConnectError(Text("OperationAborted"));
  if (!window) return;
  window->SetPosition(TransferPercent(bytes, total));
  // The percentage is read back from the window, so the text agrees with the position the bar has
  // taken.
  window->SetText(std::to_string(window->GetPosition()) + "%");
}

void TOnlineBackupWnd::StoreProgress(int64_t bytes) { Progress(StoreProgressWnd(), bytes, OnlineBackup().StoreSize()); }

void TOnlineBackupWnd::RetrieveProgress(int64_t bytes) {
  Progress(RetrieveProgressWnd(), bytes, OnlineBackup().RetrieveSize());
}

void TOnlineBackupWnd::ShowStoreProgress() { ShowProgress(StoreProgressWnd()); }

void TOnlineBackupWnd::CloseRetrieveProgress() {
  TProgressWnd* progress = RetrieveProgressWnd();
  // Does nothing when the window is already hidden, so it may be called repeatedly. In that case
  // this window is not enabled again here, which is why Retrieve does so itself at its end.
  if (progress && progress->isVisible()) CloseProgress(progress);
}

// Uploads the database for type 1 or the settings for type 2; other values are ignored.
void TOnlineBackupWnd::Store(int fileType) {
  if (fileType != 1 && fileType != 2) return;
  TOnlineBackup& model = OnlineBackup();
  bool stored = false;
  Guarded([&] {
    TWaitCursor wait;
    model.FOnWork = [this](bool, int64_t bytes) { StoreProgress(bytes); };
    ShowStoreProgress();
    struct TUndo {
      TOnlineBackupWnd* Window;
      TOnlineBackup& Model;
      ~TUndo() {
        Window->CloseProgress(Window->StoreProgressWnd());
        Model.FOnWork = nullptr;
      }
    } undo{this, model};
    if (fileType == 1)
      model.StoreData();
    else
      model.StoreSettings();
    // Reached only if the upload did not throw, so an aborted or failed upload does not start a
    // new listing.
    stored = true;
  });
  // Relist must wait until the guarded block has ended: it installs its own FOnWork and progress
  // window, and the cleanup above would otherwise clear the callback.
  if (stored) Relist();
}

void TOnlineBackupWnd::ARetrieveExecute() {
  Retrieve(/*save=*/true);
  UpdateControls();
}

void TOnlineBackupWnd::ARestoreExecute() {
  Retrieve(/*save=*/false);
  UpdateControls();
}

// Shared path of saving and restoring. The model fetches the archive and calls FOnArchiveRetrieved
// with its data; what that callback leaves in go tells the model whether to carry on with the
// restore. Saving answers no, restoring asks the user.
void TOnlineBackupWnd::Retrieve(bool save) {
  const std::vector<TRemoteArchive*> selected = SelectedArchives();
  if (selected.size() != 1) return;
  TRemoteArchive& archive = *selected.front();
  TOnlineBackup& model = OnlineBackup();
  bool saved = false;
  // The callbacks capture this window and the local flag saved, so they must be gone from the
  // model before this method returns. Standing outside the guarded block, the cleanup also covers
  // the error path.
  struct TUnbind {
    TOnlineBackup& Model;
    ~TUnbind() {
      Model.FOnArchiveRetrieved = nullptr;
      Model.FOnWork = nullptr;
    }
  } unbind{model};
  Guarded([&] {
    TWaitCursor wait;
    if (save)
      model.FOnArchiveRetrieved = [this, &saved](TOnlineBackup&, TRemoteArchive& a, const std::string& data, bool& go) {
        SaveRetrievedArchive(a, data, go);
        // True only if a file was really written: a cancelled file dialog leaves FLastSaved empty,
        // and then no success message appears.
        saved = !go && !FLastSaved.empty();
      };
    else
      model.FOnArchiveRetrieved = [this](TOnlineBackup&, TRemoteArchive& a, const std::string& data, bool& go) {
        ConfirmRestore(a, data, go);
      };
    model.FOnWork = [this](bool, int64_t bytes) { RetrieveProgress(bytes); };
    ShowProgress(RetrieveProgressWnd());
    bool restored = false;
    // The two storage errors get a message naming the archive. In each branch the progress window
    // closes first, because as an application-modal window it would otherwise stand in the way of
    // the error box.
    try {
      restored = model.RetrieveArchive(archive);
    } catch (const EStorageTooLarge& e) {
      CloseRetrieveProgress();
      ErrorMsg(GTL_LngStr(kBackupSection, "ErrorArchiveTooManyLines",
                          GTL_StrArgsA(archive.FName, std::to_string(e.Limit())), 2));
      return;
    } catch (const ECorruptedStorage&) {
      CloseRetrieveProgress();
      ErrorMsg(GTL_LngStr(kOnlineBackupSection, "ErrorInvalidArchive", archive.FName));
      return;
    } catch (...) {
      // Closes the progress window and lets Guarded report the rest, the user's abort included.
      CloseRetrieveProgress();
      throw;
    }
    CloseRetrieveProgress();
    if (save) {
      if (saved) NotifyMsg(Text("SavedSuccessfully"));
      return;
    }
    // The shift turns a byte count into whole mebibytes: 8388608 >> 20 gives 8.
    if (restored && model.LastRestore() == TRestoreResult::TooLarge) {
      ErrorMsg(GTL_LngStr(kBackupSection, "ErrorSettingsArchiveTooLarge", std::to_string(kSettingsFileLimit >> 20)));
      return;
    }
    // A restore that the user declined, or that ended in another result, finishes here without a
    // success message.
    if (!restored || model.LastRestore() != TRestoreResult::Restored) return;
    NotifyMsg(GTL_LngStr(kOnlineBackupSection,
                         archive.FFileType == 1 ? "DataRestoredSuccessfully" : "SettingsRestoredSuccessfully",
                         model.LastRescueCopy()));
  });
  setEnabled(true);
}

// Other file types leave proceed as the caller set it.
void TOnlineBackupWnd::ConfirmRestore(TRemoteArchive& archive, const std::string&, bool& proceed) {
  if (archive.FFileType == 1)
    proceed = ConfirmMsg(Text("DataRestoreWarning"));
  else if (archive.FFileType == 2)
    proceed = ConfirmMsg(Text("SettingsRestoreWarning"));
}

void TOnlineBackupWnd::SaveRetrievedArchive(TRemoteArchive& archive, const std::string& data, bool& proceed) {
  // Set before any exit, so saving to a file cannot run on into a restore, whether the user
  // cancels, the type is unknown or the write fails.
  proceed = false;
  // Cleared first, so that a path from an earlier save is not taken for the result of this one.
  FLastSaved.clear();
  const bool database = archive.FFileType == 1;
  if (!database && archive.FFileType != 2) return;
  const std::string name =
      ArchiveTitle(database ? TArchiveType::atDatabase : TArchiveType::atSettings, Stamp(archive.FCreationTime)) +
      (database ? ".bck" : ".ini");
  // Folder and name are joined as they are, so the company folder is expected to end with a
  // separator.
  const std::string folder = AppServices().CompanyFolder();
  const std::optional<std::string> chosen = KitServices().FileDialogs().SaveFileName(
      this, Text(database ? "DatabaseSaveDialog" : "SettingsSaveDialog"), folder + name,
      Text(database ? "DatabaseSaveDialogFilter" : "SettingsSaveDialogFilter"), /*askOverwrite=*/true);
  if (!chosen) return;
  // Written whole or not at all: a failed write keeps what the file held.
  WriteWholeFile(*chosen, data, 0600);
  // Set only after the write has returned; a write that throws leaves it empty.
  FLastSaved = *chosen;
}

void TOnlineBackupWnd::ADeleteExecute() {
  const std::vector<TRemoteArchive*> selected = SelectedArchives();
  if (selected.empty()) return;
  if (MsgBox(Text("DeletePrompt"), MB_ICONQUESTION | MB_YESNO) != IDYES) return;
  // An EDatabaseError is still shown by Guarded, but it is also noted, so that the list is fetched
  // again afterwards and matches the server. Other failures, such as an abort, leave the rows as
  // they are.
  bool refused = false;
  Guarded([&] {
    TWaitCursor wait;
    try {
      WithConnectProgress([&] { OnlineBackup().DeleteArchives(selected.data(), static_cast<int>(selected.size())); });
    } catch (const EDatabaseError&) {
      refused = true;
      throw;
    }
    // Goes from the last row up, because removing a row shifts those below it: going down,
    // removing row 1 would turn row 2 into row 1 and skip it. The loop reads only the selection,
    // not the archive pointers, whose archives have just been deleted. takeTopLevelItem gives up
    // ownership, hence the delete.
    for (int i = DirectoryListing->topLevelItemCount() - 1; i >= 0; --i)
      if (DirectoryListing->topLevelItem(i)->isSelected()) delete DirectoryListing->takeTopLevelItem(i);
    UpdateControls();
  });
  if (refused) Relist();
}

void TOnlineBackupWnd::ProtectSelected(bool protect) {
  const std::vector<TRemoteArchive*> selected = SelectedArchives();
  if (selected.empty()) return;
  // Only switching protection off is confirmed, since that is what opens the archives to deletion.
  if (!protect && !ConfirmMsg(Text("SwitchOffDeleteProtectionPrompt"))) return;
  bool refused = false;
  Guarded([&] {
    TWaitCursor wait;
    try {
      WithConnectProgress([&] {
        if (protect)
          OnlineBackup().LockArchives(selected.data(), static_cast<int>(selected.size()));
        else
          OnlineBackup().UnlockArchives(selected.data(), static_cast<int>(selected.size()));
      });
    } catch (const EDatabaseError&) {
      refused = true;
      throw;
    }
    // The archives themselves are unchanged apart from their protection, so repainting the rows is
    // enough and keeps the selection.
    RefreshItems();
    UpdateControls();
  });
  if (refused) Relist();
}

void TOnlineBackupWnd::ADescriptionExecute() {
  QTreeWidgetItem* item = nullptr;
  // Takes the topmost selected row; further selected rows are ignored.
  for (int i = 0; i < DirectoryListing->topLevelItemCount() && !item; ++i)
    if (DirectoryListing->topLevelItem(i)->isSelected()) item = DirectoryListing->topLevelItem(i);
  auto* dialog = Dialog<TOnlineBackupFileDescriptionWnd>("TOnlineBackupFileDescriptionWnd");
  if (!item || !dialog) return;
  TRemoteArchive* archive = ArchiveOf(*item);
  dialog->SetDescription(archive->FDescription);
  if (dialog->ShowModal() != mrOk) return;
  const std::string description = dialog->GetDescription();
  Guarded([&] {
    WithConnectProgress([&] { OnlineBackup().SetArchiveDescription(*archive, description); });
    // Runs only after the exchange succeeded. The row keeps its place even when the list is sorted
    // by description.
    FillItem(*item);
  });
}

void TOnlineBackupWnd::PasswordExecute(bool create) {
  auto* dialog = Dialog<TCreateOnlineBackupPasswordWnd>("TCreateOnlineBackupPasswordWnd");
  if (!dialog || dialog->ShowModal() != mrOk) return;
  // Not const, so that it can be wiped afterwards.
  std::string password = dialog->GetPassword();
  const std::string email = dialog->GetEmail();
  // The dialog comes from the catalog and may live on, so the typed password is removed from its
  // fields as soon as it has been copied out.
  dialog->EPassword1->clear();
  dialog->EPassword2->clear();
  Guarded([&] {
    WithConnectProgress([&] {
      if (create)
        OnlineBackup().CreatePassword(password, email);
      else
        OnlineBackup().ResetPassword(password, email);
    });
    // Wiped before the message box opens, so the password does not stay in memory while the box
    // waits for the user.
    WipeSecret(password);
    UpdateControls();
    NotifyMsg(Text(create ? "NotifyPasswordCreated" : "NotifyPasswordChanged"));
  });
  // Covers the failure path, where the exception skipped the wipe inside the block.
  WipeSecret(password);
  UpdateControls();
}

void TOnlineBackupWnd::ACreatePasswordExecute() { PasswordExecute(/*create=*/true); }

void TOnlineBackupWnd::AResetPasswordExecute() { PasswordExecute(/*create=*/false); }

void TOnlineBackupWnd::ARemindPasswordExecute() {
  if (MsgBox(Text("RemindPasswordPrompt"), MB_ICONQUESTION | MB_YESNO) != IDYES) return;
  if (!EnsureAccount()) return;
  Guarded([this] {
    // Carried out of the exchange so that it can be shown once the progress window has closed.
    std::string message;
    WithConnectProgress([&message] { message = OnlineBackup().RemindPassword(); });
    UpdateControls();
    if (!message.empty()) NotifyMsg(message);
  });
}

void TOnlineBackupWnd::AHelpExecute() {
  auto* info = Dialog<TOnlineBackupInfoWnd>("TOnlineBackupInfoWnd");
  if (!info) return;
  // The page is one of the program's own pages, in the GUI language.
  info->SetURL("file://" + MyApp().HintsDirectory() + Text("InfoPage"));
  info->ShowModal();
}

void RegisterOnlineBackupWindows() {
  // The commands find their dialogs by class name, so this registration has to happen before the
  // window is used.
  RegisterOnlineBackupDialogs();
  // Registers a factory, not a window: an instance is made when the catalog calls it.
  RegisterWindowClass("TOnlineBackupWnd", [] { return new TOnlineBackupWnd; });
}

} // namespace tvx::backup
