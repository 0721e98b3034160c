// The image of a stored object: its object XML, parts and lines included.
#include "core/objects/stored_image.h"

#include "core/objects/data_object.h"

#include <vector>

namespace {

std::string ImageOf(const TBasicDataObject& object) {
  std::vector<std::string> lines;
  object.WriteXML(lines, /*asDocument=*/true, /*extended=*/true);
  return JoinXmlLines(lines);
}

} // namespace

void TStoredImage::Keep(const TBasicDataObject* object) {
  if (object)
    FImage = ImageOf(*object);
  else
    FImage.clear();
}

bool TStoredImage::Unchanged(const TBasicDataObject* object) const {
  return object && object->Id() != 0 && !FImage.empty() && ImageOf(*object) == FImage;
}
