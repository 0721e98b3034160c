// The customer editor and its contact frame.
#include "features/customers/windows/customer_wnd.h"

#include "core/data/customer.h"
#include "core/objects/object_types.h"
#include "core/translation/translation.h"
#include "features/customers/rules/customer_editor_logic.h"
#include "features/customers/windows/actual_recipients_wnd.h"
#include "features/customers/windows/customer_frame.h"
#include "ui/kit/control_texts.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/prompter.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace tvx::kit;

namespace {

// The customer editor shows one customer on three tab pages and passes the same unowned customer
// pointer to the frame on each page. Loading runs from the edited object into the frames. Saving
// validates first, then stores the frames back into the customer and hands it to
// SaveEditedCustomer. The basic and recipients frames ask for their page through
// OnActivateRequest, while the contact frame finds its controls by object name.
constexpr const char* kSection = "CUSTOMERWND";

// A page of the window's tabs holding the content, captioned by its name.
QWidget* MakePage(QTabWidget* pages, const char* name, QWidget* content) {
  auto* page = new QWidget(pages);
  // The object name doubles as the translation key: OnShellLoaded looks the tab's text up by it,
  // so renaming a page loses its translation.
  page->setObjectName(QString::fromLatin1(name));
  auto* layout = new QVBoxLayout(page);
  // Adding the content to the layout moves it from the tab widget, where the constructor created
  // it, to the page.
  layout->addWidget(content);
  pages->addTab(page, DesignText(kSection, name));
  return page;
}

} // namespace

TCustomerContactFrame::TCustomerContactFrame(QWidget* parent) : QFrame(parent) {
  // The control names given below are more than labels: LoadControls and StoreControls reach the
  // entry fields through them.
  setObjectName(QStringLiteral("CustomerContactFrame"));
  LPhone = MakeControl<QLabel>(this, "LPhone");
  LFax = MakeControl<QLabel>(this, "LFax");
  LEmail = MakeControl<QLabel>(this, "LEmail");
  LWWW = MakeControl<QLabel>(this, "LWWW");
  LRemarks = MakeControl<QLabel>(this, "LRemarks");
  LContactNote = MakeControl<QLabel>(this, "LContactNote");
  LContactNote->setWordWrap(true);
  EPhone = MakeControl<QLineEdit>(this, "EPhone");
  EFax = MakeControl<QLineEdit>(this, "EFax");
  EEmail = MakeControl<QLineEdit>(this, "EEmail");
  EWebsite = MakeControl<QLineEdit>(this, "EWebsite");
  MRemarks = MakeControl<QPlainTextEdit>(this, "MRemarks");
  // Tab leaves the memo for the next control instead of typing a tab character into the remarks.
  MRemarks->setTabChangesFocus(true);
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  int row =
      AddLabelledRows(grid, {{LPhone, EPhone}, {LFax, EFax}, {LEmail, EEmail}, {LWWW, EWebsite}, {LRemarks, MRemarks}},
                      0, Qt::AlignTop);
  grid->addWidget(LContactNote, row, 0, 1, 2);
  grid->setColumnStretch(1, 1);
  // The row above the note, that of the remarks memo, takes the spare height.
  grid->setRowStretch(row - 1, 1);
}

void TCustomerContactFrame::LoadControls() {
  // Without a customer the controls keep whatever they showed before.
  if (!FCustomer) return;
  for (const auto& [control, text] : tvx::customers::LoadContactEntries(*FCustomer))
    if (QObject* c = findChild<QObject*>(QString::fromStdString(control)))
      SetControlText(c, QString::fromStdString(text));
}

void TCustomerContactFrame::StoreControls() {
  if (!FCustomer) return;
  // The entries are keyed by control name, the same key that loading uses; a control that isn't
  // found adds no entry.
  tvx::customers::TContactEntries entries;
  for (const tvx::customers::TContactField& f : tvx::customers::ContactFields())
    if (const QObject* c = findChild<QObject*>(QString::fromLatin1(f.Control)))
      entries[f.Control] = ControlText(c).toStdString();
  tvx::customers::StoreContactEntries(*FCustomer, entries);
}

