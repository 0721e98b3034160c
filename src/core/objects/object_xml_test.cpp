/*
 * Checks the object XML in both directions: the exact lines written, what the readers accept or
 * refuse, and whether a tree that was written and read back writes the same text again. A small
 * two-property object serves where the XML is spelled out by hand, and the invoice of the shared
 * test objects where children and lists matter. Most tests read through the text entry points,
 * which answer false on bad input; two call the record reader directly to see its exception or its
 * stored-only mode.
 */
#include "core/objects/data_object.h"
#include "core/objects/object_exceptions.h"
#include "core/objects/testing/test_objects.h"

#include <gtest/gtest.h>

using namespace tvx::objects::testing;

namespace {

// The pair's object type and property ids (no business class has them).
constexpr TObjectType kPairType = ObjectTypeOf(12);
// `kPairBId` follows as 4042; the tests spell both numbers out in their XML, so changing them here
// means changing those texts.
enum : uint16_t { kPairAId = 4041, kPairBId };

// It has no children, so a single nested record is already a count mismatch. Properties are
// written in declaration order, A before B.
class TPair : public TBasicDataObject {
public:
  explicit TPair(TObjectType type = kPairType) : TBasicDataObject(type) {}
  TIntegerProperty A{this, 0, kPairAId};
  TVarcharProperty B{this, "", kPairBId};
};

std::string XmlOf(const TBasicDataObject& o, bool asDocument = false, bool extended = false) {
  std::vector<std::string> lines;
  o.WriteXML(lines, asDocument, extended);
  return JoinXmlLines(lines);
}

} // namespace

TEST(ObjectXml, RootRecordIsWrittenExactly) {
  TPair pair;
  pair.SetId(5);
  pair.A.SetValue(-3);
  pair.B.SetAsText("x");
  std::vector<std::string> lines;
  pair.WriteXML(lines, false, false);
  const std::vector<std::string> expected = {
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
      "<object type=\"12\" id=\"5\">",
      "<record accessmode=\"1\" type=\"12\" id=\"5\" inserted=\"0\" deleted=\"0\" selected=\"0\" >",
      "<fld column=\"4041\" value=\"-3\" />",
      "<fld column=\"4042\" value=\"x\" />",
      "</record>",
      "</object>",
  };
  EXPECT_EQ(lines, expected);

  // `WriteXML` appends, so without this the indexes below would still point at the first output.
  lines.clear();
  pair.SetReadOnly(true);
  pair.SetReferential(true);
  pair.WriteXML(lines, false, /*extended=*/true);
  // Index 2 is the record, after the declaration and the `object` line; the fields start at index
  // 3.
  EXPECT_EQ(
      lines[2],
      "<record accessmode=\"0\" type=\"12\" id=\"5\" inserted=\"0\" deleted=\"0\" selected=\"0\" referential=\"1\" >");
  EXPECT_EQ(lines[3], "<fld column=\"4041\" value=\"-3\" type=\"2\" />");
}

TEST(ObjectXml, ChildWritesOnlyItsRecordUnlessADocumentIsAsked) {
  TTestInvoice invoice;
  std::vector<std::string> lines;
  invoice.Data->WriteXML(lines, false, false);
  // `rfind` with position 0 matches at the very start or not at all, which makes it a prefix test.
  EXPECT_EQ(lines.front().rfind("<record ", 0), 0u);
  EXPECT_EQ(lines.back(), "</record>");
  lines.clear();
  invoice.Data->WriteXML(lines, /*asDocument=*/true, false);
  EXPECT_EQ(lines[1], "<object type=\"202\" id=\"0\">");
}

TEST(ObjectXml, ValuesWithReservedCharactersAndLineBreaksComeBack) {
  const std::string tricky = "a\"b<c>&d'e\r\nf\tg\nZażółć";
  TTestInvoice invoice;
  invoice.Remarks.SetAsText(tricky);
  invoice.Number.SetAsText("\"&<");
  const std::string text = XmlOf(invoice);
  // Looks at the raw text too, since a round trip alone would not show which entities were
  // written.
  EXPECT_NE(text.find("&quot;&amp;&lt;"), std::string::npos);
  TTestInvoice read;
  ASSERT_TRUE(read.ReadXMLText(text, false));
  EXPECT_EQ(read.Remarks.Value(), tricky);
  EXPECT_EQ(read.Number.Value(), "\"&<");
}

TEST(ObjectXml, TreeRoundTripsAndRewritesIdentically) {
  TTestInvoice invoice;
  invoice.SetId(3);
  invoice.Number.SetAsText("FV/1/2024");
  invoice.Total.SetAsText("99.99");
  invoice.Data->SetId(8);
  invoice.Data->IssueDate.SetAsText("2024-05-17");
  invoice.Data->Created.SetAsText("2024-05-17 10:11:12");
  invoice.Data->Hour.SetAsText("23:59:58");
  invoice.Data->Paid.SetValue(true);
  for (const char* name : {"Śruba", "Nakrętka & podkładka"}) {
    TTestLine* line = invoice.Lines->AddLine();
    line->Name.SetAsText(name);
    line->Price.SetAsText("1.5");
    line->SetSelected(true);
  }
  // The extended form is compared because it also carries the `referential` flag and the type
  // codes.
  const std::string first = XmlOf(invoice, false, /*extended=*/true);

  TTestInvoice read;
  ASSERT_TRUE(read.ReadXMLText(first, false));
  ASSERT_EQ(read.Lines->ChildCount(), 2u);
  EXPECT_EQ(static_cast<TTestLine*>(read.Lines->ChildAt(1))->Name.Value(), "Nakrętka & podkładka");
  EXPECT_TRUE(read.Lines->ChildAt(0)->Selected());
  EXPECT_EQ(read.Data->Hour.AsText(), "23:59:58");
  // The reader does not take `referential` from the XML, so it is copied by hand; otherwise the
  // two extended texts could differ in that attribute.
  read.SetReferential(invoice.Referential());
  EXPECT_EQ(XmlOf(read, false, true), first);
}

