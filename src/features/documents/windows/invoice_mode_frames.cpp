// The calculation mode frames and windows, and the territoriality frame.
#include "features/documents/windows/invoice_mode_frames.h"

#include "core/base/text_lookup.h"
#include "ui/kit/control_events.h"
#include "ui/kit/control_texts.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/form_table.h"
#include "ui/kit/window_catalog.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace tvx::kit;

namespace {

// Controls for an invoice's calculation mode and territoriality, with dialogs that explain the
// modes by charts painted in code. TInvoiceModeFrame turns its combo box into modes 1 to 3 and
// opens the info window from its hint button. That window and the wizard each hold a
// TInvoiceModeSelectionFrame, whose thumbnails open the full chart in TInvoiceModeChartWnd. The
// kCharts table ties a chart's name to its text keys; texts are looked up at each drawing, so the
// OnShellLoaded methods draw again to show the current ones.
const QColor kOrange(0xFF, 0x80, 0x00);
const QColor kBackground(0xF5, 0xF5, 0xF5);
constexpr int kChartWidth = 600;
constexpr int kChartHeight = 386;
// Thumbnails keep the chart's proportions: 600 by 386 shrinks to 180 by about 116.
constexpr int kThumbWidth = 180;

// One mode's picture and the keys of its texts in the selection frame's section.
struct TModeChart {
  // Only a key for ChartOf; no stored picture is loaded under this name.
  const char* ResourceName;
  const char* CaptionKey;
  const char* TitleKey;
  const char* BoxesKey; // the four boxes from the top, a ";"-list
};
constexpr TModeChart kCharts[] = {
    {"NETINVOICECHART", "NetImageCaption", "NetChartTitle", "NetChartBoxes"},
    {"GROSSINVOICECHART", "GrossImageCaption", "GrossChartTitle", "GrossChartBoxes"},
    {"MIXEDINVOICECHART", "MixedImageCaption", "MixedChartTitle", "MixedChartBoxes"},
};
constexpr int kChartBoxes = 4;
constexpr const char* kSelectionSection = "INVOICEMODESELECTIONFRAME";

// A text of the selection frame's section in the GUI language; its design text while no language
// gives it.
QString SelectionText(const char* key) { return QString::fromStdString(tvx::LanguageText(kSelectionSection, key)); }

// Returns null for a name not in the table, which callers use as their test for a valid chart. The
// pointer refers to the constant table, so it stays valid.
const TModeChart* ChartOf(const std::string& resourceName) {
  for (const TModeChart& c : kCharts)
    if (resourceName == c.ResourceName) return &c;
  return nullptr;
}

// Paints the whole chart anew on each call, so the result has the current texts. The name must be
// one from the table, otherwise there is no image to scale.
QPixmap Thumbnail(const char* resourceName) {
  return QPixmap::fromImage(InvoiceModeChart(resourceName).scaledToWidth(kThumbWidth, Qt::SmoothTransformation));
}

// A label that is neither of the first two counts as the mixed picture, so pass only one of the
// frame's three.
const char* ResourceOfPicture(const TInvoiceModeSelectionFrame& f, const QLabel* picture) {
  if (picture == f.NetImage) return "NETINVOICECHART";
  if (picture == f.GrossImage) return "GROSSINVOICECHART";
  return "MIXEDINVOICECHART";
}

// When either is disabled the focus stays where it is.
void FocusCombo(QWidget* frame, QComboBox* combo) {
  if (frame->isEnabled() && combo->isEnabled()) combo->setFocus();
}

} // namespace

// An unknown name gives no boxes at all, while a known one gives exactly kChartBoxes entries,
// which lets the painting index them without a check.
TInvoiceModeChartTexts InvoiceModeChartTexts(const std::string& resourceName) {
  const TModeChart* chart = ChartOf(resourceName);
  if (!chart) return {};
  TInvoiceModeChartTexts texts;
  texts.Title = SelectionText(chart->TitleKey);
  const QStringList boxes = SplitTextList(SelectionText(chart->BoxesKey));
  // A short list is padded and a long one cut: "a;b" becomes a, b and two empty texts.
  for (int i = 0; i < kChartBoxes; ++i) texts.Boxes.push_back(i < boxes.size() ? boxes[i] : QString());
  return texts;
}

