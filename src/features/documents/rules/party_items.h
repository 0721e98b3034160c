// What a document's party lacks, named in the words of the GUI language for its questions.
#pragma once

#include <string>

namespace Qmdataspace {
class TCustomer;
} // namespace Qmdataspace

namespace tvx::docshared {

// The items of a complete party (its name and its address) that the party lacks, as a question
// names them ("nazwy i adresu", "the address"); both for no party at all, none for a complete one.
std::string MissingPartyItemsText(const Qmdataspace::TCustomer* party);

} // namespace tvx::docshared
