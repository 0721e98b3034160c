// The settings windows of single template items: image, page footer, signatures and margins.
#include "ui/print/designer/item_windows.h"

#include "core/base/document_template.h"
#include "core/base/geometry.h"
#include "core/base/layout_templates.h"
#include "core/base/text_lookup.h"
#include "core/base/wait_cursor.h"
#include "ui/kit/control_events.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/message_boxes.h"
#include "ui/kit/number_field.h"
#include "ui/kit/services.h"
#include "ui/kit/spin_box.h"
#include "ui/print/designer/item_window_rules.h"
#include "ui/print/windows/print_docs_dialogs.h"
#include "ui/render/image_lib.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstdint>
#include <memory>
#include <optional>

using namespace tvx::kit;

namespace {

// Builds each dialog in its constructor, copies settings into the controls and reads them back on
// request, so a cancelled window changes nothing of the caller's. The image window does the most:
// a path goes through SetupImage to DrawImage, which records the native pixel size that the
// millimetre fields are derived from. Its size edits and up-downs are kept in step under the
// shared flag FChanging. The footer and issuer signature windows keep a private copy of the item
// and open the image window on it, so an accepted image still waits for their own OK.
constexpr int kPreviewWidth = 240;
constexpr int kPreviewHeight = 160;
constexpr const char* kImageSection = "ImageParamsWnd";

// An up-down without an edit of its own: its buttons step the edit beside it.
QSpinBox* MakeSideUpDown(QWidget* parent, const char* name) {
  auto* upDown = MakeSpinBox(parent, name);
  upDown->setRange(kImageSideMin, kImageSideMax);
  // The spin box's inner edit is hidden, because the visible text lives in the separate number
  // edit. That edit can show values outside the up-down's range, such as 0 for no size.
  if (auto* edit = upDown->findChild<QLineEdit*>()) edit->setVisible(false);
  upDown->setButtonSymbols(QSpinBox::UpDownArrows);
  upDown->setMaximumWidth(upDown->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4);
  return upDown;
}

// An up-down with its edit, the edit named as the control the user types into.
QSpinBox* MakeUpDownWithEdit(QWidget* parent, const char* name, const char* editName, int maximum) {
  auto* upDown = MakeSpinBox(parent, name);
  upDown->setRange(0, maximum);
  // The name goes to the spin box's inner edit, not to the spin box, so the two can be looked up
  // separately.
  upDown->findChild<QLineEdit*>()->setObjectName(QString::fromLatin1(editName));
  return upDown;
}

// Strips white space at both ends only; line breaks inside the text stay. A memo of blanks alone
// gives an empty string.
std::string Trimmed(const QPlainTextEdit* memo) { return memo->toPlainText().trimmed().toStdString(); }

// A blank canvas of exactly the label's size. It is shown while no image is loaded, and DrawImage
// paints onto it, so the space around a narrower image stays white.
QPixmap WhitePreview() {
  QPixmap white(kPreviewWidth, kPreviewHeight);
  white.fill(Qt::white);
  return white;
}

// Edits an image of the item in a window of its own; true when it was stored.
bool EditItemImage(QWidget* owner, TDocumentTemplateItem& item, const char* captionKey) {
  TImageParamsWnd wnd(owner);
  // Has to be set before LoadData, which reads it to show or hide the print group.
  wnd.FShowPrintOption = false;
  wnd.LoadData(item.Image());
  wnd.setWindowTitle(QString::fromStdString(GTL_LngStr(kImageSection, captionKey)));
  if (wnd.ShowModal() != mrOk) return false;
  // Reached only after OK, so a cancelled window leaves the item's image as it was.
  wnd.SaveData(item.Image());
  return true;
}

// The preview, the file, the sizes, the preview's quality, the print switch and the buttons.
void MakeImageControls(TImageParamsWnd& w) {
  w.Img = MakeControl<QLabel>(&w, "Img");
  w.Img->setFixedSize(kPreviewWidth, kPreviewHeight);
  w.Img->setFrameShape(QFrame::Box);
  w.Img->setPixmap(WhitePreview());
  w.LFile = MakeControl<QLabel>(&w, "LFile");
  w.EFile = MakeControl<QLineEdit>(&w, "EFile");
  w.SBFile = MakeControl<QToolButton>(&w, "SBFile");
  w.LWidth = MakeControl<QLabel>(&w, "LWidth");
  w.EWidth = MakeNumberEdit(&w, "EWidth", TNumberRange{kImageSideMin, kImageSideMax}, w.LWidth);
  w.UDWidth = MakeSideUpDown(&w, "UDWidth");
  w.LWidthUnit = MakeControl<QLabel>(&w, "LWidthUnit");
  w.LHeight = MakeControl<QLabel>(&w, "LHeight");
  w.EHeight = MakeNumberEdit(&w, "EHeight", TNumberRange{kImageSideMin, kImageSideMax}, w.LHeight);
  w.UDHeight = MakeSideUpDown(&w, "UDHeight");
  w.LHeightUnit = MakeControl<QLabel>(&w, "LHeightUnit");
  for (QLineEdit* edit : {w.EWidth, w.EHeight}) edit->setMaximumWidth(60);
  w.CBProportional = MakeControl<QCheckBox>(&w, "CBProportional");
  w.B300dpi = MakeButton(&w, &w, "B300dpi", mrNone);
  w.B600dpi = MakeButton(&w, &w, "B600dpi", mrNone);
  w.LQuality = MakeControl<QLabel>(&w, "LQuality");
  w.TBQuality = MakeControl<QSlider>(&w, "TBQuality");
  w.TBQuality->setOrientation(Qt::Horizontal);
  // Two positions only: 0 and 1, which DrawImage passes to the resampling and SaveData stores as
  // the quality.
  w.TBQuality->setRange(0, 1);
  w.TBQuality->setPageStep(1);
  w.LQualitySpeed = MakeControl<QLabel>(&w, "LQualitySpeed");
  w.LQualityBest = MakeControl<QLabel>(&w, "LQualityBest");
  w.GBPrint = MakeControl<QGroupBox>(&w, "GBPrint");
  w.CBPrint = MakeControl<QCheckBox>(w.GBPrint, "CBPrint");
  (new QVBoxLayout(w.GBPrint))->addWidget(w.CBPrint);
  // No modal result here, unlike Cancel: the click handler in the constructor checks the sizes
  // first and sets mrOk itself. With mrOk on the button that check could not hold the window open.
  w.BOK = MakeButton(&w, &w, "BOK", mrNone);
  w.BCancel = MakeButton(&w, &w, "BCancel", mrCancel);
}

// The file row above the preview beside the sizes, the quality and the print switch; the buttons below.
void LayOutImageWindow(TImageParamsWnd& w) {
  auto* file = new QHBoxLayout;
  file->addWidget(w.LFile);
  file->addWidget(w.EFile, 1);
  file->addWidget(w.SBFile);
  auto* sizes = new QGridLayout;
  sizes->addWidget(w.LWidth, 0, 0);
  sizes->addWidget(w.EWidth, 0, 1);
  sizes->addWidget(w.UDWidth, 0, 2);
  sizes->addWidget(w.LWidthUnit, 0, 3);
  sizes->addWidget(w.LHeight, 1, 0);
  sizes->addWidget(w.EHeight, 1, 1);
  sizes->addWidget(w.UDHeight, 1, 2);
  sizes->addWidget(w.LHeightUnit, 1, 3);
  sizes->addWidget(w.CBProportional, 2, 0, 1, 4);
  sizes->addWidget(w.B300dpi, 3, 0, 1, 4);
  sizes->addWidget(w.B600dpi, 4, 0, 1, 4);
  sizes->setColumnStretch(4, 1);
  auto* quality = new QGridLayout;
  quality->addWidget(w.LQuality, 0, 0, 1, 2);
  quality->addWidget(w.TBQuality, 1, 0, 1, 2);
  quality->addWidget(w.LQualitySpeed, 2, 0, Qt::AlignLeft);
  quality->addWidget(w.LQualityBest, 2, 1, Qt::AlignRight);
  auto* right = new QVBoxLayout;
  right->addLayout(sizes);
  right->addLayout(quality);
  right->addWidget(w.GBPrint);
  right->addStretch(1);
  auto* middle = new QHBoxLayout;
  middle->addWidget(w.Img, 0, Qt::AlignTop);
  middle->addLayout(right, 1);
  auto* layout = new QVBoxLayout(&w);
  layout->setContentsMargins(kDialogMargin, kDialogMargin, kDialogMargin, kDialogMargin);
  layout->addLayout(file);
  layout->addLayout(middle);
  layout->addLayout(ButtonRow({}, {w.BOK, w.BCancel}));
}

} // namespace

