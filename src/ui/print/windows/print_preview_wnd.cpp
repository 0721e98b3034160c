// The print preview window: paging, zoom, fit, the printer and the page range.
#include "ui/print/windows/print_preview_wnd.h"

#include "core/base/text_lookup.h"
#include "core/basics/ascii_text.h"
#include "ui/kit/control_events.h"
#include "ui/kit/document_output.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/message_boxes.h"
#include "ui/kit/popup_parent.h"
#include "ui/kit/services.h"
#include "ui/print/windows/preview_rules.h"
#include "ui/print/windows/print_range_wnd.h"
#include "ui/render/doc_renderer.h"

#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <utility>

using namespace tvx::kit;

namespace {

constexpr const char* kSection = "PRINTPREVIEWWND";

// Gives the resolution at which pages are measured and drawn on screen. It is rounded to a whole
// number and kept at 1 or more because it serves as a scale; without a screen it is 96.
int ScreenDpi() {
  if (const QScreen* s = QGuiApplication::primaryScreen())
    return std::max(1, static_cast<int>(std::lround(s->logicalDotsPerInch())));
  return 96;
}

// The pictures of the speed buttons, drawn once.
enum class TPicture { First, Previous, Next, Last, ZoomOut, ZoomIn, Fit, Up, Down };

QIcon Picture(TPicture picture) {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(40, 40, 40), 1.6));
  p.setBrush(QColor(40, 40, 40));
  // The tip is at x when pointing left and at x + 5 when pointing right. With left and x = 5 the
  // tip is at (5, 8) and the base runs down x = 10.
  const auto triangle = [&p](bool left, double x) {
    QPainterPath path;
    path.moveTo(left ? x + 5 : x, 3);
    path.lineTo(left ? x : x + 5, 8);
    path.lineTo(left ? x + 5 : x, 13);
    path.closeSubpath();
    p.drawPath(path);
  };
  const auto magnifier = [&p](bool plus) {
    // The brush is switched off so that the lens stays an outline; a filled one would hide the
    // minus or plus.
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(2, 2, 9, 9));
    p.drawLine(QPointF(10, 10), QPointF(14, 14));
    p.drawLine(QPointF(4.5, 6.5), QPointF(8.5, 6.5));
    if (plus) p.drawLine(QPointF(6.5, 4.5), QPointF(6.5, 8.5));
  };
  switch (picture) {
  case TPicture::First:
    p.drawLine(QPointF(3, 3), QPointF(3, 13));
    triangle(true, 5);
    break;
  case TPicture::Previous: triangle(true, 5); break;
  case TPicture::Next: triangle(false, 6); break;
  case TPicture::Last:
    triangle(false, 6);
    p.drawLine(QPointF(13, 3), QPointF(13, 13));
    break;
  case TPicture::ZoomOut: magnifier(false); break;
  case TPicture::ZoomIn: magnifier(true); break;
  case TPicture::Fit:
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(3, 2, 10, 12));
    p.drawLine(QPointF(5, 8), QPointF(11, 8));
    break;
  case TPicture::Up: p.drawLine(QPointF(4, 10), QPointF(8, 5)), p.drawLine(QPointF(8, 5), QPointF(12, 10)); break;
  case TPicture::Down: p.drawLine(QPointF(4, 6), QPointF(8, 11)), p.drawLine(QPointF(8, 11), QPointF(12, 6)); break;
  }
  return QIcon(pixmap);
}

