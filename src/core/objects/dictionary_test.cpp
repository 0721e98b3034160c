// Tests of dictionaries, public dictionaries and undo groups.
#include "core/objects/dictionary.h"

#include "core/objects/object_exceptions.h"
#include "core/objects/testing/test_objects.h"
#include "core/objects/undo_group.h"

#include <gtest/gtest.h>

using namespace tvx::objects::testing;

namespace {

TDictionaryItem* AddItem(TDictionary& dictionary, uint32_t id, const std::string& text) {
  auto* item = static_cast<TDictionaryItem*>(dictionary.AddNew());
  item->SetId(id);
  item->FText = text;
  return item;
}

// Answers every select with the same two records and counts the runs, so a test can tell a cached
// dictionary from a reloaded one.
class TMemoServer : public TObjectServer {
public:
  uint32_t DirectInsert(TBasicDataObject&, const TDuplicatePolicy*, const void*) override { return 0; }
  void DirectUpdate(TBasicDataObject&, const TDuplicatePolicy*) override {}
  void DirectRetrieve(TBasicDataObject&) override {}
  void DirectSelect(TSelectRequest& request) override {
    ++Runs;
    request.ColumnIds = {"171", "172", "173"};
    request.ColumnTypes = {"3", "3", "10"};
    request.Captions = {"", "", ""};
    // Values run record by record, three to a record: id 4 with number 1 and its text, then id 9
    // with number 1.
    request.Values = {"4", "1", "Dziękujemy", "9", "1", "Zapłacono"};
  }
  std::vector<std::string> SendForLines(const TRequestItems&) override { return {}; }
  int32_t LastError() const override { return 0; }
  int Runs = 0;
};

} // namespace

TEST(Dictionary, TextsByIdAndFlags) {
  TDictionary dictionary(otMemoDictItem);
  AddItem(dictionary, 1, "A");
  AddItem(dictionary, 2, "B");
  TDictionaryItem* c = AddItem(dictionary, 4, "C");
  EXPECT_EQ(dictionary.TextOfFlags(5), "A;C");
  // An emptied text drops out together with its separator, leaving "A" and not "A;".
  c->FText.clear();
  EXPECT_EQ(dictionary.TextOfFlags(5), "A");
  EXPECT_EQ(dictionary.TextById(8), "");
  EXPECT_FALSE(dictionary.Contains(8));

  dictionary.ItemAt(1)->SetDeleted(true);
  TDictionary copy(otMemoDictItem);
  EXPECT_TRUE(copy.Assign(dictionary, false));
  EXPECT_EQ(copy.Count(), 3u) << "deleted items are copied too";
  EXPECT_TRUE(copy.ItemAt(1)->Deleted());
  TDictionary fresh(otMemoDictItem);
  EXPECT_TRUE(fresh.AssignAsNew(dictionary, false));
  // The copy as new loses the id 1 that the plain copy keeps.
  EXPECT_EQ(fresh.ItemAt(0)->Id(), 0u);
}

TEST(Dictionary, ItemFieldsAndXml) {
  TDictionaryItem item(otMemoDictItem);
  item.FTextColumn = MEMODICTITEM_VALUE;
  item.FText = "a<b";
  TBasicDataObject::TDBFields fields;
  // No number column is set yet, so the text is the single field.
  item.GetDBFields(fields);
  EXPECT_EQ(fields.size(), 1u);
  item.FNumberColumn = MEMODICTITEM_DICTID;
  // Column 999 matches neither configured id and is passed over.
  item.SetDBFields({{MEMODICTITEM_DICTID, "7"}, {MEMODICTITEM_VALUE, "x"}, {999, "y"}});
  EXPECT_EQ(item.FNumber, 7u);
  EXPECT_EQ(item.FText, "x");
  item.FText = "a<b";
  item.SetId(3);
  std::vector<std::string> lines;
  item.WriteXML(lines, true, true);
  // The number appears under 172 and the text under 173, with its less-than sign escaped.
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "<record accessmode=\"1\" type=\"11\" id=\"3\" inserted=\"0\" deleted=\"0\" >",
                       "<fld column=\"172\" value=\"7\" />", "<fld column=\"173\" value=\"a&lt;b\" />", "</record>"}));
}

