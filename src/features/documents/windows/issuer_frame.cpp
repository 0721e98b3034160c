// The issuer frame.
#include "features/documents/windows/issuer_frame.h"

#include "core/base/settings.h"
#include "core/base/text_lookup.h"
#include "core/data/basic_document.h"
#include "core/data/customer.h"
#include "core/data/document_kinds.h"
#include "features/documents/rules/issuer_rules.h"
#include "features/documents/windows/document_frames_ports.h"
#include "features/documents/windows/seller_wnd.h"
#include "ui/kit/control_events.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/window_catalog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace Qmdataspace;
using namespace tvx::docshared;
using namespace tvx::kit;

namespace {

// Shows a document's issuer party as read-only text and lets the user change it through a seller
// dialog that several frames may share. Both buttons write into the party at once and also keep a
// copy of the dialog's values in the frame. StoreIssuer later writes that copy, so it does not
// matter what the shared dialog shows by then. Document must be set before Reload, which drops the
// kept copy and redraws the text.
constexpr const char* kSection = "ISSUERFRAME";

QString IssuerText(const char* key, const char* builtIn) {
  const std::string text = GTL_LngStr(kSection, key);
  return text.empty() ? QString::fromUtf8(builtIn) : QString::fromStdString(text);
}

// Gives the dialog its default caption back on every way out.
class TCaptionReset {
public:
  explicit TCaptionReset(TSellerWnd& dialog) : FDialog(dialog) {}
  ~TCaptionReset() { FDialog.setWindowTitle(IssuerText(kDefaultIssuerKey, "Sprzedawca")); }
  TCaptionReset(const TCaptionReset&) = delete;
  TCaptionReset& operator=(const TCaptionReset&) = delete;

private:
  TSellerWnd& FDialog;
};

} // namespace

TIssuerFrame::TIssuerFrame(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("IssuerFrame"));
  setFocusPolicy(Qt::TabFocus);
  MIssuer = MakeControl<QPlainTextEdit>(this, "MIssuer");
  MIssuer->setReadOnly(true);
  BDefault = MakeControl<QPushButton>(this, "BDefault");
  BEdit = MakeControl<QPushButton>(this, "BEdit");
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->addWidget(MIssuer, 0, 0, 1, 3);
  grid->addWidget(BDefault, 1, 1);
  grid->addWidget(BEdit, 1, 2);
  grid->setColumnStretch(0, 1);
  OnClick(BEdit, TCommandKind::Acts, [this] { BEditClick(); });
  OnClick(BDefault, TCommandKind::Acts, [this] { BDefaultClick(); });
}

TCustomer* TIssuerFrame::GetIssuer() const { return Document ? Document->Seller() : nullptr; }

void TIssuerFrame::Reload() {
  FModified = false;
  FEdited.reset();
  FMakeDefault = false;
  RefreshText();
}

// Writes the kept copy over whatever the party holds by now, so a change made to the party
// elsewhere since the edit is lost. The copy stays, so a second call writes the same values again.
void TIssuerFrame::StoreIssuer() {
  TCustomer* party = GetIssuer();
  if (!FModified || !FEdited || !party) return;
  StoreSellerToParty(*FEdited, *party, Document, FMakeDefault, Settings());
}

void TIssuerFrame::RefreshText() {
  const TCustomer* party = GetIssuer();
  // A party comes only from a document, so Document is not null where it is dereferenced.
  MIssuer->setPlainText(party ? QString::fromStdString(IssuerLines(*party, *Document)) : QString());
}

TSellerWnd& TIssuerFrame::Dialog() {
  if (SellerWnd) return *SellerWnd;
  // The catalog can only make a registered class, so the first frame that needs the dialog
  // registers it if nobody has.
  if (!IsWindowClassRegistered("TSellerWnd")) RegisterWindowClass("TSellerWnd", [] { return new TSellerWnd(); });
  return *CatalogWindowAs<TSellerWnd>("TSellerWnd");
}

void TIssuerFrame::KeepDialogValues() {
  TSellerWnd& dialog = Dialog();
  FEdited = dialog.SellerFrame->Values();
  FMakeDefault = dialog.CBMakeDefault->isChecked();
}

void TIssuerFrame::BEditClick() {
  TCustomer* party = GetIssuer();
  if (!party) return;
  const TBasicDocumentData* data = Document->Data();
  // Without data the kind is dkNone, whose key is empty, and the dialog keeps its default caption.
  const std::string key =
      IssuerTitleKey(data ? DocumentKindOf(data->DocumentType.Value()) : dkNone, data ? data->PrintedBy.Value() : 0);
  TSellerWnd& dialog = Dialog();
  // Made before the modal call, so the caption comes back after Cancel as well as after OK.
  TCaptionReset reset(dialog);
  if (!key.empty()) dialog.setWindowTitle(QString::fromStdString(GTL_LngStr(kSection, key)));
  dialog.LoadParty(*party, *Document);
  if (dialog.ShowModal() != mrOk) return;
  FModified = true;
  KeepDialogValues();
  // The party is changed now, but a ticked make-default only waits in FMakeDefault until
  // StoreIssuer.
  dialog.StoreParty(*party, *Document, /*makeDefault=*/false);
  RefreshText();
}

void TIssuerFrame::BDefaultClick() {
  TCustomer* party = GetIssuer();
  if (!party) return;
  SellerFillers().FillSeller(*party);
  const TBasicDocumentData* data = Document->Data();
  if (data && DocumentKindUsesActualIssuers(DocumentKindOf(data->DocumentType.Value())))
    SellerFillers().SetActualIssuers(*Document);
  // The dialog is loaded without being shown, just to turn the filled party into the values the
  // frame keeps.
  Dialog().LoadParty(*party, *Document);
  KeepDialogValues();
  FModified = true;
  RefreshText();
}

void TIssuerFrame::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  // A disabled button cannot take the focus, so then the frame keeps it.
  if (BDefault->isEnabled()) BDefault->setFocus();
}
