// The file-system calls of whole-file writing.
#include "storage/file_ops.h"

#include <unistd.h>

#include <cstdio>

namespace Dbstorage {

TFileOps& FileOps() {
  static TFileOps ops{[](int fd, const void* data, std::size_t size) { return ::write(fd, data, size); },
                      [](const char* from, const char* to) { return std::rename(from, to); }};
  return ops;
}

} // namespace Dbstorage
