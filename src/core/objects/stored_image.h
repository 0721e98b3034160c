// TStoredImage: what a data object held when it was loaded or last stored, so that an output that
// stores the object first can tell whether there is anything to store.
#pragma once

#include <string>

class TBasicDataObject;

class TStoredImage {
public:
  // Keeps the object's present values with those of its parts and lines; null keeps nothing.
  void Keep(const TBasicDataObject* object);
  void Forget() { FImage.clear(); }
  // The object is a stored one and holds what was kept: nothing to store.
  bool Unchanged(const TBasicDataObject* object) const;

private:
  std::string FImage;
};