// The button takes no focus, so a click on it leaves the keyboard where it was, for instance in
// the scale box.
QToolButton* SpeedButton(QWidget* parent, const char* name, TPicture picture) {
  auto* button = MakeControl<QToolButton>(parent, name);
  button->setIcon(Picture(picture));
  button->setAutoRaise(true);
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

// The toolbar's buttons, page number and scale box with their hints.
void MakeToolbar(TPrintPreviewWnd& w) {
  w.Panel1 = MakeControl<QWidget>(&w, "Panel1");
  // BPrint and BClose carry the modal results and get no click handler in the constructor.
  // BPrinter and BRange carry mrNone, and their work is done in handlers while the window stays
  // open.
  w.BPrint = MakeButton(&w, w.Panel1, "BPrint", mrOk);
  w.BPrinter = MakeButton(&w, w.Panel1, "BPrinter", mrNone);
  w.BRange = MakeButton(&w, w.Panel1, "BRange", mrNone);
  w.BFirst = SpeedButton(w.Panel1, "BFirst", TPicture::First);
  w.BPrevious = SpeedButton(w.Panel1, "BPrevious", TPicture::Previous);
  w.LPageNumber = MakeControl<QLabel>(w.Panel1, "LPageNumber");
  w.LPageNumber->setAlignment(Qt::AlignCenter);
  QFont bold = w.LPageNumber->font();
  bold.setBold(true);
  w.LPageNumber->setFont(bold);
  w.BNext = SpeedButton(w.Panel1, "BNext", TPicture::Next);
  w.BLast = SpeedButton(w.Panel1, "BLast", TPicture::Last);
  w.CBScale = MakeEditableComboBox(w.Panel1, "CBScale"); // a typed "7" stays 7
  w.CBScale->setMaxVisibleItems(16);
  // Keeps Qt from adding typed scales to the list, which stays as FormShow fills it.
  w.CBScale->setInsertPolicy(QComboBox::NoInsert);
  w.CBScale->setEditText(QStringLiteral("100%"));
  w.SBZoomOut = SpeedButton(w.Panel1, "SBZoomOut", TPicture::ZoomOut);
  w.SBZoomIn = SpeedButton(w.Panel1, "SBZoomIn", TPicture::ZoomIn);
  w.SBFit = SpeedButton(w.Panel1, "SBFit", TPicture::Fit);
  w.BClose = MakeButton(&w, w.Panel1, "BClose", mrCancel);
  // The casts give the braced list one element type; the buttons and the combo box would not
  // deduce to a common one.
  for (QWidget* control :
       {static_cast<QWidget*>(w.BFirst), static_cast<QWidget*>(w.BPrevious), static_cast<QWidget*>(w.BNext),
        static_cast<QWidget*>(w.BLast), static_cast<QWidget*>(w.CBScale), static_cast<QWidget*>(w.SBZoomOut),
        static_cast<QWidget*>(w.SBZoomIn), static_cast<QWidget*>(w.SBFit)})
    ApplyDesignHint(control);
}

// The toolbar in one row: printing, pages, scale and the close button, in groups.
void LayOutToolbar(TPrintPreviewWnd& w) {
  auto* top = new QHBoxLayout(w.Panel1);
  top->setContentsMargins(kDialogMargin, kDialogMargin, kDialogMargin, kDialogMargin);
  for (QWidget* button :
       {static_cast<QWidget*>(w.BPrint), static_cast<QWidget*>(w.BPrinter), static_cast<QWidget*>(w.BRange)})
    top->addWidget(button);
  top->addSpacing(16);
  top->addWidget(w.BFirst);
  top->addWidget(w.BPrevious);
  // The label alone has a stretch factor, so it takes the spare width and the buttons keep their
  // size.
  top->addWidget(w.LPageNumber, 1);
  top->addWidget(w.BNext);
  top->addWidget(w.BLast);
  top->addSpacing(16);
  top->addWidget(w.CBScale);
  top->addWidget(w.SBZoomOut);
  top->addWidget(w.SBZoomIn);
  top->addWidget(w.SBFit);
  top->addSpacing(16);
  top->addWidget(w.BClose);
  w.Panel1->setMinimumHeight(65);
}

} // namespace

// The page image: white, with the current page drawn over it by the window.
class TPreviewPage : public QWidget {
public:
  // WA_OpaquePaintEvent tells Qt not to clear the background, so paintEvent must cover the whole
  // widget itself; without its white fill old pixels would show around the drawing.
  TPreviewPage(TPrintPreviewWnd* wnd, QWidget* parent) : QWidget(parent), FWnd(wnd) {
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    FWnd->PaintPage(painter);
  }

private:
  // A back pointer, not owned.
  TPrintPreviewWnd* FWnd;
};