QImage InvoiceModeChart(const std::string& resourceName) {
  // The null image tells LoadChart that the name is unknown.
  if (!ChartOf(resourceName)) return {};
  const TInvoiceModeChartTexts texts = InvoiceModeChartTexts(resourceName);
  QImage image(kChartWidth, kChartHeight, QImage::Format_RGB888);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QFont title(QStringLiteral("DejaVu Sans"), 16, QFont::Bold);
  p.setFont(title);
  p.setPen(kOrange.darker(120));
  p.drawText(QRect(0, 14, kChartWidth, 36), Qt::AlignCenter, texts.Title);
  p.setFont(QFont(QStringLiteral("DejaVu Sans"), 11));
  int top = 70;
  // Boxes are 52 high and start every 76 pixels, at 70, 146, 222 and 298, so the last one ends at
  // 349, inside the height of 386.
  for (int i = 0; i < kChartBoxes; ++i) {
    const QRect box(70, top, kChartWidth - 140, 52);
    p.setPen(QPen(QColor(0x60, 0x60, 0x60), 2));
    // The last box has its own fill to stand out as the end of the sequence.
    p.setBrush(i == kChartBoxes - 1 ? QColor(0xFF, 0xE6, 0xCC) : QColor(0xEE, 0xF2, 0xF8));
    p.drawRoundedRect(box, 8, 8);
    p.setPen(Qt::black);
    p.drawText(box, Qt::AlignCenter, texts.Boxes[static_cast<std::size_t>(i)]);
    // No arrow follows the last box. The first box has its bottom at 121, so its arrow runs from
    // 123 to 141 and stops short of the next box at 146.
    if (i < kChartBoxes - 1) {
      const int x = kChartWidth / 2;
      p.setPen(QPen(kOrange, 3));
      p.drawLine(x, box.bottom() + 2, x, box.bottom() + 20);
      p.drawLine(x, box.bottom() + 20, x - 6, box.bottom() + 13);
      p.drawLine(x, box.bottom() + 20, x + 6, box.bottom() + 13);
    }
    top += 76;
  }
  return image;
}

TInvoiceModeFrame::TInvoiceModeFrame(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("InvoiceModeFrame"));
  setFocusPolicy(Qt::TabFocus);
  CBInvoiceMode = MakeControl<QComboBox>(this, "CBInvoiceMode");
  // Starts with nothing chosen, so GetValue returns kNoInvoiceMode until an item is picked or set.
  CBInvoiceMode->setCurrentIndex(-1);
  SBHint = MakeControl<QToolButton>(this, "SBHint");
  SBHint->setText(QStringLiteral("?"));
  SetDesignHint(SBHint, DesignText("INVOICEMODEFRAME", "SBHint.Hint"));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(CBInvoiceMode, 1);
  layout->addWidget(SBHint);
  // The activated signal comes only from the user's choice, so SetValue does not call FOnChange.
  connect(CBInvoiceMode, &QComboBox::activated, this, [this] {
    if (FOnChange) FOnChange(this);
  });
  OnClick(SBHint, TCommandKind::Acts, [this] { SBHintClick(); });
}

uint32_t TInvoiceModeFrame::GetValue() const {
  const int item = CBInvoiceMode->currentIndex();
  // Modes are one above the item's index: item 0 is mode 1 and item 2 is mode 3.
  return item >= 0 && item <= 2 ? static_cast<uint32_t>(item + 1) : kNoInvoiceMode;
}

void TInvoiceModeFrame::SetValue(uint32_t mode) {
  // A mode outside 1 to 3 keeps the present choice; it does not clear it.
  if (mode >= 1 && mode <= 3) CBInvoiceMode->setCurrentIndex(static_cast<int>(mode) - 1);
}

