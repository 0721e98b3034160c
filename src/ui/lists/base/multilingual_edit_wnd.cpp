// TMultiLingualDictionaryEditWnd and its frame: the rows of the default text and the registered
// print languages, loaded from and stored into the edited value.
#include "ui/lists/base/multilingual_edit_wnd.h"

#include "core/base/languages.h"
#include "core/base/text_lookup.h"
#include "core/objects/dictionary.h"
#include "core/objects/object_list.h"
#include "ui/kit/form_builder.h"
#include "ui/smartlist/smart_list_view.h"

#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace tvx::kit;

namespace {

constexpr const char* kSection = "MULTILINGUALDICTIONARYEDITWND";
// Both column numbers follow the order in which SetupColumns adds the columns; a change there has
// to be made here too.
constexpr int kLanguageColumn = 0;
constexpr int kValueColumn = 1;

// The cast is unchecked: Data must point at a TLanguageColumn or be null, and both callers test
// for null.
TLanguageColumn* RowOf(const TSmartListItem* item) { return static_cast<TLanguageColumn*>(item->Data); }

// The position in the value of a row's text; -1 for a language that is not registered.
int PositionOf(const TLanguageColumn& row) {
  if (row.LanguageIndex == TLanguageColumn::kDefaultText) return 0;
  const TPublicDictionary::TLanguage* language = PublicLanguageAt(static_cast<uint32_t>(row.LanguageIndex));
  // Columns count from 1 and positions from 0: Column 3 gives position 2. Column 0 gives -1, like
  // a language that is not found.
  return language && language->Column > 0 ? static_cast<int>(language->Column) - 1 : -1;
}

} // namespace

TMultiLingualDictionaryEditFrame::TMultiLingualDictionaryEditFrame(QWidget* parent) : TObjectsFrame(parent) {
  setObjectName(QStringLiteral("MultiLingualDictionaryEditFrame"));
  // Nothing is added or picked here: the list fills the frame.
  BAdd->hide();
  SBPick->hide();
}

void TMultiLingualDictionaryEditFrame::SetupColumns() {
  TSmartListView* list = ListView();
  TSmartListColumn* language = list->Columns().Add();
  language->SetCaption(GTL_LngStr(kSection, "ColumnLanguage"));
  // Only the text can be edited; ItemToObject never reads the language cell back.
  language->Editable = false;
  TSmartListColumn* value = list->Columns().Add();
  value->SetCaption(GTL_LngStr(kSection, "ColumnValue"));
  value->Editable = true;
  SetColumnWidths({0.3, 0.7});
}

// Fills both cells from the row behind the item. An index that no longer finds a language leaves
// the caption empty but still shows the text.
void TMultiLingualDictionaryEditFrame::ObjectToItem(TSmartListItem* item) {
  const TLanguageColumn* row = RowOf(item);
  if (!row) return;
  std::string caption;
  if (row->LanguageIndex == TLanguageColumn::kDefaultText) {
    caption = GTL_LngStr(kSection, "DefaultLanguage");
  } else if (const auto* language = PublicLanguageAt(static_cast<uint32_t>(row->LanguageIndex))) {
    caption = LanguageCodeToString(static_cast<int32_t>(language->Code));
  }
  item->SetValues(kLanguageColumn, caption);
  item->SetValues(kValueColumn, row->Text);
}

// Copies the edited cell into the row's Text, where StoreValue picks it up. It accepts every item,
// so it always returns true.
bool TMultiLingualDictionaryEditFrame::ItemToObject(TSmartListItem* item, bool) {
  TLanguageColumn* row = RowOf(item);
  if (!row) return true;
  // The cell is a variant; one that holds something other than a string is stored as an empty
  // text.
  const auto* text = std::get_if<std::string>(&item->Values(kValueColumn));
  row->Text = text ? *text : std::string();
  return true;
}