namespace {

// The scroll box with the page, and its hidden page buttons.
void MakePageArea(TPrintPreviewWnd& w) {
  w.ScrollBox = MakeControl<QScrollArea>(&w, "ScrollBox");
  // The page keeps the size that RefreshView gives it; a resizable widget would be stretched to
  // the scroll box and the scale would be lost.
  w.ScrollBox->setWidgetResizable(false);
  w.ScrollBox->setAlignment(Qt::AlignCenter);
  w.ScrollBox->setBackgroundRole(QPalette::Dark);
  w.Image = new TPreviewPage(&w, w.ScrollBox);
  w.Image->setObjectName(QStringLiteral("Image"));
  // The scroll area takes ownership of the page here.
  w.ScrollBox->setWidget(w.Image);

  // The page buttons at the scroll box's right edge, which nothing shows.
  w.UpPanel = MakeControl<QWidget>(w.ScrollBox, "UpPanel");
  w.DownPanel = MakeControl<QWidget>(w.ScrollBox, "DownPanel");
  w.SBUp = SpeedButton(w.UpPanel, "SBUp", TPicture::Up);
  w.SBDown = SpeedButton(w.DownPanel, "SBDown", TPicture::Down);
  // The panels stay hidden, but SBUp and SBDown are still wired in the constructor and enabled
  // along with BPrevious and BNext.
  for (QWidget* panel : {w.UpPanel, w.DownPanel}) {
    panel->resize(24, 24);
    panel->hide();
  }
}

} // namespace