void TInvoiceModeFrame::SetEnabled(bool enabled) {
  setEnabled(enabled);
  // The children are set too, because enabling the frame alone would not enable a child that was
  // disabled on its own.
  CBInvoiceMode->setEnabled(enabled);
  SBHint->setEnabled(enabled);
}

void TInvoiceModeFrame::SBHintClick() {
  // Registered at first use, and only if nobody has registered a window under this name, so an
  // earlier registration wins.
  if (!IsWindowClassRegistered("TInvoiceModeInfoWnd"))
    RegisterWindowClass("TInvoiceModeInfoWnd", [] { return new TInvoiceModeInfoWnd(); });
  if (auto* info = CatalogWindowAs<TInvoiceModeInfoWnd>("TInvoiceModeInfoWnd")) info->ShowModal();
}

// The frame itself is the tab stop and hands the focus on to its combo box.
void TInvoiceModeFrame::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  FocusCombo(this, CBInvoiceMode);
}

TInvoiceModeSelectionFrame::TInvoiceModeSelectionFrame(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("InvoiceModeSelectionFrame"));
  // The columns hold references to the frame's pointer members, so assigning through a column in
  // the loop below sets the member itself.
  struct TColumn {
    QLabel*& Picture;
    const char* PictureName;
    QLabel*& Title;
    const char* TitleName;
    QRadioButton*& Radio;
    const char* RadioName;
    QLabel*& Hint;
    const char* HintName;
  } columns[] = {
      {NetImage, "NetImage", LNetInvoice, "LNetInvoice", RBNetInvoice, "RBNetInvoice", LNetInvoiceHint,
       "LNetInvoiceHint"},
      {GrossImage, "GrossImage", LGrossInvoice, "LGrossInvoice", RBGrossInvoice, "RBGrossInvoice", LGrossInvoiceHint,
       "LGrossInvoiceHint"},
      {MixedImage, "MixedImage", LMixedInvoice, "LMixedInvoice", RBMixedInvoice, "RBMixedInvoice", LMixedInvoiceHint,
       "LMixedInvoiceHint"},
  };
  auto* grid = new QGridLayout(this);
  int column = 0;
  for (TColumn& c : columns) {
    // Its hint ("@..." of its key) comes with its design text.
    c.Picture = MakeControl<QLabel>(this, c.PictureName);
    // Has to follow the assignment above: ResourceOfPicture compares the label with the members,
    // and an unset one would select the wrong chart.
    c.Picture->setPixmap(Thumbnail(ResourceOfPicture(*this, c.Picture)));
    c.Picture->setCursor(Qt::PointingHandCursor);
    c.Picture->setAttribute(Qt::WA_Hover);
    // A QLabel has no click signal, so eventFilter watches the picture for hovering and clicks.
    c.Picture->installEventFilter(this);
    c.Title = MakeControl<QLabel>(this, c.TitleName);
    c.Radio = MakeControl<QRadioButton>(this, c.RadioName);
    c.Hint = MakeControl<QLabel>(this, c.HintName);
    c.Hint->setWordWrap(true);
    c.Hint->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    c.Hint->setFixedWidth(kThumbWidth + 10);
    grid->addWidget(c.Picture, 0, column, Qt::AlignHCenter);
    grid->addWidget(c.Title, 1, column);
    grid->addWidget(c.Radio, 2, column);
    grid->addWidget(c.Hint, 3, column);
    ++column;
  }
  LLegal = MakeControl<QLabel>(this, "LLegal");
  grid->addWidget(LLegal, 4, 0, 1, 3);
  ArrangeControls();
  // Gives the pictures their plain border and sets the tvxHighlighted property that ShowPictures
  // reads later.
  for (QLabel* picture : {NetImage, GrossImage, MixedImage}) UnhighlightPicture(picture);
}

void TInvoiceModeSelectionFrame::SetSelectable(bool selectable) {
  FSelectable = selectable;
  ArrangeControls();
}

// Uses the same numbers as TInvoiceModeFrame, with 0 when no button is checked.
uint32_t TInvoiceModeSelectionFrame::GetSelectedMode() const {
  if (RBNetInvoice->isChecked()) return 1;
  if (RBGrossInvoice->isChecked()) return 2;
  if (RBMixedInvoice->isChecked()) return 3;
  return 0;
}

