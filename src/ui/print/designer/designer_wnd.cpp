// The layout designer window, its block boxes and the block text window.
#include "ui/print/designer/designer_wnd.h"

#include "core/base/colors.h"
#include "core/base/document_template.h"
#include "core/base/layout_templates.h"
#include "core/base/text_lookup.h"
#include "ui/kit/control_events.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/qt_colors.h"
#include "ui/kit/services.h"
#include "ui/print/designer/colors_wnd.h"
#include "ui/print/designer/item_windows.h"
#include "ui/print/windows/print_docs_dialogs.h"

#include <QCursor>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <typeinfo>

using namespace tvx::kit;

namespace {

// Red sits in the lowest byte: Rgb(156, 218, 118) gives 0x76DA9C.
constexpr TColor Rgb(int r, int g, int b) { return static_cast<TColor>(r | (g << 8) | (b << 16)); }

// The colors of a box until the window sets others, and also of the types that ColorsOfType gives
// no colors of their own.
constexpr TColor kBoxBackground = Rgb(192, 192, 192);
constexpr TColor kBoxText = Rgb(128, 128, 128);
constexpr int kBoxButton = 18;
// The box captions and the button hints are looked up in the same section.
constexpr const char* kCaptionSection = "DocItemFrame";

struct TBoxColors {
  TColor Background, Text;
};

TBoxColors ColorsOfType(TDocItemType type) {
  switch (type) {
  case diDocHeader: return {Rgb(156, 218, 118), Rgb(32, 75, 7)};
  case diIssuer:
  case diRecipient:
  case diDateLocation: return {Rgb(255, 187, 118), Rgb(130, 70, 6)};
  case diLogo:
  case diStamp: return {Rgb(251, 147, 119), Rgb(111, 40, 5)};
  case diTable:
  case diPageFooter: return {Rgb(195, 189, 200), Rgb(90, 72, 102)};
  case diIssuerSignature:
  case diRecipientSignature: return {Rgb(229, 225, 107), Rgb(123, 119, 11)};
  case diForeText:
  case diAfterText: return {Rgb(147, 204, 251), Rgb(6, 86, 151)};
  // Listed instead of using a default, so each type is seen to be handled; these fall through to
  // the gray pair.
  case diNone:
  case diGeneric:
  case diPageHeader: break;
  }
  return {kBoxBackground, kBoxText};
}

// The caption key of a block type; the table's depends on the template's kind.
std::string CaptionKey(const TDocumentTemplateItem& item) {
  switch (item.ItemType) {
  case diNone: return "None";
  case diGeneric: return "Generic";
  case diDocHeader: return "DocHeader";
  case diIssuer: return "Issuer";
  case diRecipient: return "Recipient";
  case diDateLocation: return "DateLocation";
  case diLogo: return "Logo";
  case diIssuerSignature: return "IssuerSignature";
  case diRecipientSignature: return "RecipientSignature";
  case diPageFooter: return "PageFooter";
  case diPageHeader: return "PageHeader";
  case diForeText: return "ForeText";
  case diAfterText: return "AfterText";
  case diStamp: return "Stamp";
  // Leaves the switch, since the table's caption has to be found from the template below.
  case diTable: break;
  }
  const TDocumentTemplate* t = item.DocumentTemplate();
  if (!t) return {};
  // Compares the exact class. A template derived from one of these matches none of them and gets
  // an empty key, which RenewCaption shows as an empty caption.
  const std::type_info& kind = typeid(*t);
  if (kind == typeid(TInvoiceTemplate)) return "Products";
  if (kind == typeid(TReminderTemplate)) return "ReminderRecords";
  if (kind == typeid(TInterestNoteTemplate)) return "InterestNoteRecords";
  if (kind == typeid(TAccountingNoteTemplate)) return "AccountingNoteRecords";
  if (kind == typeid(TGoodsDispatchedNoteTemplate)) return "GoodsDispatchedNoteRecords";
  if (kind == typeid(TGoodsReceivedNoteTemplate)) return "GoodsReceivedNoteRecords";
  return {};
}

// For these types the item's Print flag decides whether the box is drawn in full color or
// lightened. The other types leave FActive as it was.
bool ActiveFollowsPrint(TDocItemType type) {
  return type == diLogo || type == diIssuerSignature || type == diRecipientSignature || type == diPageFooter ||
         type == diStamp;
}

// Decides who gets the settings button. Keep it in step with the cases of SettingsClick: a type
// listed here without a case there would have a button that does nothing.
bool HasSettings(TDocItemType type) { return ActiveFollowsPrint(type) || type == diForeText || type == diAfterText; }

// The glyphs of the box buttons, drawn.
enum class TGlyph { ArrowLeft, ArrowRight, AlignLeft, AlignCenter, AlignRight, Dots };

QIcon GlyphIcon(TGlyph glyph) {
  QPixmap pixmap(12, 12);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(Qt::black);
  switch (glyph) {
  case TGlyph::ArrowLeft: p.drawPolygon(QPolygon({QPoint(8, 2), QPoint(3, 6), QPoint(8, 10)})); break;
  case TGlyph::ArrowRight: p.drawPolygon(QPolygon({QPoint(3, 2), QPoint(8, 6), QPoint(3, 10)})); break;
  case TGlyph::AlignLeft:
  case TGlyph::AlignCenter:
  case TGlyph::AlignRight:
    for (int i = 0; i < 4; ++i) {
      // Lines of 10 and 6 alternate in the 12 wide picture. A short one starts at 1 for left, at
      // (12 - 6) / 2 = 3 for centered and at 11 - 6 = 5 for right alignment.
      const int length = i % 2 ? 6 : 10;
      const int left = glyph == TGlyph::AlignLeft ? 1 : glyph == TGlyph::AlignRight ? 11 - length : (12 - length) / 2;
      p.drawLine(left, 2 + 2 * i, left + length - 1, 2 + 2 * i);
    }
    break;
  case TGlyph::Dots:
    for (int x : {2, 6, 10}) p.drawRect(x - 1, 8, 1, 1);
    break;
  }
  return QIcon(pixmap);
}

QToolButton* MakeBoxButton(QWidget* parent, const char* name, TGlyph glyph) {
  auto* button = MakeControl<QToolButton>(parent, name);
  button->setIcon(GlyphIcon(glyph));
  button->setIconSize(QSize(12, 12));
  // ArrangeButtons computes all the positions from this fixed width.
  button->setFixedSize(kBoxButton, kBoxButton);
  button->setAutoRaise(true);
  return button;
}

QPixmap PagePicture() {
  QPixmap page(kDesignerPageWidth, kDesignerPageHeight);
  page.fill(Qt::white);
  QPainter p(&page);
  p.setPen(Qt::black);
  // The outline is drawn one pixel beyond the given width and height, so the size is reduced by
  // one to keep the right and bottom lines inside the picture.
  p.drawRect(0, 0, kDesignerPageWidth - 1, kDesignerPageHeight - 1);
  return page;
}

TDragLimits Offset(const TDragLimits& limits, QPoint by) {
  // All zero means "not draggable". Moved by an origin of (45, 5), the zeros would turn into a
  // real rectangle and the fixed block could be dragged.
  if (!limits.Draggable()) return limits;
  return {limits.Left + by.x(), limits.Top + by.y(), limits.Right + by.x(), limits.Bottom + by.y()};
}

} // namespace