// ---- TImageParamsWnd ----

TImageParamsWnd::TImageParamsWnd(QWidget* owner) : TBaseForm(owner) {
  SetFormDesign(this, "ImageParamsWnd");
  SetBorderStyle(TBorderStyle::bsDialog);
  SetFormPosition(TPosition::poDesktopCenter);
  // The controls come first: the layout, the default buttons and the connections below all use the
  // pointers this call fills in.
  MakeImageControls(*this);
  LayOutImageWindow(*this);
  SetClientSize(520, 300);
  SetDefaultButton(BOK);
  SetCancelButton(BCancel);

  OnClick(SBFile, TCommandKind::Acts, [this] { SBFileClick(); });
  OnClick(B300dpi, TCommandKind::Acts, [this] { DpiClick(300); });
  OnClick(B600dpi, TCommandKind::Acts, [this] { DpiClick(600); });
  // A step starts from the up-down's own value, so it has to match the edit before the user
  // clicks. The new value is written to the edit, then the other side follows. SetSide has put
  // FChanging back to false by then, otherwise KeepProportions would return at once.
  QObject::connect(UDWidth, &QSpinBox::valueChanged, this, [this](int v) {
    if (FChanging) return;
    SetSide(EWidth, UDWidth, v);
    KeepProportions(/*widthChanged=*/true, v);
  });
  QObject::connect(UDHeight, &QSpinBox::valueChanged, this, [this](int v) {
    if (FChanging) return;
    SetSide(EHeight, UDHeight, v);
    KeepProportions(/*widthChanged=*/false, v);
  });
  // textEdited comes from the user's typing only, not from setText, so sizes written by SetSide do
  // not come back through SizeTyped.
  for (QLineEdit* edit : {EWidth, EHeight})
    QObject::connect(edit, &QLineEdit::textEdited, this, [this, edit] { SizeTyped(edit); });
  QObject::connect(TBQuality, &QSlider::valueChanged, this, [this] {
    // Without a loaded image there is nothing to resample, and the white preview stays.
    if (FImageLoaded) DrawImage();
  });
  OnClick(BOK, TCommandKind::Stores, [this] {
    // ImageWidth and ImageHeight give 0 for a field without a valid size, so this one test covers
    // both an empty field and a number out of bounds. The window then stays open after the
    // message.
    if (ImageWidth() < 1 || ImageHeight() < 1) {
      ErrorMsg(GTL_LngStr(kImageSection, "ErrorZeroSize"));
      return;
    }
    SetModalResult(mrOk);
  });
  // Starts in the state of no image: both edits show 0, and SetScalePanel disables the size and
  // quality controls because FImageLoaded is still false.
  SetSizes(0, 0);
  SetScalePanel();
  UpdateFormTexts(*this);
}

