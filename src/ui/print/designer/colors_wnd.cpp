// The colours window of a layout template: font, text styles and colours shown on samples.
#include "ui/print/designer/colors_wnd.h"

#include "core/base/colors.h"
#include "core/base/text_lookup.h"
#include "ui/kit/control_events.h"
#include "ui/kit/font_families.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/number_field.h"
#include "ui/kit/qt_colors.h"
#include "ui/kit/services.h"
#include "ui/print/designer/item_window_rules.h"
#include "ui/print/windows/print_docs_dialogs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>
#include <utility>

using namespace tvx::kit;

namespace {

constexpr const char* kSampleColorProperty = "tvxSampleColor";
constexpr const char* kSampleBackgroundProperty = "tvxSampleBackground";
constexpr const char* kSampleSection = "ColorsWnd";

QString CssColor(TColor color) { return ToQColor(color).name(QColor::HexRgb); }

QToolButton* MakeStyleButton(QWidget* parent, const char* name, const QString& glyph) {
  auto* button = MakeControl<QToolButton>(parent, name);
  button->setText(glyph);
  button->setCheckable(true);
  QFont font = button->font();
  if (glyph == QLatin1String("B")) font.setBold(true);
  if (glyph == QLatin1String("I")) font.setItalic(true);
  if (glyph == QLatin1String("U")) font.setUnderline(true);
  button->setFont(font);
  return button;
}

TFontStyles StylesOf(const QToolButton* bold, const QToolButton* italic, const QToolButton* underline) {
  return static_cast<TFontStyles>((bold->isChecked() ? fsBold : 0) | (italic->isChecked() ? fsItalic : 0) |
                                  (underline->isChecked() ? fsUnderline : 0));
}

void SetStyles(TFontStyles styles, QToolButton* bold, QToolButton* italic, QToolButton* underline) {
  bold->setChecked((styles & fsBold) != 0);
  italic->setChecked((styles & fsItalic) != 0);
  underline->setChecked((styles & fsUnderline) != 0);
}

// The four text rows (sample, colour and style buttons), the two backgrounds and the lines' colour.
QGridLayout* MakeTextRows(TColorsWnd& w) {
  struct TextRow {
    QLabel*& Sample;
    QToolButton*& Color;
    QToolButton*& Bold;
    QToolButton*& Italic;
    QToolButton*& Underline;
    const char* SampleName;
    const char* ColorName;
    const char* BoldName;
    const char* ItalicName;
    const char* UnderlineName;
  };
  const TextRow rows[] = {
      {w.LOuterHeaderText, w.SBOuterHeaderText, w.SBOuterHeaderBold, w.SBOuterHeaderItalic, w.SBOuterHeaderUnderline,
       "LOuterHeaderText", "SBOuterHeaderText", "SBOuterHeaderBold", "SBOuterHeaderItalic", "SBOuterHeaderUnderline"},
      {w.LOuterText, w.SBOuterText, w.SBOuterBold, w.SBOuterItalic, w.SBOuterUnderline, "LOuterText", "SBOuterText",
       "SBOuterBold", "SBOuterItalic", "SBOuterUnderline"},
      {w.LHeaderText, w.SBHeaderText, w.SBHeaderBold, w.SBHeaderItalic, w.SBHeaderUnderline, "LHeaderText",
       "SBHeaderText", "SBHeaderBold", "SBHeaderItalic", "SBHeaderUnderline"},
      {w.LCellText, w.SBCellText, w.SBCellBold, w.SBCellItalic, w.SBCellUnderline, "LCellText", "SBCellText",
       "SBCellBold", "SBCellItalic", "SBCellUnderline"},
  };
  auto* grid = new QGridLayout;
  int row = 0;
  for (const TextRow& r : rows) {
    r.Sample = MakeControl<QLabel>(&w, r.SampleName);
    r.Sample->setFrameShape(QFrame::StyledPanel);
    r.Sample->setMinimumSize(220, 28);
    r.Color = MakeControl<QToolButton>(&w, r.ColorName);
    r.Bold = MakeStyleButton(&w, r.BoldName, QStringLiteral("B"));
    r.Italic = MakeStyleButton(&w, r.ItalicName, QStringLiteral("I"));
    r.Underline = MakeStyleButton(&w, r.UnderlineName, QStringLiteral("U"));
    grid->addWidget(r.Sample, row, 0);
    grid->addWidget(r.Color, row, 1);
    grid->addWidget(r.Bold, row, 2);
    grid->addWidget(r.Italic, row, 3);
    grid->addWidget(r.Underline, row, 4);
    ++row;
  }
  w.SBHeaderBcg = MakeControl<QToolButton>(&w, "SBHeaderBcg");
  w.SBCellBcg = MakeControl<QToolButton>(&w, "SBCellBcg");
  grid->addWidget(w.SBHeaderBcg, 2, 5);
  grid->addWidget(w.SBCellBcg, 3, 5);
  w.LLines = MakeControl<QLabel>(&w, "LLines");
  w.LLines->setText(QString::fromUtf8("———————————————"));
  w.LLines->setFrameShape(QFrame::StyledPanel);
  w.SBLines = MakeControl<QToolButton>(&w, "SBLines");
  grid->addWidget(w.LLines, row, 0);
  grid->addWidget(w.SBLines, row, 1);
  grid->setColumnStretch(0, 1);
  return grid;
}

// The font row above the text rows, the buttons below.
void LayOutColorsWindow(TColorsWnd& w, QGridLayout* grid) {
  w.BDefault = MakeButton(&w, &w, "BDefault", mrNone);
  w.BOK = MakeButton(&w, &w, "BOK", mrOk);
  w.BCancel = MakeButton(&w, &w, "BCancel", mrCancel);
  auto* font = new QHBoxLayout;
  font->addWidget(w.LFontName);
  font->addWidget(w.CBFontName, 1);
  font->addWidget(w.LFontSize);
  font->addWidget(w.CBFontSize);
  auto* layout = new QVBoxLayout(&w);
  layout->setContentsMargins(kDialogMargin, kDialogMargin, kDialogMargin, kDialogMargin);
  layout->addLayout(font);
  layout->addLayout(grid);
  layout->addStretch(1);
  layout->addLayout(ButtonRow({w.BDefault}, {w.BOK, w.BCancel}));
}

} // namespace