// ---- TDocItemFrm ----

TDocItemFrm::TDocItemFrm(QWidget* owner) : QFrame(owner), FBgColor(kBoxBackground), FTextColor(kBoxText) {
  // Created first, so that the caption and the buttons made after it lie on top.
  BcgImg = MakeControl<QLabel>(this, "BcgImg");
  BcgImg->setPixmap(QPixmap(500, 150));
  // The picture and the caption cover the box. Presses have to pass through them to the frame,
  // which does the dragging.
  BcgImg->setAttribute(Qt::WA_TransparentForMouseEvents);
  LCaption = MakeControl<QLabel>(this, "LCaption");
  LCaption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  LCaption->setWordWrap(true);
  LCaption->setAttribute(Qt::WA_TransparentForMouseEvents);
  QFont bold = LCaption->font();
  bold.setBold(true);
  LCaption->setFont(bold);
  SBExpandLeft = MakeBoxButton(this, "SBExpandLeft", TGlyph::ArrowLeft);
  SBExpandRight = MakeBoxButton(this, "SBExpandRight", TGlyph::ArrowRight);
  SBShrinkLeft = MakeBoxButton(this, "SBShrinkLeft", TGlyph::ArrowLeft);
  SBShrinkRight = MakeBoxButton(this, "SBShrinkRight", TGlyph::ArrowRight);
  SBLeftJustify = MakeBoxButton(this, "SBLeftJustify", TGlyph::AlignLeft);
  SBCenter = MakeBoxButton(this, "SBCenter", TGlyph::AlignCenter);
  SBRightJustify = MakeBoxButton(this, "SBRightJustify", TGlyph::AlignRight);
  SBSettings = MakeBoxButton(this, "SBSettings", TGlyph::Dots);
  for (QToolButton* align : {SBLeftJustify, SBCenter, SBRightJustify}) {
    align->setCheckable(true);
    // Exclusive buttons with the same parent form one group, so pressing one alignment releases
    // the other two.
    align->setAutoExclusive(true);
    OnClick(align, TCommandKind::Acts, [this] { AlignmentClick(); });
  }
  OnClick(SBExpandLeft, TCommandKind::Acts, [this] { SizeChangeClick(disExpandLeft); });
  OnClick(SBExpandRight, TCommandKind::Acts, [this] { SizeChangeClick(disExpandRight); });
  OnClick(SBShrinkLeft, TCommandKind::Acts, [this] { SizeChangeClick(disShrinkLeft); });
  OnClick(SBShrinkRight, TCommandKind::Acts, [this] { SizeChangeClick(disShrinkRight); });
  OnClick(SBSettings, TCommandKind::Acts, [this] { SettingsClick(); });
  // Stays hidden until LoadData knows the type.
  SBSettings->setVisible(false);
  // These two calls show and hide the size buttons, so they must come after the buttons are made.
  SetBoundLeft(false);
  SetBoundRight(false);
  resize(kDesignerColumnBoxWidth, kDesignerBoxHeight);
}

