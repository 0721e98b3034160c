// The settings window's skeleton.
#include "app/settings/app_settings_wnd_base.h"

#include "core/base/wait_cursor.h"
#include "ui/kit/control_events.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/number_field.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <algorithm>

using namespace tvx::kit;

// Builds a dialog that pairs a list of pages with a stack showing one of them, and takes the pages
// through load, check and store. AddPage appends to FPages and to PagesList together, so a page's
// position is also its row; each item carries its page's pointer, and a selection reaches the
// stack and the title through PagesListSelectItem. A concrete window calls InitializePages from
// its own constructor, since CreatePages is pure virtual and cannot run from this one. FormShow
// then loads the pages, and OK validates them all before storing the first.
TAppSettingsWndBase::TAppSettingsWndBase(QWidget* owner) : TBaseForm(owner) {
  SetBorderStyle(TBorderStyle::bsDialog);
  SetFormPosition(TPosition::poDesktopCenter);
  PagesList = MakeControl<QListWidget>(this, "PagesList");
  PagesList->setSelectionMode(QAbstractItemView::SingleSelection);
  PagesList->setEditTriggers(QAbstractItemView::NoEditTriggers);
  PagesList->setFixedWidth(153);
  TitlePanel = MakeControl<QLabel>(this, "TitlePanel");
  TitlePanel->setFrameShape(QFrame::Panel);
  TitlePanel->setFrameShadow(QFrame::Sunken);
  TitlePanel->setMinimumHeight(27);
  TitlePanel->setAutoFillBackground(true);
  QPalette palette = TitlePanel->palette();
  // Setting a colour without naming a group sets it for all groups, so the title keeps the active
  // highlight colour while the window is inactive.
  palette.setColor(QPalette::Window, palette.color(QPalette::Active, QPalette::Highlight));
  palette.setColor(QPalette::WindowText, Qt::white);
  TitlePanel->setPalette(palette);
  QFont bold = TitlePanel->font();
  bold.setBold(true);
  TitlePanel->setFont(bold);
  TitlePanel->setContentsMargins(6, 0, 6, 0);
  ContentPanel = MakeControl<QWidget>(this, "ContentPanel");
  FStack = new QStackedLayout(ContentPanel);
  FStack->setContentsMargins(0, 0, 0, 0);
  Panel1 = MakeControl<QWidget>(this, "Panel1");
  Bevel1 = MakeControl<QFrame>(Panel1, "Bevel1");
  Bevel1->setFrameShape(QFrame::HLine);
  Bevel1->setFrameShadow(QFrame::Sunken);
  // Both buttons get mrNone and leave the result to their handlers: AcceptSettings must be able to
  // return with the window still open.
  BOK = MakeButton(this, Panel1, "BOK", mrNone);
  BCancel = MakeButton(this, Panel1, "BCancel", mrNone);
  auto* foot = new QVBoxLayout(Panel1);
  foot->setContentsMargins(0, 0, 0, 0);
  foot->addWidget(Bevel1);
  foot->addLayout(ButtonRow({}, {BOK, BCancel}));

  auto* right = new QVBoxLayout;
  right->addWidget(TitlePanel);
  right->addWidget(ContentPanel, 1);
  auto* body = new QHBoxLayout;
  body->addWidget(PagesList);
  body->addLayout(right, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kDialogMargin, kDialogMargin, kDialogMargin, kDialogMargin);
  layout->addLayout(body, 1);
  layout->addWidget(Panel1);
  SetClientSize(760, 646);
  SetDefaultButton(BOK);
  SetCancelButton(BCancel);
  connect(PagesList, &QListWidget::itemSelectionChanged, this, [this] { PagesListSelectItem(); });
  OnClick(BOK, TCommandKind::Stores, [this] { BOKClick(); });
  OnClick(BCancel, TCommandKind::Cancels, [this] { BCancelClick(); });
}

void TAppSettingsWndBase::InitializePages() {
  CreatePages();
  PagesListSelectItem();
}

int TAppSettingsWndBase::PositionOf(const TAppSettingsFrame* page) const {
  auto it = std::find(FPages.begin(), FPages.end(), page);
  return it == FPages.end() ? -1 : static_cast<int>(it - FPages.begin());
}

// The item holds a void* made from a TAppSettingsFrame*, so it has to be cast back to exactly that
// type.
TAppSettingsFrame* TAppSettingsWndBase::GetSelectedPage() const {
  const QList<QListWidgetItem*> selected = PagesList->selectedItems();
  if (selected.isEmpty()) return nullptr;
  return static_cast<TAppSettingsFrame*>(selected.front()->data(Qt::UserRole).value<void*>());
}

