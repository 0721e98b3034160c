// Names, attribute values and content texts read out of parsed XML (libxml2 nodes).
#include "core/base/xml_values.h"

#include "core/textconv/entities.h"

#include <libxml/tree.h>

namespace {

// The text content of a node (libxml2 decodes entities while parsing).
std::string ContentOf(const xmlNode* node) {
  // libxml2 returns a newly allocated copy, which is copied into the string and then released with
  // xmlFree; null becomes an empty text.
  xmlChar* content = xmlNodeGetContent(node);
  if (!content) return {};
  std::string text(reinterpret_cast<const char*>(content));
  xmlFree(content);
  return text;
}

} // namespace

std::string GetXmlElementName(const _xmlNode* element) {
  if (!element || !element->name) return {};
  return reinterpret_cast<const char*>(element->name);
}

std::string GetXmlVariableValue(const _xmlAttr* attribute, bool raw) {
  if (!attribute) return {};
  // The cast works because libxml2 lays out the first fields of attributes and nodes alike, and
  // xmlNodeGetContent looks at the type.
  const std::string value = ContentOf(reinterpret_cast<const xmlNode*>(attribute));
  // Parsing has already decoded the entities, so the raw form is encoded anew and may differ from
  // the source's spelling.
  return raw ? tvx::textconv::EncodeEntities(value) : value;
}

std::string GetXmlContentText(const _xmlNode* element, int index) {
  if (!element || index < 0) return {};
  const xmlNode* child = element->children;
  // The index counts children of all kinds, text and elements alike: in "a<b/>c" item 2 is "c".
  for (int i = 0; child && i < index; ++i) child = child->next;
  return child ? ContentOf(child) : std::string();
}

// The node must not be null, and the name is compared with case and without a namespace prefix.
bool IsXmlElement(const _xmlNode* node, const char* name) {
  return node->type == XML_ELEMENT_NODE && xmlStrcmp(node->name, reinterpret_cast<const xmlChar*>(name)) == 0;
}

bool GetXmlAttribute(_xmlNode* node, const char* name, std::string& value) {
  xmlChar* raw = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
  // Null means the attribute is absent; an empty attribute returns true with an empty value.
  if (!raw) return false;
  value.assign(reinterpret_cast<const char*>(raw));
  xmlFree(raw);
  return true;
}
