// Tests of reading names, attribute values and content texts out of parsed XML.
#include "core/base/xml_values.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <memory>

namespace {

// Parses one small document and reads it back through the element, attribute and content
// functions. The root mixes text and a child element, so its content items are text, element and
// text, at 0 to 2.
TEST(XmlValues, ReadsNamesValuesAndContent) {
  const char xml[] = "<obj name=\"A &amp; B &lt;1&gt;\">first &amp; text<child>inner</child>tail</obj>";
  // The size leaves out the literal's closing NUL, and the smart pointer frees the document even
  // when an assertion ends the test early.
  std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(
      xmlReadMemory(xml, sizeof xml - 1, nullptr, "UTF-8", XML_PARSE_NONET), &xmlFreeDoc);
  ASSERT_TRUE(doc);
  const xmlNode* root = xmlDocGetRootElement(doc.get());
  EXPECT_EQ(GetXmlElementName(root), "obj");
  EXPECT_EQ(GetXmlVariableValue(root->properties, false), "A & B <1>");
  EXPECT_EQ(GetXmlVariableValue(root->properties, true), "A &amp; B &lt;1&gt;");
  EXPECT_EQ(GetXmlContentText(root, 0), "first & text");
  EXPECT_EQ(GetXmlContentText(root, 1), "inner");
  EXPECT_EQ(GetXmlContentText(root, 2), "tail");
  EXPECT_EQ(GetXmlContentText(root, 3), "");
  // Indexes outside the items give an empty text on both sides.
  EXPECT_EQ(GetXmlContentText(root, -1), "");
  EXPECT_EQ(GetXmlContentText(root->children->next->children, 0), ""); // a text node has no content items
  EXPECT_EQ(GetXmlElementName(nullptr), "");
}

} // namespace
