#include "platform/RecordingFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>

namespace {

// One write asks for no more than this, so that a count always fits.
constexpr unsigned WRITE_STEP = 1u << 20;

} // namespace

int createRecordingFile(const char* path, bool replace, std::string& error) {
    // Denying others the right to write is the lock: a second game cannot
    // open the file while this one holds it.
    int flags = _O_WRONLY | _O_CREAT | _O_BINARY | _O_NOINHERIT | (replace ? 0 : _O_EXCL);
    int fd = -1;
    if (_sopen_s(&fd, path, flags, _SH_DENYWR, _S_IREAD | _S_IWRITE) != 0 || fd < 0) {
        error = errno == EEXIST   ? "already exists (--record-over replaces it)"
                : errno == EACCES ? "cannot be written, or another game is recording into it"
                                  : std::strerror(errno);
        return -1;
    }
    struct _stat64 info;
    bool regular = _fstat64(fd, &info) == 0 && (info.st_mode & _S_IFMT) == _S_IFREG;
    if (!regular || _chsize_s(fd, 0) != 0) {
        error = regular ? std::strerror(errno) : "not a regular file";
        _close(fd);
        return -1;
    }
    return fd;
}

long long writeToRecordingFile(int file, const char* bytes, std::size_t size) {
    return _write(file, bytes, size < WRITE_STEP ? static_cast<unsigned>(size) : WRITE_STEP);
}

bool closeRecordingFile(int file) {
    return _close(file) == 0;
}