// Titles and radio buttons stand in for each other: a selectable frame shows the buttons, a purely
// informative one the titles.
void TInvoiceModeSelectionFrame::ArrangeControls() {
  for (QLabel* title : {LNetInvoice, LGrossInvoice, LMixedInvoice}) title->setVisible(!FSelectable);
  for (QRadioButton* radio : {RBNetInvoice, RBGrossInvoice, RBMixedInvoice}) radio->setVisible(FSelectable);
}

void TInvoiceModeSelectionFrame::HighlightPicture(QLabel* picture) {
  // Starts from a fresh thumbnail, so the borders of earlier states do not pile up.
  QPixmap pixmap = Thumbnail(ResourceOfPicture(*this, picture));
  QPainter p(&pixmap);
  p.setPen(QPen(kOrange, 2));
  // The 2 pixel pen is centred on the line, so an inset of 1 keeps the border inside: at a width
  // of 180 the lines lie at 1 and 179 and cover 0 to 2 and 178 to 180.
  p.drawRect(QRectF(1, 1, pixmap.width() - 2, pixmap.height() - 2));
  // Painting must end before the pixmap is handed to the label.
  p.end();
  picture->setPixmap(pixmap);
  picture->setProperty("tvxHighlighted", true);
}

void TInvoiceModeSelectionFrame::UnhighlightPicture(QLabel* picture) {
  QPixmap pixmap = Thumbnail(ResourceOfPicture(*this, picture));
  QPainter p(&pixmap);
  p.setPen(Qt::black);
  // A 1 pixel outline reaches one pixel beyond the given size, hence the minus 1: a width of 180
  // is drawn from 0 to 179. The white line inside it runs from 1 to 178.
  p.drawRect(0, 0, pixmap.width() - 1, pixmap.height() - 1);
  p.setPen(Qt::white);
  p.drawRect(1, 1, pixmap.width() - 3, pixmap.height() - 3);
  p.end();
  picture->setPixmap(pixmap);
  picture->setProperty("tvxHighlighted", false);
}

// Serves all three pictures, not just the net one; eventFilter passes the one that was clicked.
void TInvoiceModeSelectionFrame::NetImageClick(QLabel* picture) {
  const std::string resource = ResourceOfPicture(*this, picture);
  const TModeChart* chart = ChartOf(resource);
  if (!IsWindowClassRegistered("TInvoiceModeChartWnd"))
    RegisterWindowClass("TInvoiceModeChartWnd", [] { return new TInvoiceModeChartWnd(); });
  auto* window = CatalogWindowAs<TInvoiceModeChartWnd>("TInvoiceModeChartWnd");
  if (!window || !chart) return;
  window->SetChartCaption(SelectionText(chart->CaptionKey).toStdString());
  // Also records the chart's name, which OnShellLoaded needs to draw it again, so it must come
  // before ShowModal.
  window->LoadChart(resource);
  window->ShowModal();
}

// Redraws each picture in its present state, so one under the mouse keeps its highlight.
void TInvoiceModeSelectionFrame::ShowPictures() {
  for (QLabel* picture : {NetImage, GrossImage, MixedImage})
    if (picture->property("tvxHighlighted").toBool())
      HighlightPicture(picture);
    else
      UnhighlightPicture(picture);
}

bool TInvoiceModeSelectionFrame::eventFilter(QObject* watched, QEvent* event) {
  auto* picture = qobject_cast<QLabel*>(watched);
  if (picture && (picture == NetImage || picture == GrossImage || picture == MixedImage)) {
    if (event->type() == QEvent::Enter) HighlightPicture(picture);
    if (event->type() == QEvent::Leave) UnhighlightPicture(picture);
    if (event->type() == QEvent::MouseButtonRelease) NetImageClick(picture);
  }
  // The events are only observed; the base class's answer lets them go on to the label.
  return QWidget::eventFilter(watched, event);
}