void TDocItemFrm::LoadData(TDocumentTemplateItem* item) {
  // The box keeps the pointer, and the alignment and settings clicks write straight into the item.
  // The item therefore has to live as long as the box uses it.
  FItem = item;
  const TDocItemType type = item->ItemType;
  if (ActiveFollowsPrint(type)) FActive = item->Print;
  const bool fixed = !TDesignerMatrix::Resizable(type);
  setCursor(fixed ? Qt::ArrowCursor : Qt::PointingHandCursor);
  RenewCaption();
  // The table is the only block without alignment buttons.
  for (QToolButton* align : {SBLeftJustify, SBCenter, SBRightJustify}) align->setVisible(type != diTable);
  SBSettings->setVisible(HasSettings(type));
  UpdateSizeButtons();
  // Needs the settings button's visibility from above, because the row is centered for three or
  // four buttons.
  ArrangeButtons();
  SetColors();
  // Any alignment other than left or right shows as centered.
  QToolButton* down = item->Align == taLeftJustify    ? SBLeftJustify
                      : item->Align == taRightJustify ? SBRightJustify
                                                      : SBCenter;
  // Checking a button from code does not emit a click, so loading does not write the alignment
  // back.
  down->setChecked(true);
}

void TDocItemFrm::RenewCaption() {
  // Without an item there is no type to name, so nothing is set before LoadData.
  if (!FItem) return;
  const std::string key = CaptionKey(*FItem);
  LCaption->setText(key.empty() ? QString() : QString::fromStdString(GTL_LngStr(kCaptionSection, key)));
  const std::pair<QToolButton*, const char*> hints[] = {
      {SBExpandLeft, "SBExpandLeft.Hint"},     {SBExpandRight, "SBExpandRight.Hint"},
      {SBShrinkLeft, "SBShrinkLeft.Hint"},     {SBShrinkRight, "SBShrinkRight.Hint"},
      {SBLeftJustify, "SBLeftJustify.Hint"},   {SBCenter, "SBCenter.Hint"},
      {SBRightJustify, "SBRightJustify.Hint"}, {SBSettings, "SBSettings.Hint"}};
  for (const auto& [button, key] : hints) button->setToolTip(QString::fromStdString(GTL_LngStr(kCaptionSection, key)));
}