// The controls are created first, then laid out and wired. The event filters go in last because
// they reach only the widgets that exist at that moment.
TPrintPreviewWnd::TPrintPreviewWnd(QWidget* owner) : TBaseForm(owner) {
  SetFormDesign(this, "PrintPreviewWnd");
  SetFormPosition(TPosition::poDesktopCenter);
  // A painter without a device, so that GetPageCanvas has something to return when no page is
  // being painted. The destructor deletes it.
  FIdleCanvas = new QPainter();

  MakeToolbar(*this);
  LayOutToolbar(*this);
  MakePageArea(*this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(Panel1);
  layout->addWidget(ScrollBox, 1);
  SetClientSize(1035, 500);
  setMinimumSize(1035, 500);
  SetCancelButton(BClose);

  OnClick(BPrinter, TCommandKind::Acts, [this] { BPrinterClick(); });
  OnClick(BRange, TCommandKind::Acts, [this] { BRangeClick(); });
  OnClick(BFirst, TCommandKind::Acts, [this] { GoToPage(0, /*always=*/true); });
  // The count is unsigned, so taking one from 0 would wrap to a huge page number; an empty
  // document goes to page 0 instead.
  OnClick(BLast, TCommandKind::Acts, [this] { GoToPage(PageCount() ? PageCount() - 1 : 0, /*always=*/true); });
  const auto previous = [this] {
    if (FCurrentPage >= 1) GoToPage(FCurrentPage - 1, /*always=*/false);
  };
  const auto next = [this] {
    // Written as an addition for the same reason: with no pages, 0 + 1 < 0 is false, while a count
    // minus 1 would wrap.
    if (FCurrentPage + 1 < PageCount()) GoToPage(FCurrentPage + 1, /*always=*/false);
  };
  OnClick(BPrevious, TCommandKind::Acts, previous);
  OnClick(SBUp, TCommandKind::Acts, previous);
  OnClick(BNext, TCommandKind::Acts, next);
  OnClick(SBDown, TCommandKind::Acts, next);
  OnClick(SBZoomIn, TCommandKind::Acts, [this] { ZoomIn(); });
  OnClick(SBZoomOut, TCommandKind::Acts, [this] { ZoomOut(); });
  OnClick(SBFit, TCommandKind::Acts, [this] { Fit(); });
  // Handles a pick from the list; Enter after typing comes through eventFilter with fromList
  // false.
  connect(CBScale, &QComboBox::activated, this, [this] { ApplyScaleText(/*fromList=*/true); });
  // The wheel anywhere over the window scrolls the page.
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
  installEventFilter(this);
}

TPrintPreviewWnd::~TPrintPreviewWnd() {
  // Withdraws the port only if this is the window that PrintPreviewWnd() answers; destroying
  // another instance leaves the port as it is.
  if (PrintPreviewWnd() == this) tvx::Ports().Withdraw(kPrintPreviewPort);
  delete FIdleCanvas;
}

double TPrintPreviewWnd::GetMaxScale() const { return kMaxPreviewScale; }
double TPrintPreviewWnd::GetMinScale() const { return kMinPreviewScale; }

// Sets the page size before scaling, with negative values taken as 0. It does not redraw, so
// RefreshView has to follow when the window is open.
void TPrintPreviewWnd::SetPage(int width, int height) {
  FPageWidth = std::max(0, width);
  FPageHeight = std::max(0, height);
}

// FPageCanvas is set only while PaintPage runs. At other times, as during pagination in
// ChangePaper, the caller gets the idle painter.
QPainter* TPrintPreviewWnd::GetPageCanvas() { return FPageCanvas ? FPageCanvas : FIdleCanvas; }

void TPrintPreviewWnd::SetTitle(const std::string& title) {
  // The title is kept as given so that OnShellLoaded can build the caption again from it; trimming
  // serves only the test for an empty one.
  FTitle = title;
  // A document without a title is no empty pair of brackets.
  setWindowTitle(QString::fromStdString(TrimControl(title).empty() ? GTL_LngStr(kSection, "PrintPreviewWnd")
                                                                   : GTL_LngStr(kSection, "Caption", title)));
}

void TPrintPreviewWnd::OnShellLoaded() {
  // The caption carries the document's title; the page label its numbers.
  SetTitle(FTitle);
  // A hidden window can wait, since FormShow updates the controls itself.
  if (isVisible()) UpdateInterface();
}

int TPrintPreviewWnd::ShowModal() { return TBaseForm::ShowModal(); }

unsigned TPrintPreviewWnd::PageCount() const { return FRendObj ? tvx::DocRend_GetPageCount(FRendObj) : 0; }

// Rounds down to whole pixels: 793 at a scale of 0.5 gives 396. When scaling is not possible
// FScale is ignored.
int TPrintPreviewWnd::GetPreviewWidth() const {
  return CanScale() ? static_cast<int>(std::floor(FPageWidth * FScale)) : FPageWidth;
}

int TPrintPreviewWnd::GetPreviewHeight() const {
  return CanScale() ? static_cast<int>(std::floor(FPageHeight * FScale)) : FPageHeight;
}

void TPrintPreviewWnd::WheelScroll(int delta) {
  QScrollBar* bar = ScrollBox->verticalScrollBar();
  // Qt reports a turn away from the user as positive, so it is subtracted to move up. From 200 a
  // delta of 120 leads to 80, and another one stops at 0, because the bar limits its own value.
  bar->setValue(bar->value() - delta);
}

// Runs inside the page widget's paintEvent. Without a document it leaves the white background as
// it is.
void TPrintPreviewWnd::PaintPage(QPainter& painter) {
  const tvx::TDocRenderer* document = tvx::DocRend_Object(FRendObj);
  if (!document) return;
  // Vectors at the scale shown, in either mode: no page bitmap.
  FPageCanvas = &painter;
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  // The factors come from the rounded preview size, not from FScale, so the drawing fills the
  // image exactly: 396 / 793 and not 0.5. The lower limit of 1 avoids a division by zero for an
  // empty page.
  painter.scale(GetPreviewWidth() / std::max(1.0, static_cast<double>(FPageWidth)),
                GetPreviewHeight() / std::max(1.0, static_cast<double>(FPageHeight)));
  // FCurrentPage counts from 0, the renderer's pages from 1.
  document->PaintPage(painter, FCurrentPage + 1, ScreenDpi());
  // The painter lives on paintEvent's stack, so the pointer must not outlast this call.
  FPageCanvas = nullptr;
}

// Needed after a change of page, scale or page size; it also takes the view back to the top left
// corner. The explicit update matters when only the page changed: the size is then the same, and
// resize alone would not repaint.
void TPrintPreviewWnd::RefreshView() {
  Image->resize(std::max(1, GetPreviewWidth()), std::max(1, GetPreviewHeight()));
  PositionImage();
  Image->update();
}

void TPrintPreviewWnd::PositionImage() {
  // The scroll box centres a page smaller than itself; a larger one starts at its top left.
  ScrollBox->horizontalScrollBar()->setValue(0);
  ScrollBox->verticalScrollBar()->setValue(0);
}

void TPrintPreviewWnd::PositionNaviButtons() {
  const QWidget* viewport = ScrollBox->viewport();
  UpPanel->move(viewport->width() - SBUp->width(), 3);
  DownPanel->move(viewport->width() - SBDown->width(), viewport->height() - SBDown->height());
}

void TPrintPreviewWnd::resizeEvent(QResizeEvent* event) {
  TBaseForm::resizeEvent(event);
  // Resizing the window therefore also scrolls the page back to its start.
  PositionImage();
  PositionNaviButtons();
}

void TPrintPreviewWnd::UpdateInterface() {
  const unsigned count = PageCount();
  // The bar counts the pages as the page itself does (a copy's pages within the copy).
  const tvx::TDocRenderer* document = tvx::DocRend_Object(FRendObj);
  // Without a document the place is made from the window's own numbers, which gives page 1 of 0.
  const tvx::TDocRenderer::TPagePlace place =
      document ? document->PagePlace(FCurrentPage + 1) : tvx::TDocRenderer::TPagePlace{FCurrentPage + 1, count};
  LPageNumber->setText(QString::fromStdString(
      GTL_LngStr(kSection, "Page", GTL_StrArgsA(std::to_string(place.Page), std::to_string(place.Pages)), 2)));
  for (QToolButton* b : {BFirst, BPrevious, BNext, BLast}) b->setText(QString());
  BRange->setEnabled(FAllowPrintRange);
  // The buttons go by the position in the whole document, not by the place shown in the label, so
  // paging runs on from one copy into the next.
  const TPageButtons pages = PageButtons(FCurrentPage, count);
  BFirst->setEnabled(pages.First);
  BPrevious->setEnabled(pages.Previous);
  SBUp->setEnabled(pages.Previous);
  BNext->setEnabled(pages.Next);
  SBDown->setEnabled(pages.Next);
  BLast->setEnabled(pages.Last);
  // The comparisons are strict: at exactly the largest scale SBZoomIn is off, and at the smallest
  // SBZoomOut is.
  SBZoomIn->setEnabled(GetMaxScale() > FScale && CanScale());
  SBZoomOut->setEnabled(GetMinScale() < FScale && CanScale());
  // After a pick from the list the chosen item stays in the box. In other cases the selection is
  // dropped and the real scale written, in this order, because dropping the index can clear the
  // text.
  if (!FScaleSelected) {
    CBScale->setCurrentIndex(-1);
    CBScale->setEditText(QString::fromStdString(ScaleText(FScale)));
  }
  SBFit->setEnabled(CanScale());
  CBScale->setEnabled(CanScale());
}

// The page counts from 0 and is not checked here; callers keep it in range. With always set, the
// view is rebuilt even on the same page, which also scrolls it back to the top.
void TPrintPreviewWnd::GoToPage(unsigned page, bool always) {
  if (page == FCurrentPage && !always) return;
  FCurrentPage = page;
  RefreshView();
  UpdateInterface();
}

// Takes the scale as it is; limits are the caller's task.
void TPrintPreviewWnd::SetScale(double scale) {
  FScale = scale;
  RefreshView();
  UpdateInterface();
}

void TPrintPreviewWnd::DoSelectScale() {
  const long long number = ScaleTextNumber(CBScale->currentText().toStdString());
  // A 0 means no usable number: the scale and the text in the box both stay. Otherwise 150 becomes
  // 1.5 and is then brought within the limits.
  if (number == 0) return;
  SetScale(ClampScale(static_cast<double>(number) / 100.0, GetMinScale(), GetMaxScale()));
}

void TPrintPreviewWnd::ApplyScaleText(bool fromList) {
  // UpdateInterface, reached through SetScale, reads this flag to decide whether to rewrite the
  // box, so it must be set before the call and cleared after it.
  FScaleSelected = fromList;
  DoSelectScale();
  FScaleSelected = false;
}

void TPrintPreviewWnd::ZoomIn() { SetScale(ZoomedIn(FScale, GetMaxScale())); }
void TPrintPreviewWnd::ZoomOut() { SetScale(ZoomedOut(FScale, GetMinScale())); }

void TPrintPreviewWnd::SBOneToOneClick() { SetScale(ClampScale(1.0, GetMinScale(), GetMaxScale())); }

void TPrintPreviewWnd::Fit() {
  // Without a page size there is nothing to fit.
  if (FPageWidth == 0 || FPageHeight == 0) return;
  // The viewport leaves out visible scroll bars, so the fit is made to the area really free for
  // the page.
  const QSize area = ScrollBox->viewport()->size();
  const double scale = FitScale(area.width(), area.height(), FPageWidth, FPageHeight);
  if (scale > 0) SetScale(scale);
}

// Each show starts again at the first page, full range and 100 percent, within the limits.
void TPrintPreviewWnd::FormShow() {
  // Maximized at the first show only; later shows keep the state the window was left in.
  if (FFirstActivate) {
    FFirstActivate = false;
    setWindowState(windowState() | Qt::WindowMaximized);
  }
  // Filling an empty box makes Qt select the first item; UpdateInterface below drops that
  // selection and writes the scale in use.
  CBScale->clear();
  for (const char* item : kScaleItems) CBScale->addItem(QString::fromLatin1(item));
  FCurrentPage = 0;
  // A pair of zeros means that no page range was chosen, the same values BRangeClick stores for
  // it.
  FPageFrom = 0;
  FPageTo = 0;
  PrintRangeWnd().SetPrintRange(TPrintRange::prAllPages);
  FScale = ClampScale(1.0, GetMinScale(), GetMaxScale());
  RefreshView();
  UpdateInterface();
  BPrint->setFocus();
}

bool TPrintPreviewWnd::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Wheel) {
    WheelScroll(static_cast<QWheelEvent*>(event)->angleDelta().y());
    // The event is consumed, so turning the wheel over the scale box scrolls the page and does not
    // change the scale.
    return true;
  }
  // The key may arrive at the combo box or at its inner line edit, so both are watched. Enter is
  // consumed after applying the text and goes no further.
  if ((watched == CBScale || watched == CBScale->lineEdit()) && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      ApplyScaleText(/*fromList=*/false);
      return true;
    }
  }
  return TBaseForm::eventFilter(watched, event);
}

