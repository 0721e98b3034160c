// Object XML: the writer, the record reader and the reader of get-object answers.
#include "core/base/locale_conv.h"
#include "core/base/xml_values.h"
#include "core/objects/data_object.h"
#include "core/objects/object_exceptions.h"
#include "core/textconv/entities.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <climits>

namespace {

// The field of a `fld` element that has both `column` and `value`.
bool ReadField(xmlNode* fld, TBasicDataObject::TDBFields& fields) {
  // Both callers ignore the answer, so a `fld` lacking either attribute is dropped and the rest of
  // its record is still read.
  std::string column;
  std::string value;
  if (!GetXmlAttribute(fld, "column", column) || !GetXmlAttribute(fld, "value", value)) return false;
  fields.push_back({static_cast<uint32_t>(StrToIntSafe(column)), std::move(value)});
  return true;
}

// Parses without loading a DTD, without expanding external entities and without the network.
struct TXmlDocument {
  explicit TXmlDocument(std::string_view text) {
    // libxml2 takes the size as an int, so a longer text is not parsed: `Doc` stays null and
    // `Root()` answers null, just as for malformed XML.
    if (text.size() > static_cast<size_t>(INT_MAX)) return;
    Doc = xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, nullptr,
                        XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  }
  ~TXmlDocument() {
    if (Doc) xmlFreeDoc(Doc);
  }
  // `Doc` is owned and freed in the destructor; a copy would free the same tree twice.
  TXmlDocument(const TXmlDocument&) = delete;
  TXmlDocument& operator=(const TXmlDocument&) = delete;
  // Object XML never declares a document type; a document that does is not read at all, so that
  // no entity of its own can expand inside a value.
  xmlNode* Root() const { return Doc && !Doc->intSubset && !Doc->extSubset ? xmlDocGetRootElement(Doc) : nullptr; }
  xmlDoc* Doc = nullptr;
};

const char* Flag(bool value) { return value ? "1" : "0"; }

} // namespace

// The break stands between lines only: {"a", "b"} gives "a\r\nb", and an empty list gives an empty
// text.
std::string JoinXmlLines(const std::vector<std::string>& lines) {
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i != 0) text += "\r\n";
    text += lines[i];
  }
  return text;
}

// Appends to `lines` without clearing it. The declaration and the `object` element are added for
// an object without a parent or on request; the recursion passes false, so nested children add
// just their records, while `extended` reaches the whole tree.
void TBasicDataObject::WriteXML(std::vector<std::string>& lines, bool asDocument, bool extended) const {
  const bool document = Parent() == nullptr || asDocument;
  const std::string type = std::to_string(ToNumber(FObjectType));
  const std::string id = std::to_string(FId);
  if (document) {
    lines.emplace_back("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    lines.push_back("<object type=\"" + type + "\" id=\"" + id + "\">");
  }
  std::string record = "<record accessmode=\"";
  record += FReadOnly ? "0" : "1";
  record += "\" type=\"" + type + "\" id=\"" + id + "\" inserted=\"" + Flag(FInserted) + "\" deleted=\"" +
            Flag(FDeleted) + "\" selected=\"" + Flag(FSelected) + "\"";
  if (extended) record += std::string(" referential=\"") + Flag(FReferential) + "\"";
  record += " >";
  lines.push_back(std::move(record));
  for (uint32_t i = 0; i < PropertyCount(); ++i) {
    const TObjectProperty* p = PropertyAt(i);
    // Encoding keeps quotes from ending the attribute, and line breaks must leave here as
    // character references: an XML parser turns a raw one inside an attribute into a space.
    std::string fld =
        "<fld column=\"" + std::to_string(p->Id()) + "\" value=\"" + tvx::textconv::EncodeEntities(p->AsUtf8()) + "\"";
    if (extended) fld += " type=\"" + std::to_string(p->TypeCode()) + "\"";
    fld += " />";
    lines.push_back(std::move(fld));
  }
  for (uint32_t i = 0; i < ChildCount(); ++i) ChildAt(i)->WriteXML(lines, /*asDocument=*/false, extended);
  lines.emplace_back("</record>");
  if (document) lines.emplace_back("</object>");
}

// The type is compared as text, so "012" does not match 12. This check precedes the first
// assignment, so a refused header leaves the object as it was; the child count is checked only
// after the flags, id and fields are set.
void TBasicDataObject::ReadXML(_xmlNode* record, bool storedOnly, bool inPlace) {
  std::string type;
  std::string id;
  if (!record || !GetXmlAttribute(record, "type", type) || !GetXmlAttribute(record, "id", id) ||
      type != std::to_string(ToNumber(FObjectType)))
    ThrowInvalidReply();

  std::string value;
  FReadOnly = !GetXmlAttribute(record, "accessmode", value) || StrToIntSafe(value) == 0;
  FId = static_cast<uint32_t>(StrToIntSafe(id));
  if (GetXmlAttribute(record, "inserted", value)) FInserted = StrToIntSafe(value) != 0;
  if (GetXmlAttribute(record, "deleted", value)) FDeleted = StrToIntSafe(value) != 0;
  if (GetXmlAttribute(record, "selected", value)) FSelected = StrToIntSafe(value) != 0;

  TDBFields fields;
  // Nested records are collected first, because their number must be known before one is handed to
  // a child.
  std::vector<xmlNode*> nested;
  for (xmlNode* node = record->children; node; node = node->next) {
    if (IsXmlElement(node, "fld"))
      ReadField(node, fields);
    else if (IsXmlElement(node, "record"))
      nested.push_back(node);
  }
  SetDBFields(fields);

  // Leaves before the count check, so an object with id 0 keeps its children whatever records are
  // nested here.
  if (FId == 0 && storedOnly) return;
  // Equal counts keep `nested[next++]` in range: each child matches exactly one of the two passes
  // below and takes one record.
  if (nested.size() != ChildCount()) ThrowInvalidReply();
  // Plain children take the nested records first, the lists after them.
  size_t next = 0;
  // With one plain child and one list, nested[0] goes to the plain child and nested[1] to the
  // list, whichever index each has.
  for (bool lists : {false, true})
    for (uint32_t i = 0; i < ChildCount(); ++i) {
      TBasicDataObject* child = ChildAt(i);
      if (child->IsObjectList() == lists) child->ReadXML(nested[next++], storedOnly, inPlace);
    }
}

bool TBasicDataObject::ReadXMLText(std::string_view text, bool inPlace) {
  TXmlDocument doc(text);
  xmlNode* root = doc.Root();
  if (!root) return false;
  // Whitespace between tags arrives as text nodes, hence the skip to the first element. Its name
  // is not checked; `ReadXML` judges it by its attributes.
  xmlNode* first = root->children;
  while (first && first->type != XML_ELEMENT_NODE) first = first->next;
  if (!first) return false;
  try {
    ReadXML(first, /*storedOnly=*/false, inPlace);
  } catch (const Exception&) {
    return false;
  }
  return true;
}

// Pools the fields of the records directly under the root and applies them in one call. Type, id,
// flags and nested records are not looked at, and a root without records still answers true.
bool TBasicDataObject::ReadReplyXMLText(std::string_view text) {
  TXmlDocument doc(text);
  xmlNode* root = doc.Root();
  if (!root) return false;
  TDBFields fields;
  for (xmlNode* record = root->children; record; record = record->next) {
    if (!IsXmlElement(record, "record")) continue;
    for (xmlNode* fld = record->children; fld; fld = fld->next)
      if (IsXmlElement(fld, "fld")) ReadField(fld, fields);
  }
  SetDBFields(fields);
  return true;
}
