/*
 * Exercises TBasicDataObject on small local trees and on the shared test objects: parent links,
 * property registration, the several ways of copying, link columns, child search, and column sets
 * that spread over a tree. Roots live on the stack, while children are made with new and handed to
 * a parent through a nonzero link id. The last tests go through CreateDataObject, which reads a
 * registry shared by the whole process, so the test that needs it empty resets it before doing
 * anything else.
 */
#include "core/objects/data_object.h"

#include "core/objects/data_object_factory.h"
#include "core/objects/object_types.h"
#include "core/objects/testing/test_objects.h"

#include <gtest/gtest.h>

using namespace tvx::objects::testing;

namespace {

// The test classes' object types and property ids (no business class has them).
constexpr TObjectType kLinkedType = ObjectTypeOf(301), kPartType = ObjectTypeOf(302), kCustomerType = ObjectTypeOf(303);
// Only the first id is given; the others count on from it, so kPartLinkId is 4032, kCustomerLinkId
// 4033 and kNameId 4034.
enum : uint16_t { kValueId = 4031, kPartLinkId, kCustomerLinkId, kNameId };

// A plain object of a given type with one property, for tree shapes.
class TNode : public TBasicDataObject {
public:
  // The link decides whether the parent lists the node. With the default 0 the parent is merely
  // recorded and the node may live on the stack; with a nonzero link it becomes a child, so the
  // tests create it with new.
  explicit TNode(TObjectType type, TBasicDataObject* parent = nullptr, uint16_t link = 0, bool referential = false)
      : TBasicDataObject(type, parent, link, referential) {}
  TUnsignedIntegerProperty Value{this, 0, kValueId};
};

// An invoice-like object whose data part is a child and whose customer is referential.
class TLinked : public TBasicDataObject {
public:
  // The properties are initialised before this body runs, so they are registered by the time the
  // children attach. Each child's link id equals the id of one of the properties, and that match
  // is what makes PartLink and CustomerLink link columns. The pointers are not kept because the
  // parent holds the nodes.
  TLinked() : TBasicDataObject(kLinkedType) {
    new TNode(kPartType, this, kPartLinkId);
    new TNode(kCustomerType, this, kCustomerLinkId, /*referential=*/true);
  }
  TUnsignedIntegerProperty PartLink{this, 0, kPartLinkId};
  TUnsignedIntegerProperty CustomerLink{this, 0, kCustomerLinkId};
  TVarcharProperty Name{this, "", kNameId};
};

} // namespace

TEST(DataObject, ConstructionAndParentLinks) {
  TNode parent(ObjectTypeOf(1));
  // Link 0 records the parent without joining its child list, so the count stays 0.
  TNode onlyRecorded(ObjectTypeOf(2), &parent, 0);
  EXPECT_EQ(onlyRecorded.Parent(), &parent);
  EXPECT_EQ(parent.ChildCount(), 0u);
  EXPECT_TRUE(onlyRecorded.Modified());

  auto* child = new TNode(ObjectTypeOf(3), &parent, kValueId);
  EXPECT_EQ(parent.ChildCount(), 1u);
  EXPECT_EQ(child->LinkId(), kValueId);

  // Setting the parent the node already has must not list it twice.
  child->SetParent(&parent);
  EXPECT_EQ(parent.ChildCount(), 1u);
  // Detaching removes the node from the parent's list, and from here on the test has to delete it.
  child->SetParent(nullptr);
  EXPECT_EQ(parent.ChildCount(), 0u);
  EXPECT_EQ(child->Parent(), nullptr);
  delete child; // unowned now
}

