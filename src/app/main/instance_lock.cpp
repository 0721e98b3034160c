// The instance and company locks on flock: a lock dies with its process, so a crashed copy never
// leaves a folder locked.
#include "app/main/instance_lock.h"

#include "core/base/application.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {

// The executable's own file name, without its folder.
std::string ExecutableName() {
  char path[PATH_MAX];
  // One byte is kept back, yet readlink writes no terminating zero, so the string below is built
  // from the returned length.
  const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return "tarvenix";
  const std::string full(path, static_cast<std::size_t>(length));
  const std::size_t slash = full.rfind('/');
  return slash == std::string::npos ? full : full.substr(slash + 1);
}

TFileLock& InstanceLock() {
  // Built at the first call and shared by the whole process; its destructor releases the lock at a
  // normal exit.
  static TFileLock lock;
  return lock;
}

TFileLock& CompanyLock() {
  static TFileLock lock;
  return lock;
}

// The folder that CompanyLock stands for. It is written only after a successful Acquire and
// cleared with the release, so the two always agree.
std::string& CompanyLockFolder() {
  static std::string folder;
  return folder;
}

} // namespace

bool TFileLock::Acquire(const std::string& path) {
  // A second open of the same file would be refused by this process's own flock, so a path already
  // held succeeds here.
  if (Held() && path == FPath) return true;
  // O_CLOEXEC keeps the descriptor out of programs started with exec; an inherited copy would hold
  // the lock after this process ended.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  int result;
  do {
    result = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result != 0) {
    ::close(fd);
    return false;
  }
  // The old lock goes only now, when the new one is taken; both failure returns above leave the
  // old descriptor and path as they were.
  Release();
  FFd = fd;
  FPath = path;
  return true;
}

void TFileLock::Release() {
  // Closing the only descriptor drops the flock. The file itself stays on disk, which does no
  // harm: the lock counts, not the file's presence.
  if (FFd < 0) return;
  ::close(FFd);
  FFd = -1;
  FPath.clear();
}

std::string InstanceLockFile() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  // Only an absolute path is accepted from the environment; an unset, empty or relative value
  // falls back to the data directory.
  std::string folder = runtime && *runtime == '/' ? std::string(runtime) : DataDirectory();
  if (folder.back() != '/') folder += '/';
  return folder + ExecutableName() + ".lock";
}

bool IsAnotherInstanceRunning() {
  if (InstanceLock().Held()) return false;
  return !InstanceLock().Acquire(InstanceLockFile());
}

void ReleaseInstanceLock() { InstanceLock().Release(); }

bool LockCompanyFolder(const std::string& folder) {
  if (folder.empty()) return false;
  if (CompanyLock().Held() && folder == CompanyLockFolder()) return true;
  // The name is simply appended, so the folder must end in '/': "/data/a/" gives "/data/a/.lock".
  if (!CompanyLock().Acquire(folder + kCompanyLockFile)) return false;
  CompanyLockFolder() = folder;
  return true;
}

void UnlockCompanyFolder() {
  CompanyLock().Release();
  CompanyLockFolder().clear();
}

// This is a reference to the live string: a later lock or unlock changes what the caller sees, so
// copy it to remember the earlier folder.
const std::string& LockedCompanyFolder() { return CompanyLockFolder(); }