TInvoiceModeChartWnd::TInvoiceModeChartWnd(QWidget* owner) : TBaseForm(owner) {
  SetFormDesign(this, "InvoiceModeChartWnd");
  SetBorderStyle(TBorderStyle::bsDialog);
  SetFormPosition(TPosition::poDesktopCenter);
  Image = MakeControl<QLabel>(this, "Image");
  LCaption = MakeControl<QLabel>(this, "LCaption");
  QFont bold = LCaption->font();
  bold.setBold(true);
  LCaption->setFont(bold);
  LLegalNote = MakeControl<QLabel>(this, "LLegalNote");
  LLegalNote->setWordWrap(true);
  SBClose = MakeControl<QToolButton>(this, "SBClose");
  SBClose->setText(QStringLiteral("×"));
  SetButtonModalResult(SBClose, mrCancel);
  SetCancelButton(SBClose);
  auto* top = new QHBoxLayout;
  top->addWidget(LCaption, 1);
  top->addWidget(SBClose);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(12, 12, 12, 12);
  layout->addLayout(top);
  layout->addWidget(Image);
  layout->addWidget(LLegalNote);
  // Presses on these labels are caught by the filter, those on the bare window by mousePressEvent;
  // both close it.
  for (QWidget* w : {static_cast<QWidget*>(Image), static_cast<QWidget*>(LCaption), static_cast<QWidget*>(LLegalNote)})
    w->installEventFilter(this);
}

void TInvoiceModeChartWnd::SetChartCaption(const std::string& text) { LCaption->setText(QString::fromStdString(text)); }

void TInvoiceModeChartWnd::LoadChart(const std::string& resourceName) {
  QImage chart = InvoiceModeChart(resourceName);
  // An unknown name keeps the previous picture and its recorded name.
  if (chart.isNull()) return;
  FResourceName = resourceName;
  QPainter p(&chart);
  p.setPen(kOrange);
  const int w = chart.width();
  const int h = chart.height();
  // The border is painted into the chart itself. At 600 by 386 this outline covers columns 0 to
  // 599 and rows 0 to 385.
  p.drawRect(0, 0, w - 1, h - 1);
  p.drawLine(1, 1, 1, h - 1);         // the second row: left,
  p.drawLine(1, 1, w - 2, 1);         // top
  p.drawLine(w - 2, 1, w - 2, h - 1); // and right only
  p.setPen(QColor(0x80, 0x80, 0x80));
  // Repaints the bottom row in grey from column 2 to 597, which leaves two orange pixels at each
  // end.
  p.drawLine(2, h - 1, w - 3, h - 1);
  p.end();
  Image->setPixmap(QPixmap::fromImage(chart));
}

// Builds caption and picture again from the recorded name, with the texts looked up now; a name
// without a table row changes nothing.
void TInvoiceModeChartWnd::OnShellLoaded() {
  const TModeChart* chart = ChartOf(FResourceName);
  if (!chart) return;
  SetChartCaption(SelectionText(chart->CaptionKey).toStdString());
  LoadChart(FResourceName);
}

void TInvoiceModeChartWnd::paintEvent(QPaintEvent* event) {
  TBaseForm::paintEvent(event);
  QPainter p(this);
  // Covers whatever the base class painted, so the border has to be drawn after it.
  p.fillRect(rect(), kBackground);
  p.setPen(QPen(kOrange, 2));
  p.drawRect(QRectF(1, 1, width() - 2, height() - 2));
}

void TInvoiceModeChartWnd::mousePressEvent(QMouseEvent* event) {
  TBaseForm::mousePressEvent(event);
  // A press of any mouse button on the window closes it as cancelled.
  SetModalResult(mrCancel);
}

bool TInvoiceModeChartWnd::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress && (watched == Image || watched == LCaption || watched == LLegalNote))
    SetModalResult(mrCancel);
  return TBaseForm::eventFilter(watched, event);
}

