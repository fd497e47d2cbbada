#include "platform/decoders/FileCalls.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <sys/types.h>

// Windows has no named pipe that a relative name can reach, and opening a
// device does not wait; its descriptor is kept out of child processes.
int openWithoutWaiting(const char* path) {
    return _open(path, _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}

bool isRegular(int fd, long long& bytes) {
    struct _stat64 info;
    if (_fstat64(fd, &info) != 0 || (info.st_mode & _S_IFMT) != _S_IFREG) {
        return false;
    }
    bytes = info.st_size;
    return true;
}

int closeFile(int fd) {
    return _close(fd);
}

long long readSome(int fd, unsigned char* into, unsigned bytes) {
    return _read(fd, into, bytes);
}

std::FILE* streamOf(int fd) {
    return _fdopen(fd, "rb");
}
