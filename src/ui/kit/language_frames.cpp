// The language pickers that windows embed: one for the GUI languages, one for the document languages.
#include "ui/kit/language_frames.h"

#include "core/base/languages.h"
#include "core/base/text_lookup.h"
#include "ui/kit/control_texts.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QVBoxLayout>

// Keeps each language's code as the data of its combo item, so selecting, reading back and
// captioning go by code and never by row number. The derived frames' Load chooses the registry:
// GUI languages are listed as they stand, while document languages get a second pass that
// recaptions the unnamed user ones. Load has to run before SetSelection, since the combo starts
// empty, and every Load drops the former selection.
TLanguageFrameBase::TLanguageFrameBase(QWidget* parent) : QWidget(parent) {
  CBLanguage = new QComboBox(this);
  CBLanguage->setObjectName(QStringLiteral("CBLanguage"));
  CBLanguage->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(CBLanguage);
  setFocusPolicy(Qt::StrongFocus);
}

void TLanguageFrameBase::Fill(const TLanguageContainer& languages, bool codeAlways) {
  CBLanguage->clear();
  for (int i = 0; i < languages.getCount(); ++i) {
    const TLanguageRecord* record = languages.getPointer(i);
    QString text = QString::fromStdString(record->Name());
    if (codeAlways || !record->ISOCode().empty()) text += " (" + QString::fromStdString(record->ISOCode()) + ")";
    CBLanguage->addItem(text, record->Code());
  }
  // Qt makes the first item added to an empty combo current, so the selection is taken off again
  // and GetSelection gives -1 until something is chosen.
  CBLanguage->setCurrentIndex(-1);
}

void TLanguageFrameBase::SetSelection(std::int32_t code) { CBLanguage->setCurrentIndex(CBLanguage->findData(code)); }

std::int32_t TLanguageFrameBase::GetSelection() const {
  const int index = CBLanguage->currentIndex();
  return index < 0 ? -1 : CBLanguage->itemData(index).toInt();
}

QString TLanguageFrameBase::ItemText(std::int32_t code) const {
  const int index = CBLanguage->findData(code);
  return index < 0 ? QString() : CBLanguage->itemText(index);
}

bool TLanguageFrameBase::GetEnabled() const { return CBLanguage->isEnabled(); }

void TLanguageFrameBase::SetEnabled(bool value) { CBLanguage->setEnabled(value); }

void TLanguageFrameBase::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  // A disabled combo cannot take the focus, so the frame then keeps it.
  if (CBLanguage->isEnabled()) CBLanguage->setFocus(event->reason());
}

TDocLanguageFrame::TDocLanguageFrame(QWidget* parent) : TLanguageFrameBase(parent) {
  setObjectName(QStringLiteral("DocLanguageFrame"));
}

namespace {

constexpr std::int32_t kFirstUserDocLanguage = 31;
constexpr std::int32_t kUserDocLanguages = 3;

// A user language made as a copy of the reference keeps the reference's header until the user
// names it: such a language, and one without a name, is shown by its place ("użytkownika 1").
bool IsUnnamedUserLanguage(const TLanguageRecord& record, const TLanguageRecord* reference) {
  // Only a record with ResID 0 and a code from 31 to 33 can count as unnamed.
  if (record.ResID() != 0 || record.Code() < kFirstUserDocLanguage ||
      record.Code() >= kFirstUserDocLanguage + kUserDocLanguages)
    return false;
  if (record.Name().empty()) return true;
  // Name and symbol must both match, so changing either one is enough for the language to show its
  // own caption.
  return reference && record.Name() == reference->Name() && record.ISOCode() == reference->ISOCode();
}

QString UserLanguageCaption(std::int32_t code) {
  // The place counts from zero: code 32 gives index 1, the second caption of the list.
  const auto index = static_cast<std::uint32_t>(code - kFirstUserDocLanguage);
  const std::string caption = GTL_GetListItem2("DocLanguageFrame", "UserLanguages", index);
  if (!caption.empty()) return QString::fromStdString(caption);
  // With no caption found, the design texts serve, and value() gives an empty string for an index
  // past their end.
  return tvx::kit::SplitTextList(QString::fromStdString(tvx::DesignText("DocLanguageFrame", "UserLanguages")))
      .value(static_cast<qsizetype>(index));
}

} // namespace

void TDocLanguageFrame::Load() {
  Fill(DocLanguages(), /*codeAlways=*/false);
  const TLanguageRecord* reference = DocLanguages().FindByCode(0);
  for (int i = 0; i < DocLanguages().getCount(); ++i) {
    const TLanguageRecord* record = DocLanguages().getPointer(i);
    if (!IsUnnamedUserLanguage(*record, reference)) continue;
    const int item = CBLanguage->findData(record->Code());
    // Only the text is replaced; the item's data keeps the code, so selection by code still works.
    if (item >= 0) CBLanguage->setItemText(item, UserLanguageCaption(record->Code()));
  }
}

TGUILanguageFrame::TGUILanguageFrame(QWidget* parent) : TLanguageFrameBase(parent) {
  setObjectName(QStringLiteral("GUILanguageFrame"));
}

void TGUILanguageFrame::Load() { Fill(GUILanguages(), /*codeAlways=*/true); }