TInvoiceModeInfoWnd::TInvoiceModeInfoWnd(QWidget* owner) : TBaseForm(owner) {
  SetFormDesign(this, "InvoiceModeInfoWnd");
  SetBorderStyle(TBorderStyle::bsDialog);
  SetFormPosition(TPosition::poDesktopCenter);
  InvoiceModeSelectionFrame = new TInvoiceModeSelectionFrame(this);
  // This window only explains the modes, so it shows titles in place of radio buttons.
  InvoiceModeSelectionFrame->SetSelectable(false);
  SBClose = MakeControl<QToolButton>(this, "SBClose");
  SBClose->setText(QStringLiteral("×"));
  SetButtonModalResult(SBClose, mrCancel);
  SetCancelButton(SBClose);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, kBackground);
  setPalette(palette);
  // A child widget does not fill its own background by default; with this and the palette below it
  // is painted in the window's colour.
  InvoiceModeSelectionFrame->setAutoFillBackground(true);
  InvoiceModeSelectionFrame->setPalette(palette);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(SBClose, 0, Qt::AlignRight);
  layout->addWidget(InvoiceModeSelectionFrame);
}

// The constructor painted the pictures with the texts of that moment; this paints them with the
// present ones.
void TInvoiceModeInfoWnd::OnShellLoaded() { InvoiceModeSelectionFrame->ShowPictures(); }

void TInvoiceModeInfoWnd::paintEvent(QPaintEvent* event) {
  TBaseForm::paintEvent(event);
  QPainter p(this);
  p.setPen(QPen(QColor(0x80, 0x80, 0x80), 2));
  p.drawRect(QRectF(1, 1, width() - 2, height() - 2));
}

TInvoiceModeWizardWnd::TInvoiceModeWizardWnd(QWidget* owner) : TBaseForm(owner) {
  SetFormDesign(this, "InvoiceModeWizardWnd");
  SetBorderStyle(TBorderStyle::bsDialog);
  SetFormPosition(TPosition::poDesktopCenter);
  LHeader = MakeControl<QLabel>(this, "LHeader");
  LIntro = MakeControl<QLabel>(this, "LIntro");
  LIntro->setWordWrap(true);
  InvoiceModeSelectionFrame = new TInvoiceModeSelectionFrame(this);
  BOK = MakeButton(this, this, "BOK", mrOk);
  // Makes Enter close the wizard with mrOk.
  SetDefaultButton(BOK);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kDialogMargin, kDialogMargin, kDialogMargin, kDialogMargin);
  layout->addWidget(LHeader);
  layout->addWidget(LIntro);
  layout->addWidget(InvoiceModeSelectionFrame);
  layout->addLayout(ButtonRow({}, {BOK}));
}

void TInvoiceModeWizardWnd::OnShellLoaded() { InvoiceModeSelectionFrame->ShowPictures(); }

TTerritorialityFrame::TTerritorialityFrame(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("TerritorialityFrame"));
  setFocusPolicy(Qt::TabFocus);
  CBTerritoriality = MakeControl<QComboBox>(this, "CBTerritoriality");
  // Unlike the mode frame, this one starts on its first item, which stands for value 0.
  CBTerritoriality->setCurrentIndex(0);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(CBTerritoriality);
  // As in the mode frame, only the user's choice is reported, not a call of SetValue.
  connect(CBTerritoriality, &QComboBox::activated, this, [this] {
    if (FOnChange) FOnChange(this);
  });
}

uint32_t TTerritorialityFrame::GetValue() const {
  const int item = CBTerritoriality->currentIndex();
  // Here the value equals the item's index, without the mode frame's shift by one; no selection
  // also gives 0.
  return item == 1 || item == 2 ? static_cast<uint32_t>(item) : 0;
}

void TTerritorialityFrame::SetValue(uint32_t value) {
  // Values above 2 are ignored and the present item stays.
  if (value <= 2) CBTerritoriality->setCurrentIndex(static_cast<int>(value));
}

void TTerritorialityFrame::SetEnabled(bool enabled) {
  setEnabled(enabled);
  CBTerritoriality->setEnabled(enabled);
}

void TTerritorialityFrame::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  FocusCombo(this, CBTerritoriality);
}