// The order matters: SetupImage fills in sizes computed from the file at 300 dpi, and the stored
// sizes must overwrite them afterwards. The print switch's checked state is not part of the image;
// callers set it with SetPrint.
void TImageParamsWnd::LoadData(const TDocumentImage& image) {
  GBPrint->setVisible(FShowPrintOption);
  CBPrint->setVisible(FShowPrintOption);
  SetupImage(image.Path);
  // Holds a file path here, not a folder; StartFolder reduces it to the folder when the dialog
  // opens.
  FDialogFolder = image.Path;
  {
    const QSignalBlocker blocker(TBQuality);
    TBQuality->setValue(image.Quality ? 1 : 0);
  }
  SetSizes(static_cast<int>(image.Width), static_cast<int>(image.Height));
  CBProportional->setChecked(image.Proportional);
}

// Meant to be called after OK, which has made sure both sizes are at least 1; otherwise a field
// without a valid size would be stored as 0. The print switch is left out and is read with
// GetPrint.
void TImageParamsWnd::SaveData(TDocumentImage& image) const {
  image.Path = EFile->text().toStdString();
  image.Width = static_cast<uint32_t>(ImageWidth());
  image.Height = static_cast<uint32_t>(ImageHeight());
  image.Proportional = CBProportional->isChecked();
  image.Quality = static_cast<uint32_t>(TBQuality->value());
}

bool TImageParamsWnd::GetPrint() const { return CBPrint->isChecked(); }
void TImageParamsWnd::SetPrint(bool print) { CBPrint->setChecked(print); }

namespace {

// The side its field holds; 0, which OK refuses, while it holds no size within the bounds.
int TypedSide(const QLineEdit* edit) {
  const std::optional<std::int64_t> side = WholeNumberFieldValue(edit);
  // The value lies within the field's bounds of 1 to 1000, so narrowing it to int loses nothing.
  return side ? static_cast<int>(*side) : 0;
}

} // namespace

