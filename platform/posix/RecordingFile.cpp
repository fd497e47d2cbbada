/*
 * Creates, writes and closes a recording through a raw POSIX descriptor. createRecordingFile opens
 * without truncating, makes sure it got a regular file, takes an exclusive lock and only then
 * empties the file. The descriptor it returns carries that lock, so it must stay open for as long
 * as the recording is written. A failure gives -1 and a reason in error.
 */
#include "platform/RecordingFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr mode_t RECORDING_MODE = 0666;

// The reason is already a string when close runs, so close cannot disturb the errno it came from.
int refuse(int fd, std::string& error, const std::string& why) {
    error = why;
    close(fd);
    return -1;
}

} // namespace

int createRecordingFile(const char* path, bool replace, std::string& error) {
    // No O_TRUNC: a file that another game holds is left as it is.
    int flags = O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | (replace ? 0 : O_EXCL);
    int fd = open(path, flags, RECORDING_MODE);
    if (fd < 0) {
        // A named pipe with no reader answers ENXIO rather than waiting.
        error = errno == EEXIST  ? "already exists (--record-over replaces it)"
                : errno == ENXIO ? "not a regular file"
                                 : std::strerror(errno);
        return -1;
    }
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        return refuse(fd, error, "not a regular file");
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        return refuse(fd, error,
                      errno == EWOULDBLOCK ? "another game is recording into it"
                                           : std::strerror(errno));
    }
    // O_NONBLOCK was for the open alone, so it is cleared before the writes begin.
    int status = fcntl(fd, F_GETFL);
    if (ftruncate(fd, 0) != 0 || status == -1 || fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) {
        return refuse(fd, error, std::strerror(errno));
    }
    return fd;
}

// Retries only when a signal interrupted the write. The result may be less than size, and is -1 on
// other errors, so the caller has to check the count.
long long writeToRecordingFile(int file, const char* bytes, std::size_t size) {
    ssize_t wrote = 0;
    do {
        wrote = write(file, bytes, size);
    } while (wrote < 0 && errno == EINTR);
    return wrote;
}

bool closeRecordingFile(int file) {
    return close(file) == 0;
}