QStringList DocumentFontFamilies() { return tvx::kit::InstalledFontFamilies({"Arial"}); }

TColorsWnd::TColorsWnd(QWidget* owner) : TBaseForm(owner) {
  SetFormDesign(this, "ColorsWnd");
  SetBorderStyle(TBorderStyle::bsDialog);
  SetFormPosition(TPosition::poDesktopCenter);
  LFontName = MakeControl<QLabel>(this, "LFontName");
  CBFontName = MakeControl<QComboBox>(this, "CBFontName");
  CBFontName->addItems(DocumentFontFamilies());
  LFontSize = MakeControl<QLabel>(this, "LFontSize");
  CBFontSize = MakeEditableComboBox(this, "CBFontSize");
  for (int size : {7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 18, 20}) CBFontSize->addItem(QString::number(size));
  LFontName->setBuddy(CBFontName);
  LFontSize->setBuddy(CBFontSize);
  // The printouts' base size, in points: a size outside them is refused naming the field.
  MakeNumberField(CBFontSize, TNumberRange{kFontSizeMin, kFontSizeMax});

  QGridLayout* grid = MakeTextRows(*this);
  for (QToolButton* style :
       {SBOuterHeaderBold, SBOuterHeaderItalic, SBOuterHeaderUnderline, SBOuterBold, SBOuterItalic, SBOuterUnderline,
        SBHeaderBold, SBHeaderItalic, SBHeaderUnderline, SBCellBold, SBCellItalic, SBCellUnderline})
    OnClick(style, TCommandKind::Acts, [this] { UpdateSamples(); });
  LayOutColorsWindow(*this, grid);
  SetClientSize(470, 260);
  SetDefaultButton(BOK);
  SetCancelButton(BCancel);

  const std::pair<QToolButton*, QLabel*> colorButtons[] = {{SBOuterHeaderText, LOuterHeaderText},
                                                           {SBOuterText, LOuterText},
                                                           {SBHeaderText, LHeaderText},
                                                           {SBCellText, LCellText},
                                                           {SBLines, LLines}};
  for (const auto& [button, sample] : colorButtons)
    OnClick(button, TCommandKind::Acts, [this, sample = sample] { ChooseColor(sample, /*background=*/false); });
  OnClick(SBHeaderBcg, TCommandKind::Acts, [this] { ChooseColor(LHeaderText, /*background=*/true); });
  OnClick(SBCellBcg, TCommandKind::Acts, [this] { ChooseColor(LCellText, /*background=*/true); });
  OnChange(CBFontName, [this] { UpdateSamples(); });
  OnClick(BDefault, TCommandKind::Acts, [this] { BDefaultClick(); });
  LoadColors(TDocumentColors{});
  LoadFont(TDocumentFont{});
  UpdateFormTexts(*this);
}