int TImageParamsWnd::ImageWidth() const { return TypedSide(EWidth); }
int TImageParamsWnd::ImageHeight() const { return TypedSide(EHeight); }

// Accepts a folder or a file in FDialogFolder: a folder is used itself, while /docs/logo.png gives
// /docs even when the file is gone, as long as the folder exists. Otherwise the pictures folder is
// taken, and the home folder when the system names no pictures folder or it does not exist.
std::string TImageParamsWnd::StartFolder() const {
  const QString edited = QString::fromStdString(FDialogFolder).trimmed();
  if (!edited.isEmpty()) {
    const QFileInfo info(edited);
    const QString folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    if (QFileInfo(folder).isDir()) return folder.toStdString();
  }
  QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
  if (pictures.isEmpty() || !QFileInfo(pictures).isDir()) pictures = QDir::homePath();
  return pictures.toStdString();
}

// Writes one side to its edit and its up-down without setting off the handlers. For 0 the edit
// shows 0 and the up-down stands at 1; for 1500 they show 1500 and 1000.
void TImageParamsWnd::SetSide(QLineEdit* edit, QSpinBox* upDown, int value) {
  // The earlier state is kept and restored, since KeepProportions calls this with the flag already
  // set and it must stay set until that caller is done.
  const bool wasChanging = FChanging;
  FChanging = true;
  edit->setText(QString::number(value));
  {
    const QSignalBlocker blocker(upDown);
    upDown->setValue(value); // the up-down keeps to its range; the edit shows the value as set
  }
  FChanging = wasChanging;
}

void TImageParamsWnd::SetSizes(int width, int height) {
  SetSide(EWidth, UDWidth, width);
  SetSide(EHeight, UDHeight, height);
}

// Computes the other side from the one just changed, using the native pixels as the ratio. For an
// image of 300 × 200, a width of 100 gives 67.17 after adding the half, so the height becomes 67.
// The result can leave the range of 1 to 1000: for 100 × 200 pixels, a width of 1000 gives a
// height of 2000, which OK then refuses.
void TImageParamsWnd::KeepProportions(bool widthChanged, int value) {
  // Needs a loaded image, as the native sizes are otherwise those of an earlier file or 0.
  if (!FImageLoaded || !CBProportional->isChecked() || FChanging) return;
  FChanging = true;
  if (widthChanged)
    SetSide(EHeight, UDHeight, ProportionalSide(value, FNativeWidth, FNativeHeight));
  else
    SetSide(EWidth, UDWidth, ProportionalSide(value, FNativeHeight, FNativeWidth));
  // Plain false is enough here, because the test at the top has returned if the flag was already
  // set.
  FChanging = false;
}

// Runs on each keystroke, so typing 120 as a width passes through 1, 12 and 120. With proportions
// kept for 1000 × 500 pixels, the height goes 1, 6, 60.
void TImageParamsWnd::SizeTyped(QLineEdit* edit) {
  // The text stays as typed: a text that is no size within the bounds is the field's to refuse
  // (naming it and its bounds), and meanwhile moves nothing.
  const std::optional<std::int64_t> typed = WholeNumberFieldValue(edit);
  if (!typed) return;
  const int value = static_cast<int>(*typed);
  const bool width = edit == EWidth;
  QSpinBox* upDown = width ? UDWidth : UDHeight;
  {
    // Blocked because the up-down's handler would call SetSide, which rewrites the edit and moves
    // the cursor while the user is typing.
    const QSignalBlocker blocker(upDown);
    upDown->setValue(value);
  }
  KeepProportions(width, value);
}

