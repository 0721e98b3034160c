// The kind choice of the invoices list.
#include "features/invoices/windows/list/invoice_type_frame.h"

#include "features/invoices/rules/invoice_kinds.h"
#include "ui/kit/control_texts.h"
#include "ui/kit/form_table.h"
#include "ui/kit/qt_colors.h"

#include <QComboBox>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

// Draws a row in its kind's colour, a selected one in the highlight colours.
class TKindRowDelegate : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Paints background and text without the base class, so an item's icon or check mark would not
  // appear. The colour comes from the row number through KindOfRow, which ties the order of the
  // rows to the order of the kinds.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette& palette = option.palette;
    painter->fillRect(option.rect, selected ? palette.highlight() : palette.base());
    painter->setPen(selected ? palette.highlightedText().color()
                             : ResolvedQColor(tvx::invoiceslist::KindColor(tvx::invoiceslist::KindOfRow(index.row()))));
    painter->drawText(option.rect.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter,
                      index.data(Qt::DisplayRole).toString());
  }
};

} // namespace

TInvoiceTypeFrame::TInvoiceTypeFrame(QWidget* parent) : QWidget(parent), CBInvoiceType(new QComboBox(this)) {
  setObjectName(QStringLiteral("InvoiceTypeFrame"));
  CBInvoiceType->setObjectName(QStringLiteral("CBInvoiceType"));
  // The rows of the design language until the list window's language gives them their texts.
  CBInvoiceType->addItems(tvx::kit::SplitTextList(tvx::kit::DesignText("INVOICESLISTWND", "CBInvoiceType")));
  // Nothing is selected until SetDocumentKind picks a row; until then GetDocumentKind passes -1 on
  // to KindOfRow.
  CBInvoiceType->setCurrentIndex(-1);
  CBInvoiceType->setItemDelegate(new TKindRowDelegate(CBInvoiceType));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(CBInvoiceType);
  setFocusPolicy(Qt::StrongFocus);
  // The activated signal comes from a choice by the user and not from setCurrentIndex, so code
  // that sets the row does not raise OnChange.
  connect(CBInvoiceType, qOverload<int>(&QComboBox::activated), this, [this] { CBInvoiceTypeSelect(); });
}

Qmdataspace::TDocumentKind TInvoiceTypeFrame::IndexToKind(int row) const { return tvx::invoiceslist::KindOfRow(row); }

Qmdataspace::TDocumentKind TInvoiceTypeFrame::GetDocumentKind() const {
  return IndexToKind(CBInvoiceType->currentIndex());
}

void TInvoiceTypeFrame::SetDocumentKind(Qmdataspace::TDocumentKind kind) {
  const int row = tvx::invoiceslist::RowOfKind(kind);
  if (row < 0) return;
  // Also keeps currentIndexChanged from listeners of the combo box.
  const QSignalBlocker block(CBInvoiceType);
  CBInvoiceType->setCurrentIndex(row);
}

TColor TInvoiceTypeFrame::GetKindColor(Qmdataspace::TDocumentKind kind) { return tvx::invoiceslist::KindColor(kind); }

void TInvoiceTypeFrame::SetRowTexts(const QString& list) {
  const QStringList rows = list.split(QLatin1Char(';'));
  // Stops at the shorter of the two lists, and an empty part keeps the present text: "A;;C"
  // renames rows 0 and 2 and leaves row 1.
  for (int row = 0; row < CBInvoiceType->count() && row < rows.size(); ++row)
    if (!rows[row].isEmpty()) CBInvoiceType->setItemText(row, rows[row]);
}

void TInvoiceTypeFrame::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  // Passes the focus on to the combo box; while that is disabled, the frame keeps it.
  if (CBInvoiceType->isEnabled()) CBInvoiceType->setFocus();
}

void TInvoiceTypeFrame::CBInvoiceTypeSelect() {
  if (OnChange) OnChange(*this);
}
