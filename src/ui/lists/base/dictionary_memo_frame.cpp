// TDictionaryMemoFrame: the memo, the phrase list and its buttons, loading, storing and the
// backup of the phrase dictionary.
#include "ui/lists/base/dictionary_memo_frame.h"

#include "core/objects/dictionary.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "core/objects/select_ids.h"
#include "core/objects/select_query.h"
#include "core/objects/select_result.h"
#include "ui/kit/control_events.h"
#include "ui/kit/form_builder.h"
#include "ui/smartlist/smart_list_view.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <vector>

namespace {

// Couples a text memo with a combo box of reusable phrases from the dictionary whose id is
// FDictionaryId. The entries live in FDictionary and the combo box rows carry raw pointers to
// them, so the list must be refilled whenever the dictionary is replaced. Saving or deleting a
// phrase changes the dictionary in memory, and SaveDictionary then passes the changes to the
// store. A caller can take a backup before editing and restore it to drop what was done since.
constexpr int kButtonSize = 28;

// A missing column reads as 0, which the caller cannot tell from a stored zero.
uint32_t FieldNumber(const TSelectRecord& record, uint32_t column) {
  const TSelectField* field = record.FieldBySymbol(column);
  return field ? field->AsUnsigned() : 0;
}

} // namespace

TDictionaryMemoFrame::TDictionaryMemoFrame(QWidget* parent) : QWidget(parent) {
  using tvx::kit::MakeControl;
  using tvx::kit::SetDesignHint;
  setObjectName(QStringLiteral("DictFrame"));
  resize(320, 154);
  // The frame must accept focus itself for focusInEvent to pass it on to the memo.
  setFocusPolicy(Qt::StrongFocus);

  MText = MakeControl<QPlainTextEdit>(this, "MText");
  MText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  CBDictionary = MakeControl<QComboBox>(this, "CBDictionary");
  CBDictionary->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  auto button = [this](const char* name, const QIcon& icon) {
    auto* b = MakeControl<QToolButton>(this, name);
    b->setFixedSize(kButtonSize, kButtonSize);
    b->setIcon(icon);
    tvx::kit::ApplyDesignHint(b);
    return b;
  };
  SBRevert = button("SBRevert", style()->standardIcon(QStyle::SP_BrowserReload));
  SBAppend = button("SBAppend", style()->standardIcon(QStyle::SP_ArrowDown));
  SBSave = button("SBSave", style()->standardIcon(QStyle::SP_DialogSaveButton));
  SBDelete = button("SBDelete", SmartListButtonImages()[2]);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(1);
  layout->addWidget(MText, 1);
  FPhraseRow = new QHBoxLayout;
  FPhraseRow->setSpacing(0);
  FPhraseRow->addWidget(CBDictionary, 1);
  for (QToolButton* b : {SBRevert, SBAppend, SBSave, SBDelete}) FPhraseRow->addWidget(b);
  layout->addLayout(FPhraseRow);

  tvx::kit::OnClick(SBRevert, tvx::kit::TCommandKind::Acts, [this] { SBRevertClick(); });
  tvx::kit::OnClick(SBAppend, tvx::kit::TCommandKind::Acts, [this] { SBAppendClick(); });
  tvx::kit::OnClick(SBSave, tvx::kit::TCommandKind::Stores, [this] { SBSaveClick(); });
  tvx::kit::OnClick(SBDelete, tvx::kit::TCommandKind::Stores, [this] { SBDeleteClick(); });
  // Covers changes of the selection that emit the signal; code that blocks the combo box's signals
  // has to have UpdateButtons called afterwards.
  connect(CBDictionary, &QComboBox::currentIndexChanged, this, [this] { UpdateButtons(); });
  UpdateButtons();
}

TDictionaryMemoFrame::~TDictionaryMemoFrame() = default;

void TDictionaryMemoFrame::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  // With the memo disabled or hidden, the focus stays on the frame.
  if (MText->isEnabled() && MText->isVisible()) MText->setFocus();
}

