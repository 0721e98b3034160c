// The locks that keep two copies of the program apart: one held for the whole run on a file named
// after the executable, one on the folder of the open company.
#pragma once

#include <string>

// An exclusive lock on a file (flock, never waiting), held while the object lives.
class TFileLock {
public:
  TFileLock() = default;
  ~TFileLock() { Release(); }
  TFileLock(const TFileLock&) = delete;
  TFileLock& operator=(const TFileLock&) = delete;

  // Opens the file (made 0600 when missing) and takes the lock; false when another holder has it
  // or the file cannot be opened. A lock held before is released only when this one is taken.
  bool Acquire(const std::string& path);
  void Release();
  bool Held() const { return FFd >= 0; }
  const std::string& Path() const { return FPath; }

private:
  int FFd = -1;
  std::string FPath;
};

// The instance lock's file: the executable's file name and ".lock" in $XDG_RUNTIME_DIR when it is
// set, else in the data root.
std::string InstanceLockFile();
// True when another copy holds the instance lock; otherwise this copy takes it and keeps it until
// the process ends (or ReleaseInstanceLock).
bool IsAnotherInstanceRunning();
void ReleaseInstanceLock();

// The name of the lock file inside a company folder.
inline constexpr const char* kCompanyLockFile = ".lock";
// Locks the company folder (with its trailing '/') for this copy; the folder locked before is
// released once the new lock is held. False, with the old lock kept, when another copy holds the
// folder. Locking the folder held already succeeds at once.
bool LockCompanyFolder(const std::string& folder);
void UnlockCompanyFolder();
// The folder this copy holds locked; empty when none.
const std::string& LockedCompanyFolder();
