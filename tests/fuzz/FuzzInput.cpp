/*
 * Keeps one temporary file per process, rewritten for each input, and opens the window before the
 * first input runs.
 */
#include "tests/fuzz/FuzzInput.h"

#include "tests/GlWindow.h"

#include <GL/freeglut.h>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

const std::string& fuzzInputFile(const char* suffix) {
    // Made on the first call only: a later call with another suffix still gets the first name.
    static std::string path = [suffix] {
        const char* folder = std::getenv("TMPDIR");
        std::string name =
            std::string(folder != nullptr ? folder : "/tmp") + "/zavrelle-fuzz-XXXXXX";
        std::string withSuffix = name + suffix;
        // The X's are replaced in place; the length, 4 for ".ttf", tells where the pattern ends.
        int fd = mkstemps(withSuffix.data(), static_cast<int>(std::string(suffix).size()));
        if (fd < 0) {
            std::perror("mkstemps");
            std::abort();
        }
        close(fd);
        return withSuffix;
    }();
    return path;
}

void writeFuzzInput(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    // Mode "wb" drops the previous input; an empty input leaves an empty file and data unread.
    if (file == nullptr || (size > 0 && std::fwrite(data, 1, size, file) != size)) {
        std::perror(path.c_str());
        std::abort();
    }
    std::fclose(file);
}

// Both targets draw into a GLUT window on the fuzzer's X server, hidden
// once it is mapped.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    openTestWindow();
    glutHideWindow();
    glutMainLoopEvent();
    return 0;
}
