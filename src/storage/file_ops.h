// The two file-system calls of whole-file writing that can fail half way, replaceable by tests.
#pragma once

#include <sys/types.h>

#include <cstddef>

namespace Dbstorage {

struct TFileOps {
  ssize_t (*Write)(int fd, const void* data, std::size_t size);
  int (*Rename)(const char* from, const char* to);
};

// The calls in use (the POSIX ones unless a test installed others).
TFileOps& FileOps();

} // namespace Dbstorage
