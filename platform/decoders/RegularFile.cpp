#include "platform/decoders/RegularFile.h"

#include <cerrno>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <sys/types.h>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

#ifdef _WIN32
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
#else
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
#endif

// An open regular file of at most maxBytes, or -1.
int openRegular(const char* path, long long maxBytes, long long& bytes) {
    int fd = openWithoutWaiting(path);
    if (fd < 0) {
        return -1;
    }
    if (!isRegular(fd, bytes) || bytes > maxBytes) {
        closeFile(fd);
        return -1;
    }
    return fd;
}

// One read asks for no more than this, so that a count always fits.
constexpr unsigned READ_STEP = 1 << 20;

} // namespace

std::FILE* openRegularFile(const char* path, long long maxBytes, long long& bytes) {
    int fd = openRegular(path, maxBytes, bytes);
    if (fd < 0) {
        return nullptr;
    }
    std::FILE* file = streamOf(fd);
    if (file == nullptr) {
        closeFile(fd);
    }
    return file;
}

bool readRegularFile(const char* path, long long maxBytes, std::vector<unsigned char>& contents) {
    contents.clear();
    long long bytes = 0;
    int fd = openRegular(path, maxBytes, bytes);
    if (fd < 0) {
        return false;
    }
    // One byte more than the file holds, to see that it ends there; a file
    // that grows meanwhile is read no further than maxBytes.
    const long long room = bytes < maxBytes ? bytes + 1 : maxBytes + 1;
    bool whole = false;
    try {
        contents.resize(static_cast<std::size_t>(room));
        long long filled = 0;
        while (filled < room) {
            long long want = room - filled < READ_STEP ? room - filled : READ_STEP;
            long long got = readSome(fd, contents.data() + filled, static_cast<unsigned>(want));
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got <= 0) {
                whole = got == 0;
                break;
            }
            filled += got;
        }
        contents.resize(static_cast<std::size_t>(filled));
    } catch (const std::bad_alloc&) {
        whole = false;
    }
    closeFile(fd);
    if (!whole) {
        contents.clear();
    }
    return whole;
}