TEST(ObjectXml, ReaderRules) {
  TPair pair;
  // No accessmode makes the object read-only; absent flags keep their values.
  pair.SetSelected(true);
  // Only the first `fld` has an effect that is checked: the second has no value, `other` is not a
  // known element, and the unknown column 999 must not make the read fail.
  ASSERT_TRUE(pair.ReadXMLText("<object><record type=\"12\" id=\"4\"><fld column=\"4041\" value=\"9\"/>"
                               "<fld column=\"4042\"/><other/><fld column=\"999\" value=\"1\"/></record></object>",
                               false));
  EXPECT_TRUE(pair.ReadOnly());
  EXPECT_TRUE(pair.Selected());
  EXPECT_EQ(pair.Id(), 4u);
  EXPECT_EQ(pair.A.Value(), 9);

  struct TBad {
    const char* name;
    const char* text;
  };
  // The texts fail at different stages: the first four parse but break the header or count rules,
  // "no record" has a root without an element in it, and the last two give no document.
  const TBad bad[] = {
      {"other type", "<object><record type=\"7\" id=\"1\"/></object>"},
      {"leading zero", "<object><record type=\"012\" id=\"1\"/></object>"},
      {"no id", "<object><record type=\"12\"/></object>"},
      {"child count", "<object><record type=\"12\" id=\"1\"><record type=\"12\" id=\"2\"/></record></object>"},
      {"no record", "<object/>"},
      {"not xml", "<object><record"},
      {"empty", ""},
  };
  for (const TBad& b : bad) {
    // A fresh object per case, so that nothing set by one text can influence the next.
    TPair target;
    EXPECT_FALSE(target.ReadXMLText(b.text, false)) << b.name;
  }
  _xmlNode* none = nullptr;
  // Called directly, the reader throws; `ReadXMLText` would have turned the same exception into
  // false.
  EXPECT_THROW(pair.ReadXML(none, false, false), EDatabaseError);
}

TEST(ObjectXml, NewObjectReadStoredOnlyKeepsItsChildren) {
  TTestInvoice invoice;
  // Three nested records against the invoice's two children. They also lack type and id, so
  // reading even one of them would throw; the stored-only call passes because it returns before
  // touching them.
  const std::string text = "<object><record type=\"201\" id=\"0\"><record/><record/><record/></record></object>";
  // Through ReadXMLText (not stored-only) the count mismatch is refused.
  EXPECT_FALSE(invoice.ReadXMLText(text, false));
  xmlDoc* doc = xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, nullptr, XML_PARSE_NONET);
  ASSERT_NE(doc, nullptr);
  // The text has no whitespace between its tags, so the root's first child is the record itself.
  EXPECT_NO_THROW(invoice.ReadXML(xmlDocGetRootElement(doc)->children, /*storedOnly=*/true, false));
  EXPECT_EQ(invoice.ChildCount(), 2u);
  xmlFreeDoc(doc);
}

TEST(ObjectXml, DocumentsWithADocumentTypeAreNotRead) {
  // Both texts are well formed and carry the pair's own type, so the document type alone causes
  // the refusal, be the entity external or internal.
  const char* texts[] = {
      "<?xml version=\"1.0\"?><!DOCTYPE object [<!ENTITY x SYSTEM \"file:///etc/hostname\">]>"
      "<object><record type=\"12\" id=\"1\" accessmode=\"1\"><fld column=\"4042\" value=\"&x;\"/></record></object>",
      "<?xml version=\"1.0\"?><!DOCTYPE object [<!ENTITY y \"inner\">]>"
      "<object><record type=\"12\" id=\"1\" accessmode=\"1\"><fld column=\"4042\" value=\"&y;\"/></record></object>",
  };
  for (const char* text : texts) {
    TPair pair;
    EXPECT_FALSE(pair.ReadXMLText(text, false));
    EXPECT_FALSE(pair.ReadReplyXMLText(text));
    // The default value and id show that the refusal came before anything was applied.
    EXPECT_EQ(pair.B.Value(), "");
    EXPECT_EQ(pair.Id(), 0u);
  }
}

TEST(ObjectXml, GetObjectAnswerAppliesFieldsOfEveryRecord) {
  TPair pair;
  // These records have no type or id, which `ReadXMLText` would refuse. A comes from the first and
  // B from the second, with `x` between them skipped.
  ASSERT_TRUE(pair.ReadReplyXMLText("<?xml version=\"1.0\" encoding=\"UTF-8\"?><object><record>"
                                    "<fld column=\"4041\" value=\"15\"/></record><x/><record>"
                                    "<fld column=\"4042\" value=\"b&amp;c\"/></record></object>"));
  EXPECT_EQ(pair.A.Value(), 15);
  EXPECT_EQ(pair.B.Value(), "b&c");
  EXPECT_FALSE(pair.ReadReplyXMLText("<object"));
}
