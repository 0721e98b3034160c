// Fuzz target: object XML read into a business object: a stored object with its parts and lists
// (a get-object answer, an object sent with a request) and the flat fields of a reply. The first
// byte chooses the object type (11 + its value), the second how it is read: bit 0 a flat object
// without parts, bit 1 in place, bit 2 as a reply's fields.
#include "core/data/data_object_factory.h"
#include "core/objects/data_object.h"
#include "core/objects/data_object_factory.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Qmdataspace::RegisterQmDataObjectFactory();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const TObjectType type = ObjectTypeOf(11u + data[0]);
  const uint8_t mode = data[1];
  const std::string_view text(reinterpret_cast<const char*>(data) + 2, size - 2);
  std::unique_ptr<TBasicDataObject> object = CreateDataObject(type, /*withoutParts=*/(mode & 1) != 0);
  if (!object) return 0;
  if (mode & 4) {
    (void)object->ReadReplyXMLText(text);
    return 0;
  }
  if (!object->ReadXMLText(text, /*inPlace=*/(mode & 2) != 0)) return 0;
  // What was read is written again as a stored object is.
  std::vector<std::string> lines;
  object->WriteXML(lines, /*asDocument=*/true, /*extended=*/true);
  return 0;
}