void TDocItemFrm::SetBoundLeft(bool bound) {
  FBoundLeft = bound;
  SBExpandLeft->setVisible(!bound);
  // Has to come last. A fore-text in column 0 alone has its right side unbound, so the expand
  // button is switched on first and is hidden again here because the type is fixed.
  UpdateSizeButtons();
}

void TDocItemFrm::SetBoundRight(bool bound) {
  FBoundRight = bound;
  SBExpandRight->setVisible(!bound);
  UpdateSizeButtons();
}

void TDocItemFrm::UpdateSizeButtons() {
  const bool resizable = !FItem || TDesignerMatrix::Resizable(FItem->ItemType);
  // Shrinking is offered only to a box touching both sides, the same condition under which
  // ChangeSize accepts it.
  const bool shrink = FBoundLeft && FBoundRight && resizable;
  SBShrinkLeft->setVisible(shrink);
  SBShrinkRight->setVisible(shrink);
  if (!resizable) {
    SBExpandLeft->setVisible(false);
    SBExpandRight->setVisible(false);
  }
}

void TDocItemFrm::SetBgColor(TColor color) {
  FBgColor = color;
  SetColors();
}

void TDocItemFrm::SetTextColor(TColor color) {
  FTextColor = color;
  SetColors();
}

void TDocItemFrm::SetColors() {
  LCaption->setStyleSheet(QStringLiteral("color: %1;").arg(ResolvedQColor(FTextColor).name(QColor::HexRgb)));
  // At least one pixel each way, as a painter cannot work on an empty pixmap.
  QPixmap picture(std::max(width(), 1), std::max(height(), 1));
  QPainter p(&picture);
  const QColor background = ResolvedQColor(FBgColor);
  // A block that is not printed gets a lighter fill but keeps its border in the full color, so its
  // type can still be told.
  p.fillRect(picture.rect(), FActive ? background : ResolvedQColor(LightenColor(FBgColor, 80)));
  p.setPen(background);
  p.drawRect(0, 0, picture.width() - 1, picture.height() - 1);
  p.setPen(Qt::white);
  p.drawRect(1, 1, picture.width() - 3, picture.height() - 3);
  // The painter must be finished before the label takes the picture.
  p.end();
  BcgImg->setPixmap(picture);
}

// Places the buttons from the box's current size. A 175 by 75 box with four buttons has them start
// at x = 50 and y = 75 - 18 - 4 = 53, with the size arrows at y = 28.
void TDocItemFrm::ArrangeButtons() {
  const int w = kBoxButton;
  // Asks whether the button would show if the box did. The box may still be hidden at this point,
  // and a plain visibility test would then always count three.
  const int k = SBSettings->isVisibleTo(this) ? 4 : 3;
  const int left = static_cast<int>(std::floor((width() - k * w - 2) / 2.0 + 0.5)) - 1;
  const int top = height() - w - 4;
  SBLeftJustify->move(left, top);
  SBCenter->move(left + w + 1, top);
  SBRightJustify->move(left + 2 * w + 2, top);
  SBSettings->move(left + 3 * w + 2, top);
  const int middle = (height() - w) / 2;
  SBExpandLeft->move(3, middle);
  // Shares its place with the expand button on that side. They do not show together: shrinking
  // needs both sides bound, expanding needs this one free.
  SBShrinkRight->move(3, middle);
  SBExpandRight->move(width() - w - 3, middle);
  SBShrinkLeft->move(width() - w - 3, middle);
  LCaption->setGeometry(4, 6, std::max(width() - 8, 0), std::max(top - 8, 0));
}

void TDocItemFrm::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  BcgImg->setGeometry(rect());
  // The background picture is drawn for one exact size, so it is made anew for the new one.
  SetColors();
  ArrangeButtons();
}

void TDocItemFrm::mousePressEvent(QMouseEvent* event) {
  // Fixed blocks have all-zero limits, so a press on them does not start a drag.
  if (!FMoveLimits.Draggable()) return QFrame::mousePressEvent(event);
  FCursorMode = dfcmLocked;
  // Keeps the dragged box above the others it passes over.
  raise();
  // The grabbed point inside the box; the move handler keeps it under the pointer.
  FCatchPoint = event->position().toPoint();
  if (FOnMoveStart) FOnMoveStart();
}

