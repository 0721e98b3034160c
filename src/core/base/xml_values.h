// Names, attribute values and content texts read out of parsed XML (libxml2 nodes).
#pragma once

#include <string>

struct _xmlNode;
struct _xmlAttr;

std::string GetXmlElementName(const _xmlNode* element);
// Whether the node is an element of that name.
bool IsXmlElement(const _xmlNode* node, const char* name);
// The attribute's value with references resolved; false (and `value` untouched) when it is absent.
bool GetXmlAttribute(_xmlNode* node, const char* name, std::string& value);
// The value with entities decoded, or with "raw" in its entity-encoded form.
std::string GetXmlVariableValue(const _xmlAttr* attribute, bool raw);
// The text of the element's content item at `index`; empty when there is no such item.
std::string GetXmlContentText(const _xmlNode* element, int index);