// Shows a new path and takes its default sizes; the one way a file enters the window, from
// LoadData as well as from the open dialog. The wait cursor lasts until the function returns.
void TImageParamsWnd::SetupImage(const std::string& path) {
  const TWaitCursor wait;
  Img->setPixmap(WhitePreview());
  // Comes before DrawImage, which takes the path from this edit and not from a parameter.
  EFile->setText(QString::fromStdString(path));
  // Puts the cursor at the end, so that a long path shows its file name rather than its beginning.
  EFile->setCursorPosition(static_cast<int>(EFile->text().size()));
  // No path is a valid state and not an error: the sizes become 0 and the controls are disabled
  // without a message.
  if (QString::fromStdString(path).trimmed().isEmpty()) {
    FImageLoaded = false;
    SetSizes(0, 0);
    SetScalePanel();
    CBPrint->setEnabled(false);
    return;
  }
  if (!DrawImage()) {
    // DrawImage reports only that it failed, so the reason is asked for separately. The message
    // for a large image gets two arguments: the pixel limit in millions and the longest side.
    if (ImageLib_IsTooLarge(EFile->text().trimmed().toStdString()))
      ErrorMsg(GTL_LngStr(
          kImageSection, "ErrorImageTooLarge",
          GTL_StrArgsA(std::to_string(kImageLibMaxPixels / 1'000'000), std::to_string(kImageLibMaxSide)), 2));
    else
      ErrorMsg(GTL_LngStr(kImageSection, "ErrorFileRead"));
    SetScalePanel();
    return;
  }
  // A background image gets no printed size of its own, and SetScalePanel disables its size
  // fields. Other images start at their size at 300 dpi, the same as a click on B300dpi.
  if (FBcgImage)
    SetSizes(0, 0);
  else
    SetSizes(ImageSideMillimetres(FNativeWidth, 300), ImageSideMillimetres(FNativeHeight, 300));
  SetScalePanel();
  CBPrint->setEnabled(true);
}

// Reads the file named in EFile, records its native size and paints the preview. It runs for a new
// path and again for each change of quality, and returns false when the file gives no image.
bool TImageParamsWnd::DrawImage() {
  // Cleared first, so that the early return leaves the window marked as having no image.
  FImageLoaded = false;
  const std::string path = EFile->text().trimmed().toStdString();
  const uint32_t image = ImageLib_CreateFromFile(path, kImageTypeAuto);
  if (image == kImageLibNoIndex) return false;
  // Taken before the resampling to preview size, because the millimetre sizes and the proportions
  // have to come from the file's own pixels.
  FNativeWidth = ImageLib_GetWidth(image);
  FNativeHeight = ImageLib_GetHeight(image);
  TRect rect{0, 0, static_cast<int32_t>(FNativeWidth), static_cast<int32_t>(FNativeHeight)};
  Geom_StretchRectangleIntoArea(kPreviewWidth, kPreviewHeight, rect, /*bCenter=*/true);
  const int width = Geom_RectWidth(rect);
  const int height = Geom_RectHeight(rect);
  QPixmap preview = WhitePreview();
  // A very long, thin image can shrink to a side of 0. Nothing is resampled or drawn then, the
  // preview stays white, and the image still counts as loaded.
  if (width > 0 && height > 0) {
    ImageLib_Resample(image, static_cast<uint32_t>(width), static_cast<uint32_t>(height),
                      TBQuality->value() == 0 ? 0 : 1);
    // The painter's block ends before the pixmap is given to the label, so painting is finished by
    // then.
    QPainter painter(&preview);
    ImageLib_Draw(image, &painter, rect.Left, rect.Top);
  }
  Img->setPixmap(preview);
  // The image is freed on this path and only the pixmap and native sizes remain, which is why a
  // change of quality reads the file again.
  ImageLib_Destroy(image);
  FImageLoaded = true;
  return true;
}

// Has to be called after each change of FImageLoaded in SetupImage, as nothing else refreshes the
// enabled states. The quality controls need only a loaded image; the size controls also need one
// that is not a background.
void TImageParamsWnd::SetScalePanel() {
  const bool sizes = FImageLoaded && !FBcgImage;
  for (QWidget* w : std::initializer_list<QWidget*>{B300dpi, B600dpi, LWidth, EWidth, UDWidth, LWidthUnit, LHeight,
                                                    EHeight, UDHeight, LHeightUnit, CBProportional})
    w->setEnabled(sizes);
  for (QWidget* w : std::initializer_list<QWidget*>{TBQuality, LQuality, LQualitySpeed, LQualityBest})
    w->setEnabled(FImageLoaded);
}

void TImageParamsWnd::DpiClick(int dpi) {
  // Both sides are computed from their own pixels, so KeepProportions is not involved. An image of
  // 1200 × 600 pixels gives 102 × 51 mm at 300 dpi and 51 × 25 mm at 600.
  SetSizes(ImageSideMillimetres(FNativeWidth, dpi), ImageSideMillimetres(FNativeHeight, dpi));
}

void TImageParamsWnd::SBFileClick() {
  const std::optional<std::string> chosen = KitServices().FileDialogs().OpenFileName(
      this, windowTitle().toStdString(), StartFolder(), GTL_LngStr(kImageSection, "ImageFilter"));
  // A cancelled dialog leaves the path, the preview and the sizes alone.
  if (!chosen) return;
  // Remembered before the file is read, so the next dialog starts in this folder even when the
  // file cannot be loaded.
  FDialogFolder = *chosen;
  SetupImage(*chosen);
}