void TColorsWnd::OnShellLoaded() {
  const std::pair<QLabel*, const char*> samples[] = {{LOuterHeaderText, "OuterHeaderText"},
                                                     {LOuterText, "OuterText"},
                                                     {LHeaderText, "HeaderText"},
                                                     {LCellText, "CellText"}};
  for (const auto& [sample, key] : samples) sample->setText(QString::fromStdString(GTL_LngStr(kSampleSection, key)));
}

TColor TColorsWnd::SampleColor(const QLabel* sample) { return sample->property(kSampleColorProperty).toInt(); }
TColor TColorsWnd::SampleBackground(const QLabel* sample) {
  return sample->property(kSampleBackgroundProperty).toInt();
}

static void ApplySampleStyle(QLabel* sample) {
  QString css = QStringLiteral("color: %1;").arg(CssColor(TColorsWnd::SampleColor(sample)));
  if (sample->property(kSampleBackgroundProperty).isValid())
    css += QStringLiteral(" background-color: %1;").arg(CssColor(TColorsWnd::SampleBackground(sample)));
  sample->setStyleSheet(css);
}

void TColorsWnd::SetSampleColor(QLabel* sample, TColor color) {
  sample->setProperty(kSampleColorProperty, static_cast<int>(color & 0xFFFFFF));
  ApplySampleStyle(sample);
}

void TColorsWnd::SetSampleBackground(QLabel* sample, TColor color) {
  sample->setProperty(kSampleBackgroundProperty, static_cast<int>(color & 0xFFFFFF));
  ApplySampleStyle(sample);
}

void TColorsWnd::LoadColors(const TDocumentColors& colors) {
  SetSampleColor(LOuterHeaderText, ResolveColor(colors.OuterHeaderText));
  SetSampleColor(LOuterText, ResolveColor(colors.OuterText));
  SetSampleColor(LCellText, ResolveColor(colors.CellText));
  SetSampleColor(LHeaderText, ResolveColor(colors.HeaderText));
  SetSampleColor(LLines, ResolveColor(colors.Lines));
  SetSampleBackground(LCellText, ResolveColor(colors.CellBackground));
  SetSampleBackground(LHeaderText, ResolveColor(colors.HeaderBackground));
}

void TColorsWnd::SaveColors(TDocumentColors& colors) const {
  colors.OuterHeaderText = SampleColor(LOuterHeaderText);
  colors.OuterText = SampleColor(LOuterText);
  colors.CellText = SampleColor(LCellText);
  colors.HeaderText = SampleColor(LHeaderText);
  colors.Lines = SampleColor(LLines);
  colors.CellBackground = SampleBackground(LCellText);
  colors.HeaderBackground = SampleBackground(LHeaderText);
}

void TColorsWnd::LoadFont(const TDocumentFont& font) {
  CBFontName->setCurrentIndex(CBFontName->findText(QString::fromStdString(font.Name)));
  FLoadedFontName = font.Name;
  CBFontSize->setCurrentText(QString::number(font.BaseSize));
  SetStyles(font.OuterHeaderTextStyle, SBOuterHeaderBold, SBOuterHeaderItalic, SBOuterHeaderUnderline);
  SetStyles(font.OuterTextStyle, SBOuterBold, SBOuterItalic, SBOuterUnderline);
  SetStyles(font.HeaderTextStyle, SBHeaderBold, SBHeaderItalic, SBHeaderUnderline);
  SetStyles(font.CellTextStyle, SBCellBold, SBCellItalic, SBCellUnderline);
  UpdateSamples();
}