void TDocItemFrm::mouseMoveEvent(QMouseEvent* event) {
  if (FCursorMode != dfcmLocked || !parentWidget()) return QFrame::mouseMoveEvent(event);
  // Worked out from the screen position, because the box itself moves with every event and
  // positions relative to it would shift too.
  const QPoint wanted = parentWidget()->mapFromGlobal(event->globalPosition().toPoint()) - FCatchPoint;
  QPoint at = wanted;
  at.setX(std::max(at.x(), FMoveLimits.Left));
  at.setY(std::max(at.y(), FMoveLimits.Top));
  // The far edges are held by taking off the box's size: with limits {50, -5, 500, 245} a 175 by
  // 75 box can stand at x from 50 to 325 and y from -5 to 170. These come after the lower bounds,
  // so they win if the range is narrower than the box.
  at.setX(std::min(at.x(), FMoveLimits.Right - width()));
  at.setY(std::min(at.y(), FMoveLimits.Bottom - height()));
  move(at);
  // When the box was stopped, the pointer is put back on the grabbed point. This follows the move,
  // since the point is mapped through the box's new position.
  if (at != wanted) QCursor::setPos(mapToGlobal(FCatchPoint));
}

void TDocItemFrm::mouseReleaseEvent(QMouseEvent* event) {
  if (FCursorMode != dfcmLocked) return QFrame::mouseReleaseEvent(event);
  // Released before the callback, which sets the box's geometry again.
  FCursorMode = dfcmFree;
  if (FOnMoveEnd) FOnMoveEnd(x(), y(), this);
}

void TDocItemFrm::AlignmentClick() {
  if (!FItem) return;
  // If neither side button is down, the item becomes centered.
  FItem->Align = SBLeftJustify->isChecked() ? taLeftJustify : SBRightJustify->isChecked() ? taRightJustify : taCenter;
}

void TDocItemFrm::SizeChangeClick(TDocItemSizeChange change) {
  // The box knows nothing of the matrix. The window changes it and then lays out all the boxes
  // again.
  if (FOnSizeChangeRequest) FOnSizeChangeRequest(change, this);
}

// Each case loads a dialog from the item and writes back only after mrOk, so a cancelled dialog
// leaves the item and the box's look as they were.
void TDocItemFrm::SettingsClick() {
  if (!FItem) return;
  QWidget* owner = window();
  switch (FItem->ItemType) {
  case diLogo:
  case diStamp: {
    TImageParamsWnd wnd(owner);
    wnd.FShowPrintOption = true;
    wnd.SetPrint(FItem->Print);
    wnd.LoadData(FItem->Image());
    wnd.setWindowTitle(
        QString::fromStdString(GTL_LngStr("ImageParamsWnd", FItem->ItemType == diLogo ? "Logo" : "Stamp")));
    if (wnd.ShowModal() != mrOk) return;
    wnd.SaveData(FItem->Image());
    FItem->Print = wnd.GetPrint();
    break;
  }
  case diIssuerSignature: {
    TIssSignWnd wnd(owner);
    wnd.LoadData(*FItem);
    if (wnd.ShowModal() != mrOk) return;
    wnd.SaveData(*FItem);
    break;
  }
  case diRecipientSignature: {
    TRecSignWnd wnd(owner);
    wnd.LoadData(*FItem);
    if (wnd.ShowModal() != mrOk) return;
    wnd.SaveData(*FItem);
    break;
  }
  case diPageFooter: {
    TAdFooterWnd wnd(owner);
    wnd.LoadData(*FItem);
    if (wnd.ShowModal() != mrOk) return;
    wnd.SaveData(*FItem);
    break;
  }
  case diForeText:
  case diAfterText: {
    TDocItemTextWnd wnd(owner);
    wnd.LoadData(*FItem);
    // May follow LoadData, as the text window reads the default only when its default button is
    // clicked.
    wnd.FDefaultText = FDefaultText;
    if (wnd.ShowModal() == mrOk) wnd.SaveData(*FItem);
    // Returns instead of breaking: the look of the text blocks does not depend on Print, and the
    // common end below would tie it to that flag.
    return;
  }
  default: return;
  }
  // The dialog may have changed Print, so the box is redrawn in full or lightened color.
  FActive = FItem->Print;
  SetColors();
}

// ---- TDesignerWnd ----