bool TImageParamsWnd::CloseQuery() {
  // FImageLoaded is public, and after any close other than OK it reads false. The window itself is
  // always allowed to close.
  if (ModalResult() != mrOk) FImageLoaded = false;
  return true;
}

// ---- TAdFooterWnd ----

TAdFooterWnd::TAdFooterWnd(QWidget* owner) : TBaseForm(owner), FItem(std::make_unique<TDocumentTemplateItem>()) {
  SetFormDesign(this, "AdFooterWnd");
  SetBorderStyle(TBorderStyle::bsDialog);
  SetFormPosition(TPosition::poDesktopCenter);
  CBPrintFooter = MakeControl<QCheckBox>(this, "CBPrintFooter");
  CBPrintGraphics = MakeControl<QCheckBox>(this, "CBPrintGraphics");
  BGraphics = MakeButton(this, this, "BGraphics", mrNone);
  EFooter = MakeControl<QPlainTextEdit>(this, "EFooter");
  BDefault = MakeButton(this, this, "BDefault", mrNone);
  BOK = MakeButton(this, this, "BOK", mrOk);
  BCancel = MakeButton(this, this, "BCancel", mrCancel);
  auto* graphics = new QHBoxLayout;
  graphics->addWidget(CBPrintGraphics, 1);
  graphics->addWidget(BGraphics);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kDialogMargin, kDialogMargin, kDialogMargin, kDialogMargin);
  layout->addWidget(CBPrintFooter);
  layout->addLayout(graphics);
  layout->addWidget(EFooter, 1);
  layout->addLayout(ButtonRow({BDefault}, {BOK, BCancel}));
  SetClientSize(460, 260);
  SetDefaultButton(BOK);
  SetCancelButton(BCancel);
  OnClick(CBPrintFooter, [this] { UpdateControls(); });
  OnClick(CBPrintGraphics, [this] { UpdateControls(); });
  OnClick(BDefault, TCommandKind::Acts, [this] { BDefaultClick(); });
  OnClick(BGraphics, TCommandKind::Acts, [this] { BGraphicsClick(); });
  UpdateFormTexts(*this);
}

// Defined here because the header only declares TDocumentTemplateItem, and unique_ptr needs the
// complete type to delete it.
TAdFooterWnd::~TAdFooterWnd() = default;

void TAdFooterWnd::LoadData(const TDocumentTemplateItem& item) {
  CBPrintFooter->setChecked(item.Print);
  CBPrintGraphics->setChecked(item.PrintAsImage);
  EFooter->setPlainText(QString::fromStdString(item.Text));
  // A copy, so an image accepted in the inner window changes FItem alone until SaveData.
  FItem->Copy(item);
  UpdateControls();
}

// The switches and the text come from the controls and the image from FItem, whose own Print and
// Text may be out of date by now. Other fields of the item are not touched.
void TAdFooterWnd::SaveData(TDocumentTemplateItem& item) const {
  item.Print = CBPrintFooter->isChecked();
  item.PrintAsImage = CBPrintGraphics->isChecked();
  item.Text = Trimmed(EFooter);
  item.Image().Copy(FItem->Image());
}

// Only enables or disables: CBPrintGraphics keeps its check mark while the footer is off, and
// SaveData stores it. The text stays editable either way.
void TAdFooterWnd::UpdateControls() {
  const bool print = CBPrintFooter->isChecked();
  CBPrintGraphics->setEnabled(print);
  BGraphics->setEnabled(print);
}

// Resets the text and the switches in the controls only. The image in FItem stays, so ticking the
// graphics switch again brings it back.
void TAdFooterWnd::BDefaultClick() {
  EFooter->setPlainText(QString::fromStdString(DefaultAdFooter()));
  CBPrintFooter->setChecked(true);
  CBPrintGraphics->setChecked(false);
  UpdateControls();
}

// The result is not needed: on OK the image is already in FItem, and on cancel FItem is unchanged.
void TAdFooterWnd::BGraphicsClick() { EditItemImage(this, *FItem, "Footer"); }

// ---- TIssSignWnd ----

