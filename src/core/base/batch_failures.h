// The rule of the batch outputs of documents for what they could not print or save, and for what a
// run that was ended left: each such document is named, and one message after the run lists them.
#pragma once

#include <string>
#include <vector>

namespace tvx {

class IPrompter;

// A document that did not go out, as the warning after the run names it: its name, and why in
// brackets when that is known.
std::string OutputFailure(const std::string& name, const std::string& reason);

// The documents' names joined by ", ", as the warnings after a batch output name them.
std::string JoinedOutputNames(const std::vector<std::string>& names);

// The warning "CantPrintOrSaveSome" of the section (a list's, which includes the base list's
// texts) naming the documents, joined by ", "; nothing when there are none.
void WarnFailedOutputs(IPrompter& prompter, const std::string& section, const std::vector<std::string>& names);

// The information "PrintCancelled" of the section (a list's, which includes the base list's texts)
// naming the documents a run that was ended or stopped did not put out; nothing when there are none.
void TellLeftOutputs(IPrompter& prompter, const std::string& section, const std::vector<std::string>& names);

} // namespace tvx