std::unique_ptr<TDictionary> TDictionaryMemoFrame::NewDictionary() {
  return std::make_unique<TDictionary>(otMemoDictItem);
}

// Creates the dictionary on demand, so a phrase can be added before any load. The two column ids
// name the fields that hold the text and the dictionary's id. An id of 0 is passed for a phrase
// not stored yet.
TDictionaryItem* TDictionaryMemoFrame::AddEntry(uint32_t id, const std::string& text) {
  if (!FDictionary) FDictionary = NewDictionary();
  auto* entry = static_cast<TDictionaryItem*>(FDictionary->AddNew());
  entry->SetId(id);
  entry->FText = text;
  entry->FTextColumn = MEMODICTITEM_VALUE;
  entry->FNumber = FDictionaryId;
  entry->FNumberColumn = MEMODICTITEM_DICTID;
  return entry;
}

// The pointer comes from the row's data and is good only while the entry remains in FDictionary.
TDictionaryItem* TDictionaryMemoFrame::SelectedEntry() const {
  if (CBDictionary->currentIndex() < 0) return nullptr;
  return static_cast<TDictionaryItem*>(CBDictionary->currentData().value<void*>());
}

void TDictionaryMemoFrame::UpdateButtons() {
  const bool selected = SelectedEntry() != nullptr;
  SBRevert->setEnabled(selected);
  SBAppend->setEnabled(selected);
  SBDelete->setEnabled(selected);
  // Saving takes its text from the memo, so it needs no selected phrase.
  SBSave->setEnabled(true);
}

// The comparison is exact, including case. Entries marked deleted do not count, so a phrase can be
// saved again while its deletion is still pending.
bool TDictionaryMemoFrame::ContainsPhrase(const std::string& text) const {
  if (!FDictionary) return false;
  for (uint32_t i = 0; i < FDictionary->Count(); ++i) {
    const TDictionaryItem* entry = FDictionary->DictItemAt(i);
    if (!entry->Deleted() && entry->FText == text) return true;
  }
  return false;
}

void TDictionaryMemoFrame::SetText(const std::string& text) { MText->setPlainText(QString::fromStdString(text)); }

// Surrounding white space is dropped: a memo holding " a " gives "a".
std::string TDictionaryMemoFrame::GetText() const { return MText->toPlainText().trimmed().toStdString(); }

void TDictionaryMemoFrame::FillPhraseList() {
  // Clearing and filling would otherwise run UpdateButtons on a half-built list; the callers run
  // it once when the list is complete.
  const QSignalBlocker blocker(CBDictionary);
  CBDictionary->clear();
  if (FDictionary)
    for (uint32_t i = 0; i < FDictionary->Count(); ++i) {
      TDictionaryItem* entry = FDictionary->DictItemAt(i);
      if (entry->Deleted()) continue;
      CBDictionary->addItem(QString::fromStdString(entry->FText), QVariant::fromValue(static_cast<void*>(entry)));
    }
  CBDictionary->setCurrentIndex(CBDictionary->count() > 0 ? 0 : -1);
}

void TDictionaryMemoFrame::LoadDictionary() {
  FDictionary = NewDictionary();
  TSelectQuery query;
  query.SetObjectType(ToNumber(siRemarksDictionary));
  query.Execute();
  for (uint32_t r = 0; r < query.FResult.RecordCount(); ++r) {
    const TSelectRecord& record = *query.FResult.RecordAt(r);
    // The query is limited by object type only, so phrases of other dictionaries are left out
    // here.
    if (FieldNumber(record, MEMODICTITEM_DICTID) != FDictionaryId) continue;
    const TSelectField* text = record.FieldBySymbol(MEMODICTITEM_VALUE);
    AddEntry(FieldNumber(record, MEMODICTITEM_ID), text ? text->AsUtf8() : std::string());
  }
  FillPhraseList();
  UpdateButtons();
}