void TColorsWnd::SaveFont(TDocumentFont& font) {
  // A face this computer lacks is shown unselected and kept as it was.
  font.Name = CBFontName->currentIndex() >= 0 ? CBFontName->currentText().toStdString() : FLoadedFontName;
  // OK waits for a size within the bounds; the size held before stays for any other text.
  if (const std::optional<int64_t> size = WholeNumberFieldValue(CBFontSize))
    font.BaseSize = static_cast<uint32_t>(*size);
  CBFontSize->setCurrentText(QString::number(font.BaseSize));
  font.OuterHeaderTextStyle = StylesOf(SBOuterHeaderBold, SBOuterHeaderItalic, SBOuterHeaderUnderline);
  font.OuterTextStyle = StylesOf(SBOuterBold, SBOuterItalic, SBOuterUnderline);
  font.HeaderTextStyle = StylesOf(SBHeaderBold, SBHeaderItalic, SBHeaderUnderline);
  font.CellTextStyle = StylesOf(SBCellBold, SBCellItalic, SBCellUnderline);
}

void TColorsWnd::UpdateSamples() {
  const struct {
    QLabel* Sample;
    TFontStyles Styles;
  } samples[] = {{LOuterHeaderText, StylesOf(SBOuterHeaderBold, SBOuterHeaderItalic, SBOuterHeaderUnderline)},
                 {LOuterText, StylesOf(SBOuterBold, SBOuterItalic, SBOuterUnderline)},
                 {LHeaderText, StylesOf(SBHeaderBold, SBHeaderItalic, SBHeaderUnderline)},
                 {LCellText, StylesOf(SBCellBold, SBCellItalic, SBCellUnderline)}};
  for (const auto& s : samples) {
    QFont font = s.Sample->font();
    if (CBFontName->currentIndex() >= 0) font.setFamily(CBFontName->currentText());
    font.setBold((s.Styles & fsBold) != 0);
    font.setItalic((s.Styles & fsItalic) != 0);
    font.setUnderline((s.Styles & fsUnderline) != 0);
    s.Sample->setFont(font);
  }
}

void TColorsWnd::ChooseColor(QLabel* sample, bool background) {
  const TColor start = background ? SampleBackground(sample) : SampleColor(sample);
  const std::optional<QColor> chosen = KitServices().ColorDialog().Choose(this, ToQColor(start));
  if (!chosen) return;
  if (background)
    SetSampleBackground(sample, FromQColor(*chosen));
  else
    SetSampleColor(sample, FromQColor(*chosen));
}

void TColorsWnd::BDefaultClick() {
  const int arial = CBFontName->findText(QStringLiteral("Arial"));
  if (arial >= 0) CBFontName->setCurrentIndex(arial);
  CBFontSize->setCurrentText(QStringLiteral("9"));
  SetStyles(fsBold, SBOuterHeaderBold, SBOuterHeaderItalic, SBOuterHeaderUnderline);
  SetStyles(0, SBOuterBold, SBOuterItalic, SBOuterUnderline);
  SetStyles(fsBold, SBHeaderBold, SBHeaderItalic, SBHeaderUnderline);
  SetStyles(0, SBCellBold, SBCellItalic, SBCellUnderline);
  UpdateSamples();
  LoadColors(TDocumentColors{});
}

void TColorsWnd::FormShow() {
  SaveColors(FColors);
  SaveFont(FFont);
  BOK->setFocus();
}

void TColorsWnd::FormClose(TCloseAction& /*action*/) {
  if (ModalResult() == mrOk) return;
  LoadColors(FColors);
  LoadFont(FFont);
}

TColorsWnd& ColorsWnd() { return SharedOutputWindow<TColorsWnd>(); }