TMultiLingualDictionaryEditWnd::TMultiLingualDictionaryEditWnd(QWidget* owner) : TBaseForm(owner) {
  SetFormDesign(this, "MultiLingualDictionaryEditWnd");
  SetBorderStyle(TBorderStyle::bsSizeable);
  SetFormPosition(TPosition::poDesktopCenter);
  MultiLingualDictionaryEditFrame = new TMultiLingualDictionaryEditFrame(this);
  BOK = MakeButton(this, this, "BOK", mrOk);
  BCancel = MakeButton(this, this, "BCancel", mrCancel);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kDialogMargin, kDialogMargin, kDialogMargin, kDialogMargin);
  layout->addWidget(MultiLingualDictionaryEditFrame, 1);
  layout->addLayout(ButtonRow({}, {BOK, BCancel}));
  SetClientSize(430, 260);
  SetCancelButton(BCancel);
}

// FRows is destroyed right after this body, but the frame, a child widget, lives on until the base
// class destructor. Detaching the list and clearing the items here keeps the frame from holding
// pointers to freed rows.
TMultiLingualDictionaryEditWnd::~TMultiLingualDictionaryEditWnd() {
  // The frame's rows point at the rows of the list: they go first.
  MultiLingualDictionaryEditFrame->SetObjectList(nullptr);
  MultiLingualDictionaryEditFrame->ListView()->Items().Clear();
}

// May be called again for another value: the frame lets go of the old rows before FRows is
// replaced, since the assignment destroys them.
void TMultiLingualDictionaryEditWnd::LoadValue() {
  MultiLingualDictionaryEditFrame->SetObjectList(nullptr);
  MultiLingualDictionaryEditFrame->ListView()->Items().Clear();
  FRows = std::make_unique<TBasicObjectList>(TBasicObjectList::kMixedType, nullptr, 0);
  const std::vector<std::string> none;
  // A null Value reads as an empty one, so the rows still appear, with empty texts.
  const std::vector<std::string>& value = Value ? *Value : none;
  auto textAt = [&value](int position) {
    // With two texts in the value, position 1 gives the second one, while positions 2 and -1 both
    // give an empty text.
    return position >= 0 && static_cast<std::size_t>(position) < value.size()
               ? value[static_cast<std::size_t>(position)]
               : std::string();
  };
  auto add = [this, &textAt](int languageIndex) {
    auto* row = new TLanguageColumn(languageIndex, {});
    row->Text = textAt(PositionOf(*row));
    FRows->Add(row);
  };
  // The default text is the first row; the languages follow in the order of their registry index.
  add(TLanguageColumn::kDefaultText);
  for (uint32_t i = 0; i < PublicLanguageCount(); ++i) add(static_cast<int>(i));
  MultiLingualDictionaryEditFrame->SetObjectList(FRows.get());
  MultiLingualDictionaryEditFrame->Reload();
}

// Does nothing without a Value or before LoadValue has made the rows.
void TMultiLingualDictionaryEditWnd::StoreValue() {
  if (!Value || !FRows) return;
  // The cells go into the rows first, because the loop below reads only the Text of the rows.
  MultiLingualDictionaryEditFrame->StoreAllItems(false);
  for (uint32_t i = 0; i < FRows->Count(); ++i) {
    const auto& row = static_cast<const TLanguageColumn&>(*FRows->ItemAt(i));
    const int position = PositionOf(row);
    // A row without a position has nowhere to go and is skipped.
    if (position < 0) continue;
    // The value grows only as far as needed: with one text in it and position 3 to write, it
    // becomes four long, and the new places stay empty until their own rows are written. Entries
    // that no row stands for keep their texts.
    if (static_cast<std::size_t>(position) >= Value->size()) Value->resize(static_cast<std::size_t>(position) + 1);
    (*Value)[static_cast<std::size_t>(position)] = row.Text;
  }
}

void TMultiLingualDictionaryEditWnd::FormShow() { MultiLingualDictionaryEditFrame->ArrangeList(); }