// A null or foreign page has position -1 and ends here. The check against the row count is
// separate because RemovePages and RefillPagesList can leave list and FPages of different lengths.
void TAppSettingsWndBase::SelectPage(TAppSettingsFrame* page) {
  const int position = PositionOf(page);
  if (position < 0 || position >= PagesList->count()) return;
  PagesList->clearSelection();
  PagesList->item(position)->setSelected(true);
  PagesList->setCurrentRow(position);
  PagesListSelectItem();
}

void TAppSettingsWndBase::AddPage(TAppSettingsFrame* page, bool select) {
  page->setParent(ContentPanel);
  // Plain widget flags make the page lie inside the panel instead of being a window of its own.
  page->setWindowFlags(Qt::Widget);
  FStack->addWidget(page);
  FPages.push_back(page);
  // A field refused on a page out of sight brings its page up, selected in the list.
  tvx::kit::SetPageShower(page, [this, page] { SelectPage(page); });
  auto* item = new QListWidgetItem(page->windowTitle(), PagesList);
  // The pointer goes in before the item is selected: the selection signal reads it at once, and
  // without it no page would be shown.
  item->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(page)));
  if (select) {
    PagesList->clearSelection();
    item->setSelected(true);
    PagesList->setCurrentItem(item);
  }
}

bool TAppSettingsWndBase::ValidatePages() {
  for (TAppSettingsFrame* page : FPages) {
    if (page->ValidatePage()) continue;
    SelectPage(page);
    return false;
  }
  return true;
}

void TAppSettingsWndBase::RefillPagesList() {
  TAppSettingsFrame* selected = GetSelectedPage();
  // Clearing and reselecting would otherwise run PagesListSelectItem midway; the selected page
  // stays the same, so stack and title need no update.
  const QSignalBlocker blocker(PagesList);
  PagesList->clear();
  for (TAppSettingsFrame* page : FPages) {
    auto* item = new QListWidgetItem(page->windowTitle(), PagesList);
    item->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(page)));
    if (page == selected) {
      item->setSelected(true);
      PagesList->setCurrentItem(item);
    }
  }
}

// Qt takes a destroyed widget out of its layout, so the stack needs no separate removal.
void TAppSettingsWndBase::RemovePages() {
  PagesListSelectItem();
  for (TAppSettingsFrame* page : FPages) delete page;
  FPages.clear();
}

void TAppSettingsWndBase::AcceptSettings() {
  TWaitCursor busy;
  if (!ValidatePages()) return;
  for (TAppSettingsFrame* page : FPages) page->StoreSettings(FSettings);
  SetModalResult(mrOk);
}

TAppSettingsFrame* TAppSettingsWndBase::GetPage(int position) const {
  if (position < 0 || position >= static_cast<int>(FPages.size())) return nullptr;
  return FPages[static_cast<std::size_t>(position)];
}

int TAppSettingsWndBase::GetPageCount() const { return static_cast<int>(FPages.size()); }

void TAppSettingsWndBase::PagesListSelectItem() {
  TAppSettingsFrame* page = GetSelectedPage();
  if (!page) return;
  FStack->setCurrentWidget(page);
  // The title is a copy taken at selection; a later change of the page's caption shows here only
  // when a page is next selected.
  TitlePanel->setText(page->windowTitle());
}

// A page selected before showing, as ShowAppSettings does, is kept through the loading; the first
// page is the fallback when none is selected.
void TAppSettingsWndBase::FormShow() {
  TAppSettingsFrame* remembered = GetSelectedPage();
  PagesListSelectItem();
  for (TAppSettingsFrame* page : FPages) page->LoadSettings(FSettings);
  if (remembered) SelectPage(remembered);
  if (PagesList->count() > 0 && !GetSelectedPage()) SelectPage(GetPage(0));
}

// Changes the texts in place, matched by row, so the selection is untouched.
void TAppSettingsWndBase::RenewPageCaptions() {
  for (int i = 0; i < PagesList->count() && i < GetPageCount(); ++i)
    PagesList->item(i)->setText(FPages[static_cast<std::size_t>(i)]->windowTitle());
}

void TAppSettingsWndBase::OnShellLoaded() {
  RenewPageCaptions();
  TBaseForm::OnShellLoaded();
}
