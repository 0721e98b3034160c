// The user's words for a failure: a file's refusal put into the GUI language from its typed
// reason, with the file's name, the bound it passed and the system's own text after them.
#pragma once

#include "core/basics/whole_file.h"

#include <cstddef>
#include <exception>
#include <string>

namespace tvx {

// A size as the messages give it: whole gigabytes, megabytes or kilobytes when it is one ("4 MB",
// "1 GB"), bytes otherwise.
std::string SizeText(std::size_t bytes);

// Why the file was refused, a clause in the GUI language ("it is not a regular file..."): the
// bound of a file too large, the system's text of one that could not be opened, read or written.
std::string FileRefusalReason(const TFileRefusal& refusal);

// The whole sentence in the GUI language naming the file and the reason; for a failure told by
// its message alone (TFileFailure::Other), that message.
std::string FileRefusalText(const TFileRefusal& refusal, const std::string& message);

// What a message box says of a failure: a file's refusal in the GUI language, any other
// failure's own message.
std::string FailureText(const std::exception& failure);
// As FailureText, for a message that names the file itself: a file's refusal gives its reason
// alone (FileRefusalReason), any other failure a clause in the GUI language with its own message
// in brackets ("wystąpił błąd (...)").
std::string FailureReason(const std::exception& failure);

// Why files cannot be written into the folder, a clause in the GUI language ("the folder does
// not exist", "it is not a folder", "the program may not write into it"); empty when they can.
std::string FolderRefusalReason(const std::string& folder);

} // namespace tvx
