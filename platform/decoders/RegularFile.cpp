#include "platform/decoders/RegularFile.h"

#include "platform/decoders/FileCalls.h"

#include <new>

std::FILE* openRegularFile(const char* path, long long maxBytes, long long& bytes) {
    std::FILE* file = openWithoutWaiting(path);
    if (file == nullptr) {
        return nullptr;
    }
    bytes = regularFileBytes(file);
    if (bytes < 0 || bytes > maxBytes) {
        std::fclose(file);
        return nullptr;
    }
    return file;
}

bool readRegularFile(const char* path, long long maxBytes, std::vector<unsigned char>& contents) {
    contents.clear();
    long long bytes = 0;
    std::FILE* file = openRegularFile(path, maxBytes, bytes);
    if (file == nullptr) {
        return false;
    }
    // One byte more than the file holds, to see that it ends there; a file
    // that grows meanwhile is read no further than maxBytes.
    const std::size_t room = static_cast<std::size_t>(bytes < maxBytes ? bytes + 1 : maxBytes + 1);
    bool whole = false;
    try {
        contents.resize(room);
        std::size_t filled = std::fread(contents.data(), 1, room, file);
        whole = filled < room && std::feof(file) && !std::ferror(file);
        contents.resize(filled);
    } catch (const std::bad_alloc&) {
        whole = false;
    }
    std::fclose(file);
    if (!whole) {
        contents.clear();
    }
    return whole;
}