TCustomerWnd::TCustomerWnd(QWidget* owner) : TObjectBaseWndEx(owner), FPrompter(&DefaultPrompter()) {
  SetFormDesign(this, "CustomerWnd");
  SetBorderStyle(TBorderStyle::bsDialog);
  SetFormPosition(TPosition::poDesktopCenter);
  ObjectType = otCustomer;
  BaseCaption = QStringLiteral("Kontrahent");
  PGC = MakeControl<QTabWidget>(this, "PGC");
  CustomerFrame = new TCustomerFrame(PGC);
  ActualRecipientsFrame = new TActualRecipientsFrame(PGC);
  CustomerContactFrame = new TCustomerContactFrame(PGC);
  TSBasic = MakePage(PGC, "TSBasic", CustomerFrame);
  TSActualRecipients = MakePage(PGC, "TSActualRecipients", ActualRecipientsFrame);
  TBContact = MakePage(PGC, "TBContact", CustomerContactFrame);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kDialogMargin, kDialogMargin, kDialogMargin, kDialogMargin);
  layout->addWidget(PGC, 1);
  layout->addLayout(ButtonRow({}, {BSave, BCancel}));
  SetClientSize(480, 420);
  SetDefaultButton(BSave);

  // The editor already works on one chosen customer, so the frame's pick buttons stay hidden here.
  CustomerFrame->SetPickButtonsVisible(false);
  CustomerFrame->OnActivateRequest = [this](TCustomerFrame*) { ShowBasicPage(); };
  ActualRecipientsFrame->OnActivateRequest = [this](TActualRecipientsFrame*) { ShowActualRecipientsPage(); };
}

void TCustomerWnd::SetPrompter(tvx::IPrompter& prompter) {
  // Only the address is kept, in the window and in both validating frames, so the prompter must
  // outlive them or be replaced first.
  FPrompter = &prompter;
  CustomerFrame->Prompter = &prompter;
  ActualRecipientsFrame->Prompter = &prompter;
}

// Replaces the texts set in the constructor by those of the active language; where the lookup
// finds nothing, the present caption or tab text stays.
void TCustomerWnd::OnShellLoaded() {
  const TTextLookup lookup = ActiveLanguageLookup();
  if (auto text = lookup(kSection, "CustomerWnd")) BaseCaption = QString::fromStdString(*text);
  for (QWidget* page : {TSBasic, TSActualRecipients, TBContact})
    if (auto text = lookup(kSection, page->objectName().toStdString()))
      PGC->setTabText(PGC->indexOf(page), QString::fromStdString(*text));
}

void TCustomerWnd::ShowBasicPage() { PGC->setCurrentWidget(TSBasic); }
void TCustomerWnd::ShowActualRecipientsPage() { PGC->setCurrentWidget(TSActualRecipients); }

void TCustomerWnd::LoadControls(bool) {
  // The cast gives null when the edited object isn't a customer; the frames then get null too and
  // SaveObject refuses. Each frame needs its pointer set before its LoadControls, or it would load
  // the previous customer.
  FCustomer = dynamic_cast<Qmdataspace::TCustomer*>(EditedObject);
  CustomerFrame->FCustomer = FCustomer;
  CustomerFrame->LoadControls();
  ActualRecipientsFrame->FCustomer = FCustomer;
  ActualRecipientsFrame->LoadControls();
  CustomerContactFrame->FCustomer = FCustomer;
  CustomerContactFrame->LoadControls();
}

bool TCustomerWnd::SaveObject(bool) {
  if (!FCustomer) return false;
  // Both checks come before the first store, so a failed check returns with no frame stored. A
  // refusal by SaveEditedCustomer, such as a duplicate, comes later, when the customer object
  // already holds the typed values.
  if (!CustomerFrame->Validate()) return false;
  if (!ActualRecipientsFrame->Validate()) return false;
  CustomerFrame->StoreControls();
  ActualRecipientsFrame->StoreControls();
  CustomerContactFrame->StoreControls();
  return tvx::customers::SaveEditedCustomer(*FCustomer, EditMode == emOwnObject, ObjectId, *FPrompter);
}

void TCustomerWnd::FormShow() {
  // The same window can be shown again, so each showing goes back to the basic page; the name
  // takes the focus only when it is enabled.
  ShowBasicPage();
  if (CustomerFrame->EName->isEnabled()) CustomerFrame->EName->setFocus(Qt::OtherFocusReason);
}