TDesignerWnd::TDesignerWnd(QWidget* owner) : TBaseForm(owner) {
  SetFormDesign(this, "DesignerWnd");
  SetBorderStyle(TBorderStyle::bsSizeable);
  LHead = MakeControl<QLabel>(this, "LHead");
  LHead->setWordWrap(true);
  ScrollBox = MakeControl<QScrollArea>(this, "ScrollBox");
  // ScrollBoxResize sets the page area's size itself, so the scroll area must not stretch it.
  ScrollBox->setWidgetResizable(false);
  ScrollBox->setBackgroundRole(QPalette::Dark);
  FPageArea = new QWidget;
  FPageArea->setObjectName(QStringLiteral("PageArea"));
  ScrollBox->setWidget(FPageArea);
  // The first child of the page area, so the boxes created later stand on top of the picture.
  IPage = MakeControl<QLabel>(FPageArea, "IPage");
  IPage->setPixmap(PagePicture());
  IPage->resize(kDesignerPageWidth, kDesignerPageHeight);
  BExample = MakeButton(this, this, "BExample", mrNone);
  BSave = MakeButton(this, this, "BSave", mrOk);
  BCancel = MakeButton(this, this, "BCancel", mrCancel);
  BDefault = MakeButton(this, this, "BDefault", mrNone);
  BColors = MakeButton(this, this, "BColors", mrNone);
  BMargins = MakeButton(this, this, "BMargins", mrNone);
  BPageBcg = MakeButton(this, this, "BPageBcg", mrNone);
  BPageBcg->setEnabled(false); // the page background is not edited here
  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {BExample, BDefault, BColors, BMargins, BPageBcg}) buttons->addWidget(b);
  buttons->addStretch(1);
  buttons->addWidget(BSave);
  buttons->addWidget(BCancel);
  auto* body = new QHBoxLayout;
  body->addWidget(ScrollBox, 1);
  body->addLayout(buttons);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kDialogMargin, kDialogMargin, kDialogMargin, kDialogMargin);
  layout->addWidget(LHead);
  layout->addLayout(body, 1);
  SetClientSize(800, 720);
  SetDefaultButton(BSave);
  SetCancelButton(BCancel);
  OnClick(BDefault, TCommandKind::Acts, [this] { BDefaultClick(); });
  OnClick(BExample, TCommandKind::Outputs, [this] {
    // The handler is optional; without one the button does nothing.
    if (FOnDesignerExample) FOnDesignerExample();
  });
  OnClick(BColors, TCommandKind::Acts, [this] { BColorsClick(); });
  OnClick(BMargins, TCommandKind::Acts, [this] { BMarginsClick(); });
  // Watches the viewport rather than the window, because its size is the room the page is centered
  // in.
  ScrollBox->viewport()->installEventFilter(this);
  FOnDesignerExample = nullptr;
  UpdateFormTexts(*this);
}

TDesignerWnd::~TDesignerWnd() = default;

// The distance between the picture's coordinates, used by the matrix rules, and the page area's,
// used by the boxes. It is added when boxes are placed and subtracted when one is dropped.
QPoint TDesignerWnd::PageOrigin() const { return IPage->pos(); }

// Builds all the boxes anew from the template's items, so pointers to earlier boxes are no longer
// valid afterwards. Without a template it only removes the old ones.
void TDesignerWnd::LoadData() {
  for (TDocItemFrm* box : FItems) delete box;
  FItems.clear();
  if (!FDocumentTemplate) return;
  for (int i = 0; i < FDocumentTemplate->GetItemCount(); ++i) {
    TDocumentTemplateItem* item = FDocumentTemplate->GetItems(i);
    auto* box = new TDocItemFrm(FPageArea);
    box->LoadData(item);
    box->setObjectName(QStringLiteral("DocFrame%1").arg(i + 1));
    box->FOnMoveEnd = [this](int x, int y, TDocItemFrm* sender) { DocItemDropped(x, y, sender); };
    box->FOnSizeChangeRequest = [this](TDocItemSizeChange change, TDocItemFrm* sender) {
      DocItemSizeChangeRequest(change, sender);
    };
    const TBoxColors colors = ColorsOfType(item->ItemType);
    // Set after the box has loaded its item, so the redraw already uses the right printed state.
    box->SetBgColor(colors.Background);
    box->SetTextColor(colors.Text);
    if (item->ItemType == diForeText) box->FDefaultText = FDefaultForeText;
    if (item->ItemType == diAfterText) box->FDefaultText = FDefaultAfterText;
    // Stays hidden until the layout finds a place for it below.
    box->hide();
    FItems.push_back(box);
  }
  InvoiceMatrixToBoxes();
}