TEST(DataObject, PropertiesRegisterInConstructionOrderOnce) {
  TTestInvoice invoice;
  ASSERT_EQ(invoice.PropertyCount(), 4u);
  EXPECT_EQ(invoice.PropertyAt(0), &invoice.Number);
  // Adding a property that is registered already answers its existing index, 2 for the third one,
  // and leaves the count at 4.
  EXPECT_EQ(invoice.AddProperty(&invoice.Total), 2);
  EXPECT_EQ(invoice.PropertyCount(), 4u);
  EXPECT_EQ(invoice.PropertyById(kRemarksId), &invoice.Remarks);
  // An unknown id gives null from the lookup and -1 from the index search.
  EXPECT_EQ(invoice.PropertyById(1), nullptr);
  EXPECT_EQ(invoice.IndexOfProperty(1), -1);

  TBasicDataObject::TDBFields fields;
  invoice.Number.SetAsText("FV/1");
  // Fields come out in registration order with their values as text, so Number is first.
  invoice.GetDBFields(fields);
  ASSERT_EQ(fields.size(), 4u);
  EXPECT_EQ(fields[0].Column, kNumberId);
  EXPECT_EQ(fields[0].Value, "FV/1");

  TTestInvoice other;
  // The first field of a repeated column wins, so "A" stays and "B" is dropped; column 999 belongs
  // to no property and is passed over. The text "2.5" is held with four decimal places, hence the
  // raw 25000.
  other.SetDBFields({{kNumberId, "A"}, {kNumberId, "B"}, {999, "x"}, {kTotalId, "2.5"}});
  EXPECT_EQ(other.Number.Value(), "A");
  EXPECT_EQ(other.Total.Value().Raw(), 25000);
}

TEST(DataObject, AssignCopiesValuesFlagsAndSetsButNotSelectionModifiedOrLink) {
  TTestInvoice source;
  source.SetId(12);
  source.SetInserted(true);
  source.SetReadOnly(true);
  source.SetSelected(true);
  source.Number.SetAsText("FV/7");
  source.Data->Rate.SetValue(0.08);
  // Only the source gets a line, which makes the two line lists differ in count, 1 against 0.
  source.Lines->AddLine()->Name.SetAsText("line");
  TSmartColsRange changed;
  changed.Include(kNumberId);
  source.SetChangedColumns(changed);

  TTestInvoice target;
  // A new object starts out modified, so the flag is cleared first; otherwise the later check
  // could not tell whether Assign had touched it.
  target.SetModified(false);
  target.SetLinkId(77);
  EXPECT_TRUE(target.Assign(source, false));
  EXPECT_EQ(target.Id(), 12u);
  EXPECT_TRUE(target.Inserted());
  EXPECT_TRUE(target.ReadOnly());
  EXPECT_FALSE(target.Selected());
  EXPECT_FALSE(target.Modified());
  EXPECT_EQ(target.LinkId(), 77);
  EXPECT_TRUE(target.ChangedColumns().Contains(kNumberId));
  EXPECT_EQ(target.Number.Value(), "FV/7");
  EXPECT_EQ(target.Data->Rate.Value(), 0.08); // same child counts: the data part is copied
  EXPECT_EQ(target.Lines->ChildCount(), 0u);  // the line lists differ in count: no line copied

  // A source of another class is refused with false.
  TTestLine line;
  EXPECT_FALSE(target.Assign(line, false));
}

TEST(DataObject, CopyOnlyChangedHonoursAllColumnsAndStoreSkip) {
  TTestInvoice source;
  source.Number.SetAsText("N");
  source.Total.SetAsText("3");
  source.Remarks.SetAsText("R");
  TSmartColsRange all;
  // Id 0 in the changed set stands for all columns, so Number and Remarks are copied although the
  // set names neither.
  all.Include(0);
  source.SetChangedColumns(all);
  TSmartColsRange skip;
  // The skip set outranks the changed set: Total is left out and the target keeps zero instead of
  // 3.
  skip.Include(kTotalId);
  source.SetStoreSkipColumns(skip);

  TTestInvoice target;
  EXPECT_TRUE(target.CopyProperties(source, /*onlyChanged=*/true, /*withLinks=*/true));
  EXPECT_EQ(target.Number.Value(), "N");
  EXPECT_EQ(target.Remarks.Value(), "R");
  EXPECT_TRUE(target.Total.Value().IsZero());
}