void TPrintPreviewWnd::BPrinterClick() {
  if (!SetUpPrinter(this, CurrentPrinter())) return;
  // Without a change of paper the printer chosen is the one the caller prints on.
  if (!FAllowPaperSizeChange) return;
  if (!ChangePaper()) ErrorMsg(GTL_LngStr("Errors", "ErrorPrinterSetup"));
}

// Lays the document out for the current printer's sheet: reload the markup if a handler supplies
// it, measure the sheet, paginate, then show the first page. A false answer makes BPrinterClick
// report an error.
bool TPrintPreviewWnd::ChangePaper() {
  if (!FRenderParams || !FRendObj) return false;
  if (FOnPageSizeChange) {
    // The handler gets FScript to fill for the new paper; its lines are then joined with line ends
    // into one buffer.
    FOnPageSizeChange(*this, FScript);
    FMarkup.clear();
    for (const std::string& line : FScript) {
      FMarkup.append(line.data(), static_cast<qsizetype>(line.size()));
      FMarkup.append("\r\n", 2);
    }
    // The parameters point into FMarkup without owning it. FMarkup is a member so that the bytes
    // outlive this call; after a change to it both fields must be set again.
    FRenderParams->lpXMLBuffer = FMarkup.constData();
    FRenderParams->nXMLBufferSize = static_cast<size_t>(FMarkup.size());
    // A failure here returns before the page size, the current page and the view are touched.
    if (!tvx::DocRend_LoadXML(FRendObj, *FRenderParams) || !tvx::DocRend_BuildTree(FRendObj, *FRenderParams))
      return false;
    SetTitle(std::string(TrimControl(tvx::DocRend_GetDocTitle(FRendObj))));
  }
  // The sheet in render and in screen pixels, each axis through its own resolution.
  QPrinter& printer = CurrentPrinter();
  const QRect sheet = printer.pageLayout().fullRectPixels(printer.resolution());
  const double dpiX = printer.logicalDpiX(), dpiY = printer.logicalDpiY();
  // The first size serves the renderer, the second the preview. For example, 2480 pixels at 300
  // dpi come to about 794 at 96 dpi.
  const TPixelSize render = SheetAtResolution(sheet.width(), sheet.height(), dpiX, dpiY, FRenderParams->uResolution);
  const TPixelSize screen = SheetAtResolution(sheet.width(), sheet.height(), dpiX, dpiY, ScreenDpi());
  FRenderParams->uPhysicalWidth = render.Width;
  FRenderParams->uPhysicalHeight = render.Height;
  SetPage(static_cast<int>(screen.Width), static_cast<int>(screen.Height));
  FRenderParams->hDevice = nullptr;
  FRenderParams->hCanvas = GetPageCanvas();
  // The callback is stored in the parameters and captures this window, so it must not be called
  // after the window is gone. It asks for the canvas at each break and does not keep an earlier
  // pointer.
  FRenderParams->lpPageBreakProc = [this](tvx::PAGEBREAKPARAMS& pb) {
    pb.hCanvas = GetPageCanvas();
    return true;
  };
  const bool paginated = tvx::DocRend_Paginate(FRendObj, *FRenderParams);
  // The new layout may have fewer pages, so the old page number could lie past the end. The view
  // is refreshed even if pagination failed, and the result is returned afterwards.
  FCurrentPage = 0;
  RefreshView();
  UpdateInterface();
  return paginated;
}