// Brings the boxes in line with the matrix. It runs after loading, after each drop or size request
// and after a resize, so the matrix alone decides where a box stands.
void TDesignerWnd::InvoiceMatrixToBoxes() {
  if (!FDocumentTemplate) return;
  // The boxes stand in the page area's own coordinates, which scrolling does not change.
  const QPoint origin = PageOrigin();
  const TDesignerLayout layout = TDesignerMatrix(*FDocumentTemplate).Layout();
  for (TDocItemFrm* box : FItems) {
    // Boxes and places are matched by type. An item whose type is in no cell has no place, and its
    // box is hidden.
    const TBoxPlacement* place = box->Item() ? layout.Find(box->Item()->ItemType) : nullptr;
    if (!place) {
      box->hide();
      continue;
    }
    box->setGeometry(origin.x() + place->Left, origin.y() + place->Top, place->Width, place->Height);
    box->SetBoundLeft(place->BoundLeft);
    box->SetBoundRight(place->BoundRight);
    // Moved by the same origin as the box, since a drag compares the limits with the box's own
    // position.
    box->FMoveLimits = Offset(place->Limits, origin);
    box->show();
  }
}

void TDesignerWnd::ClearEmptyLines() {
  if (FDocumentTemplate) TDesignerMatrix(*FDocumentTemplate).ClearEmptyLines();
}

bool TDesignerWnd::FindItemPosition(TDocItemType type, int& x, int& y) const {
  // Without a template the answer is false and x and y are left alone.
  return FDocumentTemplate && TDesignerMatrix(*FDocumentTemplate).FindItemPosition(type, x, y);
}

// Null when there is no box of that type; a box found is valid until the next LoadData.
TDocItemFrm* TDesignerWnd::FindFrame(TDocItemType type) const {
  for (TDocItemFrm* box : FItems)
    if (box->Item() && box->Item()->ItemType == type) return box;
  return nullptr;
}

void TDesignerWnd::DocItemSizeChangeRequest(TDocItemSizeChange change, TDocItemFrm* sender) {
  if (!FDocumentTemplate || !sender->Item()) return;
  // The result is not needed: after a refused change the new layout simply gives the same places.
  TDesignerMatrix(*FDocumentTemplate).ChangeSize(sender->Item()->ItemType, change);
  InvoiceMatrixToBoxes();
}

void TDesignerWnd::DocItemDropped(int x, int y, TDocItemFrm* sender) {
  if (!FDocumentTemplate || !sender->Item()) return;
  const QPoint origin = PageOrigin();
  // A plain click ends here too. A box at its place lies 32 above its row's boundary, which means
  // a swap with its own cell, and Drop refuses that.
  TDesignerMatrix(*FDocumentTemplate).Drop(sender->Item()->ItemType, x - origin.x(), y - origin.y(), sender->height());
  // Also needed after a refused drop, to bring the box back from where it was let go.
  InvoiceMatrixToBoxes();
}

void TDesignerWnd::ScrollBoxResize() {
  // Scrolls back to the start before the page is placed anew.
  ScrollBox->horizontalScrollBar()->setValue(0);
  ScrollBox->verticalScrollBar()->setValue(0);
  const QSize client = ScrollBox->viewport()->size();
  // Centers the page, but keeps it at 0 or more from the left and 5 or more from the top. A 640 by
  // 600 viewport gives left 45 and top 5, with a page area of 640 by 790 that scrolls.
  const int left = std::max((client.width() - kDesignerPageWidth) / 2, 0);
  const int top = std::max((client.height() - kDesignerPageHeight) / 2, 5);
  FPageArea->resize(std::max(client.width(), left + kDesignerPageWidth),
                    std::max(client.height(), top + kDesignerPageHeight + 5));
  IPage->move(left, top);
  // The origin has changed, so the boxes and their drag limits have to follow the picture.
  InvoiceMatrixToBoxes();
}

bool TDesignerWnd::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ScrollBox->viewport() && event->type() == QEvent::Resize) ScrollBoxResize();
  // The event is passed on, so the viewport still gets its normal handling.
  return TBaseForm::eventFilter(watched, event);
}

