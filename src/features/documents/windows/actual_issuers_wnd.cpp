// The actual issuers frame and dialog.
#include "features/documents/windows/actual_issuers_wnd.h"

#include "ui/kit/control_events.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/qt_text.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qmdataspace;
using namespace tvx::docshared;
using namespace tvx::kit;

// Lays out a check box and two blocks of name, address and NIP fields, and moves their contents to
// and from a document or the settings. Values and SetValues are the one path between the widgets
// and a plain record, and loading, storing and the snapshot all go through them. The dialog wraps
// the frame and forwards the load and store calls to it. Load before showing the dialog, because
// FormShow takes the snapshot that Cancel puts back.
TActualIssuersFrame::TActualIssuersFrame(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("ActualIssuersFrame"));
  CBUseActualIssuers = MakeControl<QCheckBox>(this, "CBUseActualIssuers");
  LActualIssuer1 = MakeControl<QLabel>(this, "LActualIssuer1");
  LActualIssuer2 = MakeControl<QLabel>(this, "LActualIssuer2");
  EName1 = MakeControl<QLineEdit>(this, "EName1");
  EName2 = MakeControl<QLineEdit>(this, "EName2");
  MAddress1 = MakeControl<QPlainTextEdit>(this, "MAddress1");
  MAddress2 = MakeControl<QPlainTextEdit>(this, "MAddress2");
  ENIP1 = MakeControl<QLineEdit>(this, "ENIP1");
  ENIP2 = MakeControl<QLineEdit>(this, "ENIP2");
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->addWidget(CBUseActualIssuers, 0, 0, 1, 2);
  // Both issuers are laid out by one loop over this table, so a change to the layout applies to
  // the two blocks alike.
  struct TBlock {
    QLabel* Heading;
    QLineEdit* Name;
    QPlainTextEdit* Address;
    QLineEdit* Nip;
    const char* NameLabel;
    const char* AddressLabel;
    const char* NipLabel;
  } blocks[] = {{LActualIssuer1, EName1, MAddress1, ENIP1, "LName1", "LAddress1", "LNIP1"},
                {LActualIssuer2, EName2, MAddress2, ENIP2, "LName2", "LAddress2", "LNIP2"}};
  // Row 0 holds the check box. Each block then takes four rows: the first has its heading in row 1
  // and its fields in rows 2 to 4, the second starts at row 5 and ends at row 8.
  int row = 1;
  for (const TBlock& b : blocks) {
    b.Address->setFixedHeight(54);
    grid->addWidget(b.Heading, row++, 0, 1, 2);
    // The label does not advance the row; the field after it does, which keeps the two side by
    // side.
    grid->addWidget(MakeControl<QLabel>(this, b.NameLabel), row, 0);
    grid->addWidget(b.Name, row++, 1);
    // Aligned to the top because the address box is taller than one line, and the label would
    // otherwise sit at its middle.
    grid->addWidget(MakeControl<QLabel>(this, b.AddressLabel), row, 0, Qt::AlignTop);
    grid->addWidget(b.Address, row++, 1);
    grid->addWidget(MakeControl<QLabel>(this, b.NipLabel), row, 0);
    grid->addWidget(b.Nip, row++, 1);
  }
}

TActualIssuersValues TActualIssuersFrame::Values() const {
  TActualIssuersValues v;
  v.Use = CBUseActualIssuers->isChecked();
  // The braces fill the members in declared order: Name, Address, Nip. All three are strings, so a
  // swapped pair would still compile.
  v.Issuers[0] = {TextOf(EName1), TextOf(MAddress1), TextOf(ENIP1)};
  v.Issuers[1] = {TextOf(EName2), TextOf(MAddress2), TextOf(ENIP2)};
  return v;
}

void TActualIssuersFrame::SetValues(const TActualIssuersValues& v) {
  CBUseActualIssuers->setChecked(v.Use);
  EName1->setText(QString::fromStdString(v.Issuers[0].Name));
  MAddress1->setPlainText(QString::fromStdString(v.Issuers[0].Address));
  ENIP1->setText(QString::fromStdString(v.Issuers[0].Nip));
  EName2->setText(QString::fromStdString(v.Issuers[1].Name));
  MAddress2->setPlainText(QString::fromStdString(v.Issuers[1].Address));
  ENIP2->setText(QString::fromStdString(v.Issuers[1].Nip));
}

void TActualIssuersFrame::StoreToDocument(TBasicDocument& document) {
  StoreActualIssuersToDocument(Values(), document);
}

void TActualIssuersFrame::LoadFromDocument(const TBasicDocument& document) {
  SetValues(ActualIssuersOfDocument(document));
}

void TActualIssuersFrame::StoreToSettings(TMySettings& settings) { StoreActualIssuersToSettings(Values(), settings); }

void TActualIssuersFrame::LoadFromSettings(const TMySettings& settings) {
  SetValues(ActualIssuersOfSettings(settings));
}

// The snapshot is a copy by value, so later typing does not reach it. Until the first call it is a
// default record, and restoring that would clear the fields and the check box.
void TActualIssuersFrame::TakeSnapshot() { FSnapshot = Values(); }

void TActualIssuersFrame::RestoreSnapshot() { SetValues(FSnapshot); }

TActualIssuersWnd::TActualIssuersWnd(QWidget* owner) : TBaseForm(owner) {
  SetFormDesign(this, "ActualIssuersWnd");
  SetBorderStyle(TBorderStyle::bsDialog);
  SetFormPosition(TPosition::poDesktopCenter);
  ActualIssuersFrame = new TActualIssuersFrame(this);
  BOK = MakeButton(this, this, "BOK", mrOk);
  // Given mrNone, unlike BOK, because BCancelClick sets the result itself once the fields are
  // restored.
  BCancel = MakeButton(this, this, "BCancel", mrNone);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kDialogMargin, kDialogMargin, kDialogMargin, kDialogMargin);
  layout->addWidget(ActualIssuersFrame);
  layout->addLayout(ButtonRow({}, {BOK, BCancel}));
  SetClientSize(460, 330);
  SetDefaultButton(BOK);
  SetCancelButton(BCancel);
  OnClick(BCancel, TCommandKind::Cancels, [this] { BCancelClick(); });
}

void TActualIssuersWnd::StoreToDocument(TBasicDocument& document) { ActualIssuersFrame->StoreToDocument(document); }

void TActualIssuersWnd::LoadFromDocument(const TBasicDocument& document) {
  ActualIssuersFrame->LoadFromDocument(document);
}

void TActualIssuersWnd::StoreToSettings(TMySettings& settings) { ActualIssuersFrame->StoreToSettings(settings); }

void TActualIssuersWnd::LoadFromSettings(const TMySettings& settings) {
  ActualIssuersFrame->LoadFromSettings(settings);
}

// Taken here and not in the load methods, so Cancel returns to what the fields held at opening,
// whether that came from a document, from the settings or from an earlier run.
void TActualIssuersWnd::FormShow() { ActualIssuersFrame->TakeSnapshot(); }

void TActualIssuersWnd::BCancelClick() {
  // The fields go back before the result is set, so a caller reading the frame after Cancel finds
  // the values from opening.
  ActualIssuersFrame->RestoreSnapshot();
  SetModalResult(mrCancel);
}