void TPrintPreviewWnd::BRangeClick() {
  if (!FAllowPrintRange) return;
  TPrintRangeWnd& range = PrintRangeWnd();
  range.SetMinPage(1);
  // At least 1, so that the upper limit never falls below the lower one when there are no pages.
  range.SetMaxPage(static_cast<int>(std::max(1u, PageCount())));
  TPopupParent popup(&range, this);
  range.move(BRange->mapToGlobal(QPoint(0, 0)));
  // Leaving the range window in another way than with mrOk keeps the range chosen before.
  if (range.ShowModal() != mrOk) return;
  if (range.GetPrintRange() == TPrintRange::prPageNums) {
    FPageFrom = static_cast<unsigned>(range.GetPageFrom());
    FPageTo = static_cast<unsigned>(range.GetPageTo());
  } else {
    FPageFrom = 0;
    FPageTo = 0;
  }
}

namespace {
// Not destroyed at exit: the window must go before the application object does.
TPrintPreviewWnd* GInstance = nullptr;
} // namespace

// Creates the window at the first call and offers it through the port, so other code can reach it
// as IPrintPreview. Later calls return the same window.
TPrintPreviewWnd& PrintPreviewWindow() {
  if (!GInstance) {
    GInstance = new TPrintPreviewWnd();
    tvx::Ports().Provide<IPrintPreview*>(kPrintPreviewPort, GInstance);
  }
  return *GInstance;
}

void FreePrintPreviewWindow() {
  // The destructor withdraws the port. Clearing the pointer lets a second call do nothing and a
  // later PrintPreviewWindow create a new window.
  delete GInstance;
  GInstance = nullptr;
}