TEST(Dictionary, PublicDictionaryLoadsOnceUntilInvalidated) {
  TMemoServer server;
  const tvx::TScopedPort<TObjectServer*> serverPort(kObjectServerPort, &server);
  InvalidatePublicDictionaries();
  {
    // The inner block ends the dictionary's life before the last invalidation, so its destructor
    // has removed it from the registry by then.
    TPublicDictionary memo(1, MEMODICTITEM_ID, MEMODICTITEM_VALUE, MEMODICTITEM_DICTID, otMemoDictItem);
    ASSERT_EQ(memo.Items()->Count(), 2u);
    EXPECT_EQ(memo.Items()->TextById(9), "Zapłacono");
    EXPECT_EQ(memo.Items()->DictItemAt(0)->FNumber, 1u);
    // Three calls of Items have cost a single select; after the invalidation the next call runs
    // the second.
    EXPECT_EQ(server.Runs, 1);
    InvalidatePublicDictionaries();
    memo.Items();
    EXPECT_EQ(server.Runs, 2);
  }
  EXPECT_FALSE(UnregisterPublicDictionary(nullptr));
  InvalidatePublicDictionaries();
}

TEST(UndoGroup, UndoesLastFirstAndMakesTheRedo) {
  // Clone makes its object through the registered factory, so this has to come first.
  RegisterTestFactory();
  TTestLine a;
  a.Name.SetAsText("before");
  TBasicObjectList list(kLineType, nullptr, 0);
  TBasicDataObject* x = list.AddNew();

  TUndoGroup group(7);
  TUndoAction* values = group.AddAction();
  values->Kind = TUndoAction::kValuesChanged;
  values->Owner = &a;
  auto backup = a.Clone();
  // The action gets a bare pointer while backup keeps the ownership, so backup must live until the
  // undo has used it.
  values->Object = backup.get();
  a.Name.SetAsText("after");
  TUndoAction* added = group.AddAction();
  added->Kind = TUndoAction::kItemAdded;
  added->Owner = &list;
  added->Object = x;

  // The added item is taken out first, then the old name is put back.
  group.Undo();
  EXPECT_EQ(a.Name.AsText(), "before");
  EXPECT_EQ(list.Count(), 0u);

  std::unique_ptr<TUndoGroup> redo = group.CreateRedo();
  EXPECT_EQ(redo->Tag(), 7);
  ASSERT_EQ(redo->Count(), 2u);
  // The redo holds the opposite actions in the order the undo ran them: the item added last is now
  // the first entry, as a removal.
  EXPECT_EQ(redo->ActionAt(0)->Kind, TUndoAction::kItemRemoved);
  EXPECT_EQ(redo->ActionAt(1)->Kind, TUndoAction::kValuesChanged);
  // The test takes over the object held by this action, so it is freed at the end of the test,
  // after the redo has run.
  std::unique_ptr<TBasicDataObject> current(redo->ActionAt(1)->Object);
  EXPECT_EQ(static_cast<TTestLine*>(current.get())->Name.AsText(), "before");
  redo->Undo();
  EXPECT_EQ(list.Count(), 1u) << "the removed item is put back";

  // Taking x out leaves it in no list, the condition under which Discard frees it; x must not be
  // used after that.
  list.ExtractItem(x);
  TUndoGroup removed;
  TUndoAction* kept = removed.AddAction();
  kept->Kind = TUndoAction::kItemRemoved;
  kept->Object = x;
  removed.Discard();
  EXPECT_EQ(kept->Object, nullptr) << "the item no list holds is freed";
  EXPECT_EQ(list.ChildCount(), 0u);
}
