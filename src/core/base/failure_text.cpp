// The GUI language's texts of the files' refusals.
#include "core/base/failure_text.h"

#include "core/base/text_lookup.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tvx {

namespace {

constexpr const char* kSection = "ERRORS";

// The folder of a path ("/a/b" of "/a/b/c.bck"; "/" of "/c.bck"); empty for a bare name.
std::string FolderOfPath(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return {};
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

} // namespace

std::string SizeText(std::size_t bytes) {
  constexpr struct {
    unsigned Shift;
    const char* Unit;
  } kUnits[] = {{30, " GB"}, {20, " MB"}, {10, " KB"}};
  for (const auto& unit : kUnits) {
    const std::size_t one = std::size_t{1} << unit.Shift;
    if (bytes >= one && bytes % one == 0) return std::to_string(bytes >> unit.Shift) + unit.Unit;
  }
  return std::to_string(bytes) + " B";
}

std::string FileRefusalReason(const TFileRefusal& refusal) {
  switch (refusal.Fault) {
  case TFileFailure::Other: return {};
  case TFileFailure::CannotOpen: return GTL_LngStr(kSection, "FileReasonCannotOpen", refusal.SystemText);
  case TFileFailure::CannotRead: return GTL_LngStr(kSection, "FileReasonCannotRead", refusal.SystemText);
  case TFileFailure::NotRegular: return GTL_LngStr(kSection, "FileReasonNotRegular");
  case TFileFailure::TooLarge: return GTL_LngStr(kSection, "FileReasonTooLarge", SizeText(refusal.Bound));
  case TFileFailure::CannotWrite: return GTL_LngStr(kSection, "FileReasonCannotWrite", refusal.SystemText);
  }
  return {};
}

std::string FileRefusalText(const TFileRefusal& refusal, const std::string& message) {
  if (refusal.Fault == TFileFailure::Other) return message;
  // A file that could not be written because of its folder (none there, a file of that name, no
  // right to write) is told by the folder's fault: there was no content to keep.
  if (refusal.Fault == TFileFailure::CannotWrite) {
    const std::string folder = FolderOfPath(refusal.Path);
    if (const std::string reason = folder.empty() ? std::string() : FolderRefusalReason(folder); !reason.empty()) {
      std::string text =
          GTL_LngStr(kSection, "FileNotWrittenIntoFolder", GTL_StrArgsA(refusal.Path, folder, reason), 3);
      if (!text.empty()) return text;
    }
  }
  const char* key = refusal.Fault == TFileFailure::CannotWrite ? "FileNotWritten" : "FileNotRead";
  std::string text = GTL_LngStr(kSection, key, GTL_StrArgsA(refusal.Path, FileRefusalReason(refusal)), 2);
  // Without a language's texts (none loaded), the message itself says what happened.
  return text.empty() ? message : text;
}

std::string FailureText(const std::exception& failure) {
  if (const auto* file = dynamic_cast<const EFileError*>(&failure))
    return FileRefusalText(file->Refusal(), file->Message());
  return failure.what();
}

std::string FailureReason(const std::exception& failure) {
  if (const auto* file = dynamic_cast<const EFileError*>(&failure))
    if (std::string reason = FileRefusalReason(file->Refusal()); !reason.empty()) return reason;
  // The system's own text in brackets after the user's words, as a file's reason gives it.
  std::string reason = GTL_LngStr(kSection, "FailureReasonOther", failure.what());
  return reason.empty() ? failure.what() : reason;
}

std::string FolderRefusalReason(const std::string& folder) {
  struct stat info {};
  if (folder.empty() || ::stat(folder.c_str(), &info) != 0) {
    if (folder.empty() || errno == ENOENT || errno == ENOTDIR) return GTL_LngStr(kSection, "FolderReasonMissing");
    return GTL_LngStr(kSection, "FolderReasonCannotOpen", std::strerror(errno));
  }
  if (!S_ISDIR(info.st_mode)) return GTL_LngStr(kSection, "FolderReasonNotFolder");
  if (::access(folder.c_str(), W_OK | X_OK) != 0) return GTL_LngStr(kSection, "FolderReasonNotWritable");
  return {};
}

} // namespace tvx
