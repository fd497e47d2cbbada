#include "platform/decoders/FileCalls.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <sys/types.h>

long long regularFileBytes(std::FILE* file) {
    struct _stat64 info;
    return _fstat64(_fileno(file), &info) == 0 && (info.st_mode & _S_IFMT) == _S_IFREG
               ? info.st_size
               : -1;
}

// Windows has no named pipe that a relative name can reach, and opening a
// device does not wait; its descriptor is kept out of child processes.
std::FILE* openWithoutWaiting(const char* path) {
    int fd = _open(path, _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    std::FILE* file = fd < 0 ? nullptr : _fdopen(fd, "rb");
    if (file == nullptr && fd >= 0) {
        _close(fd);
    }
    return file;
}