TEST(DataObject, AssignAsNewMakesAnUnstoredCopy) {
  TTestInvoice source;
  source.SetId(5);
  source.SetDeleted(true);
  source.Number.SetAsText("X");
  TRetrieveColsRange retrieve;
  retrieve.Include(kNumberId);
  source.SetRetrieveColumns(retrieve);
  TTestInvoice target;
  target.SetRetrieveColumns(retrieve);
  // The values are taken over but the identity is not: id 5 becomes 0 and the deleted flag is
  // cleared. The retrieve set is also reset, from kNumberId alone to id 0, even though source and
  // target both held the narrower set.
  EXPECT_TRUE(target.AssignAsNew(source, false));
  EXPECT_EQ(target.Id(), 0u);
  EXPECT_FALSE(target.Deleted());
  EXPECT_EQ(target.Number.Value(), "X");
  EXPECT_TRUE(target.RetrieveColumns().Contains(0));
  EXPECT_FALSE(target.RetrieveColumns().Contains(kNumberId));
}

TEST(DataObject, LinksSurviveClearingAndCopyingValuesOnlyForNonReferentialChildren) {
  TLinked object;
  object.PartLink.SetValue(10);
  object.CustomerLink.SetValue(20);
  object.Name.SetAsText("n");
  EXPECT_TRUE(object.IsLinkColumn(kPartLinkId));
  EXPECT_TRUE(object.IsReferentialLinkColumn(kCustomerLinkId));
  EXPECT_FALSE(object.IsLinkColumn(kNameId));

  TLinked copy;
  EXPECT_TRUE(copy.AssignValues(object, false));
  EXPECT_EQ(copy.PartLink.Value(), 0u);      // a link to an own part is not copied
  EXPECT_EQ(copy.CustomerLink.Value(), 20u); // a referential link is a value
  EXPECT_EQ(copy.Name.Value(), "n");

  object.ClearValues();
  // The link to the own part outlives ClearValues because that child stays attached, while the
  // referential link is emptied like an ordinary value.
  EXPECT_EQ(object.PartLink.Value(), 10u);
  EXPECT_EQ(object.CustomerLink.Value(), 0u);
  EXPECT_EQ(object.Name.Value(), "");
}

TEST(DataObject, FindChildSearchesInsideEachChildBeforeItsNextSibling) {
  TNode root(ObjectTypeOf(1));
  auto* first = new TNode(ObjectTypeOf(2), &root, 1);
  auto* inner0 = new TNode(ObjectTypeOf(7), first, 1);
  auto* inner1 = new TNode(ObjectTypeOf(7), first, 1);
  auto* second = new TNode(ObjectTypeOf(7), &root, 1);
  // The deep search meets inner0, inner1 and then second, so index 1 is inner1 and not the root's
  // own child. Without the deep search only direct children count, which makes second the match at
  // index 0 and leaves none at index 1.
  EXPECT_EQ(root.FindChild(ObjectTypeOf(7), 1, true), inner1);
  EXPECT_EQ(root.FindChild(ObjectTypeOf(7), 0, true), inner0);
  EXPECT_EQ(root.FindChild(ObjectTypeOf(7), 0, false), second);
  EXPECT_EQ(root.FindChild(ObjectTypeOf(7), 1, false), nullptr);
}

TEST(DataObject, ColumnSetsReachTheWholeTree) {
  TTestInvoice invoice;
  invoice.Lines->AddLine();
  TSmartColsRange changed;
  changed.Include(kNumberId);
  // Setting the columns on the root hands them down through the line list to the line inside it.
  invoice.SetChangedColumns(changed);
  EXPECT_TRUE(invoice.Lines->ChildAt(0)->ChangedColumns().Contains(kNumberId));

  TSmartColsRange own;
  own.Include(kPaidId);
  invoice.Data->SetChangedColumns(own);
  // Reading goes the other way: the root's set is joined with those below it, so a column set on
  // the data part alone shows up here too.
  TSmartColsRange gathered = invoice.GetChangedColumns();
  EXPECT_TRUE(gathered.Contains(kNumberId));
  EXPECT_TRUE(gathered.Contains(kPaidId));
}