TIssSignWnd::TIssSignWnd(QWidget* owner) : TBaseForm(owner), FItem(std::make_unique<TDocumentTemplateItem>()) {
  SetFormDesign(this, "IssSignWnd");
  SetBorderStyle(TBorderStyle::bsDialog);
  SetFormPosition(TPosition::poDesktopCenter);
  CBPrintSignature = MakeControl<QCheckBox>(this, "CBPrintSignature");
  CBPrintFacsimile = MakeControl<QCheckBox>(this, "CBPrintFacsimile");
  BFacsimile = MakeButton(this, this, "BFacsimile", mrNone);
  LNote = MakeControl<QLabel>(this, "LNote");
  LNote->setWordWrap(true);
  BOK = MakeButton(this, this, "BOK", mrOk);
  BCancel = MakeButton(this, this, "BCancel", mrCancel);
  auto* facsimile = new QHBoxLayout;
  facsimile->addWidget(CBPrintFacsimile, 1);
  facsimile->addWidget(BFacsimile);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kDialogMargin, kDialogMargin, kDialogMargin, kDialogMargin);
  layout->addWidget(CBPrintSignature);
  layout->addLayout(facsimile);
  layout->addWidget(LNote);
  layout->addStretch(1);
  layout->addLayout(ButtonRow({}, {BOK, BCancel}));
  SetClientSize(400, 140);
  SetDefaultButton(BOK);
  SetCancelButton(BCancel);
  OnClick(CBPrintSignature, [this] { UpdateControls(); });
  OnClick(CBPrintFacsimile, [this] { UpdateControls(); });
  OnClick(BFacsimile, TCommandKind::Acts, [this] { BFacsimileClick(); });
  UpdateFormTexts(*this);
}

// Here for the same reason as the footer window's destructor: deleting FItem needs its complete
// type.
TIssSignWnd::~TIssSignWnd() = default;

// Does not set the enabled states; FormShow does that once the window is shown with these values.
void TIssSignWnd::LoadData(const TDocumentTemplateItem& item) {
  CBPrintSignature->setChecked(item.Print);
  CBPrintFacsimile->setChecked(item.PrintAsImage);
  FItem->Copy(item);
}

void TIssSignWnd::SaveData(TDocumentTemplateItem& item) const {
  item.Print = CBPrintSignature->isChecked();
  item.PrintAsImage = CBPrintFacsimile->isChecked();
  // The image comes from FItem, where BFacsimileClick left it, and is stored whether or not the
  // facsimile switch is on.
  item.Image().Copy(FItem->Image());
}

void TIssSignWnd::UpdateControls() {
  const bool print = CBPrintSignature->isChecked();
  CBPrintFacsimile->setEnabled(print);
  BFacsimile->setEnabled(print);
}

void TIssSignWnd::FormShow() { UpdateControls(); }

void TIssSignWnd::BFacsimileClick() { EditItemImage(this, *FItem, "Facsimile"); }

// ---- TRecSignWnd ----

TRecSignWnd::TRecSignWnd(QWidget* owner) : TBaseForm(owner) {
  SetFormDesign(this, "RecSignWnd");
  SetBorderStyle(TBorderStyle::bsDialog);
  SetFormPosition(TPosition::poDesktopCenter);
  CBPrintSignature = MakeControl<QCheckBox>(this, "CBPrintSignature");
  LNote = MakeControl<QLabel>(this, "LNote");
  LNote->setWordWrap(true);
  BOK = MakeButton(this, this, "BOK", mrOk);
  BCancel = MakeButton(this, this, "BCancel", mrCancel);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kDialogMargin, kDialogMargin, kDialogMargin, kDialogMargin);
  layout->addWidget(CBPrintSignature);
  layout->addWidget(LNote);
  layout->addStretch(1);
  layout->addLayout(ButtonRow({}, {BOK, BCancel}));
  SetClientSize(400, 110);
  SetDefaultButton(BOK);
  SetCancelButton(BCancel);
  UpdateFormTexts(*this);
}

void TRecSignWnd::LoadData(const TDocumentTemplateItem& item) { CBPrintSignature->setChecked(item.Print); }
// Writes one field and leaves the rest of the item as it is.
void TRecSignWnd::SaveData(TDocumentTemplateItem& item) const { item.Print = CBPrintSignature->isChecked(); }

// ---- TMarginsWnd ----

