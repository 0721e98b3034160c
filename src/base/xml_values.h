// Names, attribute values and content texts read out of parsed XML (libxml2 nodes).
#pragma once

#include <string>

struct _xmlNode;
struct _xmlAttr;

std::string GetXmlElementName(const _xmlNode* element);
// The value with entities decoded, or with "raw" in its entity-encoded form.
std::string GetXmlVariableValue(const _xmlAttr* attribute, bool raw);
// The text of the element's content item at `index`; empty when there is no such item.
std::string GetXmlContentText(const _xmlNode* element, int index);
