// TBackupController: what the local backup window does, without Qt: the enabling and texts of its
// controls, the copy, the examination of a chosen source and the restore, with their messages.
#pragma once

#include "features/backup/rules/backup_archive.h"

#include <string>
#include <string_view>

namespace tvx {
class IPrompter;
} // namespace tvx

namespace tvx::backup {

// The language section of the window and its messages.
inline constexpr const char* kBackupSection = "BACKUPWND";

// What the controls show and allow.
struct TBackupControls {
  bool BackupEnabled = false;   // BBackup
  bool CompressEnabled = false; // CBCompress
  std::string ArchiveDateTime;  // LArchiveDateTime
  std::string SourceType;       // LSourceType
  bool SourceEnabled = false;   // LArchiveDateTime, LSourceType, BRestore
};

// The controls for the destination edit's text, the chosen copy type and the examined source.
TBackupControls ControlsFor(std::string_view destination, TArchiveType copyType, const TArchiveInfo& source);

class TBackupController {
public:
  // The messages go through the prompter; the company's files through the program's services.
  explicit TBackupController(tvx::IPrompter& prompter) : FPrompter(prompter) {}

  // The source file last examined, its type and time (none until one is chosen).
  const std::string& SourceFile() const { return FSourceFile; }
  const TArchiveInfo& Source() const { return FSource; }

  // A copy of the type to the destination (trimmed; nothing for an empty one), then the notice. An
  // existing destination is replaced only when the user says so ("OverwritePrompt", default No).
  // A failure to write passes on, with no notice; the destination is then as it was. True when
  // the copy was written.
  bool MakeCopy(std::string_view destination, TArchiveType type, bool compress);
  // Examines a newly chosen source file; it becomes the source unless it is a database archive
  // with a damaged header ("ErrorInvalidArchive"; the earlier source stays whole). False then. A
  // file that cannot be read passes its error on, the earlier source kept too.
  bool ChooseSource(const std::string& fileName);
  // Restores the chosen source after its question: the notice (naming the rescue copy of what was
  // replaced) only when the archive was taken and the company's file written; "ErrorInvalidArchive"
  // and nothing changed for a damaged archive.
  void Restore(const TRestoreEvents& events);

private:
  tvx::IPrompter& FPrompter;
  std::string FSourceFile;
  TArchiveInfo FSource;
};

} // namespace tvx::backup
