#include "platform/decoders/FileCalls.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

long long regularFileBytes(std::FILE* file) {
    struct stat info;
    return fstat(fileno(file), &info) == 0 && S_ISREG(info.st_mode) ? info.st_size : -1;
}

// Not waiting for a writer; no terminal it could name becomes the game's.
std::FILE* openWithoutWaiting(const char* path) {
    int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        return nullptr;
    }
    // Only the opening must not wait: reading a regular file never does,
    // and without the flag a lock held by another program cannot make a
    // read fail halfway.
    int flags = fcntl(fd, F_GETFL);
    std::FILE* file =
        flags == -1 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == -1 ? nullptr : fdopen(fd, "rb");
    if (file == nullptr) {
        close(fd);
    }
    return file;
}
