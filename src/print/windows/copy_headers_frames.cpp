// The copies frames of the print dialogs.
#include "print/windows/copy_headers_frames.h"

#include "gui/kit/core/form_builder.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>

#include <algorithm>

using namespace tvx::kit;

namespace {

// Builds the lists from which the print dialogs take the copies to print. The row order carries
// the meaning: the copies frame uses the row index itself as its mode, the documents frame the row
// index plus one. The texts, these two limits and the numbers callers use must therefore change
// together. The inventory frame reuses the documents frame's list and reports the user's choice
// through FOnChange.
constexpr int kCopyHeadersModes = 7;
constexpr int kDocumentHeaders = 3;

} // namespace

TCopyHeadersFrame::TCopyHeadersFrame(QWidget* parent) : QFrame(parent) {
  CBCopies = MakeControl<QComboBox>(
      this, "CBCopies",
      QStringLiteral("oryginał + kopia;tylko oryginał;tylko kopia;'oryginał / kopia';'oryginał / kopia' x2;"
                     "bez oznaczenia;bez oznaczenia x2;"));
  CBCopies->setCurrentIndex(0);
  LCopyCount = MakeControl<QLabel>(this, "LCopyCount", QStringLiteral("Liczba kopii:"));
  ECopyCount = MakeControl<QSpinBox>(this, "ECopyCount");
  ECopyCount->setRange(1, 999);
  LCopyCount->setBuddy(ECopyCount);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(CBCopies, 1);
  layout->addWidget(LCopyCount);
  layout->addWidget(ECopyCount);
}

// Qt gives index -1 when no row is chosen, which becomes mode 0.
int TCopyHeadersFrame::GetCopyHeaders() const { return std::max(0, CBCopies->currentIndex()); }

void TCopyHeadersFrame::SetCopyHeaders(int mode) {
  if (mode >= 0 && mode < kCopyHeadersModes) CBCopies->setCurrentIndex(mode);
}

int TCopyHeadersFrame::GetCopyCount() const { return ECopyCount->value(); }
// The spin box brings the count into its range: 0 becomes 1 and 1000 becomes 999.
void TCopyHeadersFrame::SetCopyCount(int count) { ECopyCount->setValue(count); }

void TCopyHeadersFrame::SetCopyCountVisible(bool visible) {
  LCopyCount->setVisible(visible);
  ECopyCount->setVisible(visible);
}

TDocumentHeadersFrame::TDocumentHeadersFrame(QWidget* parent) : QFrame(parent) {
  CBHeaders = MakeControl<QComboBox>(this, "CBHeaders", QStringLiteral("oryginał;kopia;oryginał + kopia;"));
  CBHeaders->setCurrentIndex(0);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(CBHeaders);
}

// With no row chosen, -1 + 1 gives 0.
int TDocumentHeadersFrame::GetHeaders() const { return CBHeaders->currentIndex() + 1; }

void TDocumentHeadersFrame::SetHeaders(int headers) {
  if (headers >= 1 && headers <= kDocumentHeaders) CBHeaders->setCurrentIndex(headers - 1);
}

TInventoryDocumentHeadersFrame::TInventoryDocumentHeadersFrame(QWidget* parent) : TDocumentHeadersFrame(parent) {
  CBHeaders->setObjectName(QStringLiteral("CBInventoryDocumentHeaders"));
  // Qt emits activated only when the user picks a row, even the same one again, so SetHeaders does
  // not call FOnChange. It is tested at each call and may be set later or left empty.
  connect(CBHeaders, &QComboBox::activated, this, [this](int) {
    if (FOnChange) FOnChange(this);
  });
}