TMarginsWnd::TMarginsWnd(QWidget* owner) : TBaseForm(owner) {
  SetFormDesign(this, "MarginsWnd");
  SetBorderStyle(TBorderStyle::bsDialog);
  SetFormPosition(TPosition::poDesktopCenter);
  GBMargins = MakeControl<QGroupBox>(this, "GBMargins");
  GBSpacing = MakeControl<QGroupBox>(this, "GBSpacing");
  struct Row {
    QGroupBox* Group;
    // References to the window's own pointer members, so the loop below can fill them in through
    // the table. A const Row still allows this, since const does not reach what a reference refers
    // to.
    QLabel*& Label;
    QSpinBox*& UpDown;
    const char* LabelName;
    const char* Name;
    const char* EditName;
    int Maximum;
  };
  // The order counts: the four margins come first and the two spacings after them, as the loop
  // derives grid rows from the position. The spacing maximums are in hundredths, so 500 means 5.00
  // and 100 means 1.00.
  const Row rows[] = {
      {GBMargins, LTopMargin, UDTopMargin, "LTopMargin", "UDTopMargin", "ETopMargin", 50},
      {GBMargins, LBottomMargin, UDBottomMargin, "LBottomMargin", "UDBottomMargin", "EBottomMargin", 50},
      {GBMargins, LLeftMargin, UDLeftMargin, "LLeftMargin", "UDLeftMargin", "ELeftMargin", 50},
      {GBMargins, LRightMargin, UDRightMargin, "LRightMargin", "UDRightMargin", "ERightMargin", 50},
      {GBSpacing, LVerticalSpacing, UDVerticalSpacing, "LVerticalSpacing", "UDVerticalSpacing", "EVerticalSpacing",
       500},
      {GBSpacing, LInterline, UDInterline, "LInterline", "UDInterline", "EInterline", 100},
  };
  auto* margins = new QGridLayout(GBMargins);
  auto* spacing = new QGridLayout(GBSpacing);
  int row = 0;
  for (const Row& r : rows) {
    r.Label = MakeControl<QLabel>(r.Group, r.LabelName);
    r.UpDown = MakeUpDownWithEdit(r.Group, r.Name, r.EditName, r.Maximum);
    r.Label->setBuddy(r.UpDown);
    QGridLayout* grid = r.Group == GBMargins ? margins : spacing;
    // Subtracts the four margin rows, so entries 4 and 5 land in rows 0 and 1 of the spacing grid.
    // Another margin in the table changes this number too.
    const int at = r.Group == GBMargins ? row : row - 4;
    grid->addWidget(r.Label, at, 0);
    grid->addWidget(r.UpDown, at, 1);
    ++row;
  }
  BDefault = MakeButton(this, this, "BDefault", mrNone);
  BOK = MakeButton(this, this, "BOK", mrOk);
  BCancel = MakeButton(this, this, "BCancel", mrCancel);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kDialogMargin, kDialogMargin, kDialogMargin, kDialogMargin);
  layout->addWidget(GBMargins);
  layout->addWidget(GBSpacing);
  layout->addStretch(1);
  layout->addLayout(ButtonRow({BDefault}, {BOK, BCancel}));
  SetClientSize(330, 300);
  SetDefaultButton(BOK);
  SetCancelButton(BCancel);
  OnClick(BDefault, TCommandKind::Acts, [this] { BDefaultClick(); });
  UpdateFormTexts(*this);
}

// The up-downs keep to their ranges: a margin of 60 would show as 50, and SaveData would store 50.
void TMarginsWnd::LoadData(const TDocumentSpacing& spacing) {
  UDTopMargin->setValue(spacing.TopMargin);
  UDBottomMargin->setValue(spacing.BottomMargin);
  UDLeftMargin->setValue(spacing.LeftMargin);
  UDRightMargin->setValue(spacing.RightMargin);
  UDVerticalSpacing->setValue(HundredthsPosition(spacing.VertSpacing));
  UDInterline->setValue(HundredthsPosition(spacing.Interline));
}

void TMarginsWnd::SaveData(TDocumentSpacing& spacing) const {
  spacing.TopMargin = UDTopMargin->value();
  spacing.BottomMargin = UDBottomMargin->value();
  spacing.LeftMargin = UDLeftMargin->value();
  spacing.RightMargin = UDRightMargin->value();
  // Divides by a double, as whole-number division would turn 125 into 1 instead of 1.25. LoadData
  // turns the stored value back into the same position.
  spacing.VertSpacing = UDVerticalSpacing->value() / 100.0;
  spacing.Interline = UDInterline->value() / 100.0;
}

// A default-made TDocumentSpacing supplies the values. They go into the controls only, so
// cancelling still drops them.
void TMarginsWnd::BDefaultClick() { LoadData(TDocumentSpacing{}); }

// One window is shared by its callers, so its controls keep the values of the last use until
// LoadData is called again.
TMarginsWnd& MarginsWnd() { return SharedOutputWindow<TMarginsWnd>(); }
