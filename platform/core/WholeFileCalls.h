// The system calls through which the whole-file writer (WholeFile.h) changes
// the disk. The writer always calls them through this table, which holds the
// real calls; only tests put failing ones in their place, to see that no
// failure of any step costs the old file or leaves a temporary file behind.
#pragma once

#include "platform/core/Types.h"

#include <sys/types.h>

struct WholeFileCalls {
    // Creates the temporary file in the target's folder (O_CREAT | O_EXCL).
    int (*createAt)(int folder, const char* name, int flags, mode_t mode);
    ssize_t (*write)(int fd, const void* bytes, size_t size);
    ssize_t (*pwrite)(int fd, const void* bytes, size_t size, off_t offset);
    // Reserves room for a file written in place; returns an error number, 0
    // when reserved (posix_fallocate).
    int (*reserve)(int fd, off_t offset, off_t length);
    int (*fsync)(int fd);
    int (*close)(int fd);
    int (*renameAt)(int fromFolder, const char* from, int toFolder, const char* to);
};

// The table the writer calls through. Production code never changes it.
PLATFORM_API WholeFileCalls& WholeFileSystemCalls();

// The real calls, for a test to put back what it replaced.
PLATFORM_API WholeFileCalls RealWholeFileCalls();