TEST(DataObject, CollectStoreColumnsListsEachTypeOnce) {
  TTestInvoice invoice;
  invoice.Lines->AddLine();
  invoice.Lines->AddLine();
  TSmartColsRange skip;
  skip.Include(kLinePriceId);
  invoice.SetStoreSkipColumns(skip);
  std::vector<uint32_t> columns;
  std::vector<TObjectType> types;
  invoice.CollectStoreColumns(columns, types);
  // An object's type comes before those of its children, and the second line adds neither its type
  // nor its columns again. The skipped price column was passed down from the invoice, so it is
  // missing from the total of 15.
  EXPECT_EQ(types, (std::vector<TObjectType>{kInvoiceType, kInvoiceDataType, kLineListType, kLineType}));
  EXPECT_EQ(std::count(columns.begin(), columns.end(), kLineNameId), 1);
  EXPECT_EQ(std::count(columns.begin(), columns.end(), kLinePriceId), 0);
  EXPECT_EQ(columns.size(), 4u + 9u + 2u);
}

TEST(DataObjectFactory, RegistryUsesOnlyTheFirstFactoryAndCloneGoesThroughIt) {
  ResetDataObjectFactories();
  EXPECT_EQ(CreateDataObject(kInvoiceType, false), nullptr); // nothing registered
  TTestFactory& first = RegisterTestFactory();
  EXPECT_FALSE(RegisterDataObjectFactory(&first));
  TTestFactory second;
  EXPECT_TRUE(RegisterDataObjectFactory(&second));
  // A type the default factory does not know gives null; the second factory is not tried, which
  // its call count of 0 confirms below.
  EXPECT_EQ(CreateDataObject(ObjectTypeOf(999), false), nullptr);
  auto flat = CreateDataObject(kInvoiceType, /*withoutParts=*/true);
  ASSERT_NE(flat, nullptr);
  EXPECT_EQ(flat->ChildCount(), 0u);
  EXPECT_EQ(second.Calls, 0);

  TTestInvoice invoice;
  invoice.SetId(3);
  invoice.Number.SetAsText("C");
  invoice.Data->Count.SetValue(9);
  auto clone = invoice.Clone();
  ASSERT_NE(clone, nullptr);
  // The reference cast throws if the factory made another class, so the test fails here rather
  // than on a later value. Unlike AssignAsNew, a clone keeps the id, and its child parts are
  // filled as well.
  auto& copy = dynamic_cast<TTestInvoice&>(*clone);
  EXPECT_EQ(copy.Parent(), nullptr);
  EXPECT_EQ(copy.Id(), 3u);
  EXPECT_EQ(copy.Number.Value(), "C");
  EXPECT_EQ(copy.Data->Count.Value(), 9);
}

TEST(DataObjectFactory, DictionaryMakerIsAskedFirst) {
  TTestFactory& factory = RegisterTestFactory();
  const tvx::TScopedPort<TDictionaryObjectMaker> maker(
      kDictionaryObjectMakerPort, [](TObjectType type) -> std::unique_ptr<TBasicDataObject> {
        // The spelled-out return type lets the derived pointer convert to the base one. The lambda
        // captures nothing, so it can serve as the plain function pointer the port expects.
        return type == otMemoDictItem ? std::make_unique<TTestLine>() : nullptr;
      });
  // The count is compared with its value before the call, so an unchanged number proves that the
  // maker answered and CreateObject was not reached.
  const int calls = factory.Calls;
  EXPECT_NE(CreateDataObject(otMemoDictItem, false), nullptr);
  EXPECT_EQ(factory.Calls, calls);
}
