#include "platform/decoders/RegularFile.h"

#include "platform/decoders/FileCalls.h"

#include <cerrno>
#include <new>

namespace {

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