void TDesignerWnd::SetCaption() {
  std::string caption = GTL_LngStr("DESIGNERWND", "DesignerWnd");
  // Gives "caption [addition]"; without an addition the brackets are left out as well.
  if (!FAdditionalCaption.empty()) caption += " [" + FAdditionalCaption + "]";
  setWindowTitle(QString::fromStdString(caption));
}

void TDesignerWnd::OnShellLoaded() {
  SetCaption();
  // The box captions and hints are looked up by the boxes themselves, so each one is asked to
  // renew them.
  for (TDocItemFrm* box : FItems) box->RenewCaption();
}

void TDesignerWnd::FormShow() {
  SetCaption();
  // The work area of the first screen, the window's frame included.
  const std::vector<QRect> screens = KitServices().Screens().WorkAreas();
  // With no screen reported the window keeps its size and place.
  if (screens.empty()) return;
  // Resizing sets the inner size while moving places the outer corner. The frame is taken off so
  // that the whole window fits: a work area 1920 wide and frame sides of 16 in all leave 1904.
  const QSize frame = frameGeometry().size() - size();
  resize(screens.front().size() - frame);
  move(screens.front().topLeft());
}

void TDesignerWnd::BDefaultClick() {
  if (!FDocumentTemplate) return;
  FDocumentTemplate->RestoreDefaultLayout();
  // A full reload, not just a new layout, because the boxes keep the alignment and printed state
  // they read from the items.
  LoadData();
}

void TDesignerWnd::BColorsClick() {
  if (!FDocumentTemplate) return;
  TColorsWnd& colors = ColorsWnd();
  // Loaded before every showing, so choices from an earlier cancelled dialog do not come back.
  colors.LoadColors(FDocumentTemplate->DocumentColors());
  colors.LoadFont(FDocumentTemplate->DocumentFont());
  if (colors.ShowModal() != mrOk) return;
  colors.SaveColors(FDocumentTemplate->DocumentColors());
  colors.SaveFont(FDocumentTemplate->DocumentFont());
}

void TDesignerWnd::BMarginsClick() {
  if (!FDocumentTemplate) return;
  TMarginsWnd& margins = MarginsWnd();
  margins.LoadData(FDocumentTemplate->DocumentSpacing());
  // The spacing is written only after mrOk; the boxes do not show it, so no new layout follows.
  if (margins.ShowModal() != mrOk) return;
  margins.SaveData(FDocumentTemplate->DocumentSpacing());
}

TDesignerWnd& DesignerWnd() { return SharedOutputWindow<TDesignerWnd>(); }

// ---- TDocItemTextWnd ----

TDocItemTextWnd::TDocItemTextWnd(QWidget* owner) : TBaseForm(owner) {
  SetFormDesign(this, "DocItemTextWnd");
  SetBorderStyle(TBorderStyle::bsSizeable);
  SetFormPosition(TPosition::poDesktopCenter);
  MText = MakeControl<QPlainTextEdit>(this, "MText");
  BSave = MakeButton(this, this, "BSave", mrOk);
  BCancel = MakeButton(this, this, "BCancel", mrCancel);
  BDefault = MakeButton(this, this, "BDefault", mrNone);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kDialogMargin, kDialogMargin, kDialogMargin, kDialogMargin);
  layout->addWidget(MText, 1);
  layout->addLayout(ButtonRow({BDefault}, {BSave, BCancel}));
  SetClientSize(480, 260);
  SetCancelButton(BCancel);
  // Replaces only the text in the editor. The item changes when the caller runs SaveData, so
  // cancelling still discards it.
  OnClick(BDefault, TCommandKind::Acts, [this] { MText->setPlainText(QString::fromStdString(FDefaultText)); });
  UpdateFormTexts(*this);
}

void TDocItemTextWnd::LoadData(const TDocumentTemplateItem& item) {
  MText->setPlainText(QString::fromStdString(item.Text));
}

void TDocItemTextWnd::SaveData(TDocumentTemplateItem& item) const {
  // Blanks and line breaks at both ends are cut, so a text made only of them is stored as empty;
  // those inside the text are kept.
  item.Text = MText->toPlainText().trimmed().toStdString();
}