void TDictionaryMemoFrame::LoadDictionaryFrom(const TDictionary& source) {
  // The old dictionary is destroyed before source is read, so source must not be this frame's own.
  FDictionary = NewDictionary();
  for (uint32_t i = 0; i < source.Count(); ++i) {
    const TDictionaryItem* entry = source.DictItemAt(i);
    if (entry->FNumber == FDictionaryId) AddEntry(entry->Id(), entry->FText);
  }
  FillPhraseList();
  UpdateButtons();
}

bool TDictionaryMemoFrame::IsModified() const {
  return FDictionary && (FDictionary->CountInserted() > 0 || FDictionary->CountDeleted() > 0);
}

void TDictionaryMemoFrame::SaveDictionary() {
  if (!IsModified()) return;
  FDictionary->UpdateItems(/*dismiss=*/false, nullptr);
  // Deleted entries are gone from the store now; keeping them would delete them a second time.
  std::vector<TBasicDataObject*> gone;
  // Collected first, since removing entries while counting through them by index could shift the
  // rest and skip some. No row points at these: SBDeleteClick removed theirs.
  for (uint32_t i = 0; i < FDictionary->Count(); ++i)
    if (FDictionary->ItemAt(i)->Deleted()) gone.push_back(FDictionary->ItemAt(i));
  for (TBasicDataObject* entry : gone) FDictionary->Remove(entry);
}

// Without a dictionary the backup is an empty one, so restoring it empties the phrase list.
void TDictionaryMemoFrame::BackupDictionary() {
  FBackup = NewDictionary();
  if (FDictionary) FBackup->Assign(*FDictionary, false);
}

void TDictionaryMemoFrame::RestoreDictionary() {
  if (!FBackup) return;
  FDictionary = NewDictionary();
  // The backup is copied and kept, so it can be restored more than once.
  FDictionary->Assign(*FBackup, false);
  FillPhraseList();
  UpdateButtons();
}

void TDictionaryMemoFrame::SBRevertClick() {
  // Replaces the whole memo text, unlike SBAppendClick, which keeps it.
  if (const TDictionaryItem* entry = SelectedEntry()) SetText(entry->FText);
}

void TDictionaryMemoFrame::SBAppendClick() {
  const TDictionaryItem* entry = SelectedEntry();
  if (!entry) return;
  const QString text = MText->toPlainText();
  const QString phrase = QString::fromStdString(entry->FText);
  // A memo with "a" and the phrase "b" gives "a", a line break and "b"; an empty memo gets the
  // phrase without a blank line before it.
  MText->setPlainText(text.isEmpty() ? phrase : text + QLatin1Char('\n') + phrase);
}

void TDictionaryMemoFrame::SBSaveClick() {
  const std::string text = GetText();
  if (ContainsPhrase(text)) return;
  TDictionaryItem* entry = AddEntry(0, text);
  // The mark makes IsModified true, without which SaveDictionary would return at once.
  entry->SetInserted(true);
  CBDictionary->addItem(QString::fromStdString(text), QVariant::fromValue(static_cast<void*>(entry)));
  CBDictionary->setCurrentIndex(CBDictionary->count() - 1);
  UpdateButtons();
}

void TDictionaryMemoFrame::SBDeleteClick() {
  TDictionaryItem* entry = SelectedEntry();
  if (!entry) return;
  const int index = CBDictionary->currentIndex();
  {
    // The row goes before the entry is marked, because marking may destroy the entry and leave the
    // row with a dangling pointer.
    const QSignalBlocker blocker(CBDictionary);
    CBDictionary->removeItem(index);
  }
  // An entry never stored goes at once; a stored one waits to be deleted with the next store.
  FDictionary->MarkDeleted(entry);
  CBDictionary->setCurrentIndex(CBDictionary->count() > 0 ? 0 : -1);
  // After the only phrase is deleted the index is already -1, so setting it emits no signal and
  // this call is what disables the buttons.
  UpdateButtons();
}
