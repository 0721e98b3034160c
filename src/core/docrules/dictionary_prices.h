// The products dictionary keeps prices in złoty: a line of a document in another currency reaches
// it converted at the document's rate, and a dictionary price comes into such a document so too.
#pragma once

#include <cstdint>
#include <memory>

namespace Qmdataspace {
class TBasicDocumentData;
class TProduct;
} // namespace Qmdataspace

namespace tvx::rules {

// What of a line's product goes to the dictionary.
struct TDictionaryProduct {
  // The product to send: the line's own, or `Copy`.
  Qmdataspace::TProduct* Product = nullptr;
  // The line's product with its prices in złoty, for a document in another currency.
  std::unique_ptr<Qmdataspace::TProduct> Copy;
  // False for a document in another currency without a rate into złoty: its prices are not
  // złoty prices, so the line is not saved into the dictionary (a new entry would take them).
  bool PricesKnown = true;
};

// The line's product as the dictionary is to get it from a document with this header.
TDictionaryProduct DictionaryProductOf(Qmdataspace::TProduct& line, const Qmdataspace::TBasicDocumentData* header);

// A line's product just filled from the dictionary, its złoty prices converted into the currency
// of the document with this header (nothing changes for a złoty document or one without a rate).
void PricesIntoDocumentCurrency(Qmdataspace::TProduct& line, const Qmdataspace::TBasicDocumentData* header);

} // namespace tvx::rules
