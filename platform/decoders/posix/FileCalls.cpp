#include "platform/decoders/FileCalls.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

// Not waiting for a writer; no terminal it could name becomes the game's.
int openWithoutWaiting(const char* path) {
    int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        return -1;
    }
    // Only the opening must not wait: reading a regular file never does,
    // and without the flag a lock held by another program cannot make a
    // read fail halfway.
    int flags = fcntl(fd, F_GETFL);
    if (flags == -1 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == -1) {
        close(fd);
        return -1;
    }
    return fd;
}

bool isRegular(int fd, long long& bytes) {
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        return false;
    }
    bytes = info.st_size;
    return true;
}

int closeFile(int fd) {
    return close(fd);
}

long long readSome(int fd, unsigned char* into, unsigned bytes) {
    return read(fd, into, bytes);
}

std::FILE* streamOf(int fd) {
    return fdopen(fd, "rb");
}
