#include "platform/DataFolder.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#endif

namespace fs = std::filesystem;

#ifdef _WIN32
namespace {

// The unpacked zip keeps the executable beside its data, wherever the
// player starts it from.
void addExecutableFolder(std::vector<std::string>& folders) {
    wchar_t path[MAX_PATH];
    DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    if (length == 0 || length == MAX_PATH) {
        return;
    }
    try {
        folders.push_back(fs::path(path).parent_path().string());
    } catch (const std::exception&) {
        // A folder name outside the code page: the other candidates remain.
    }
}

} // namespace
#endif

bool isDataFolder(const std::string& folder) {
    std::error_code error;
    for (const char* part : {"images", "audio", "fonts"}) {
        if (fs::is_directory(fs::path(folder) / part, error)) {
            return true;
        }
    }
    return false;
}

std::vector<std::string> dataFolderCandidates() {
    std::vector<std::string> folders;
#ifdef _WIN32
    addExecutableFolder(folders);
#endif
    const char* named = std::getenv("ZAVRELLE_DATA");
    if (named != nullptr && *named != '\0') {
        folders.push_back(named);
    }
// A Windows game lives where it was unpacked, not in an installed tree.
#if defined(ZAVRELLE_INSTALLED_DATA) && !defined(_WIN32)
    folders.push_back(ZAVRELLE_INSTALLED_DATA);
#endif
#ifdef ZAVRELLE_SOURCE_DATA
    folders.push_back(ZAVRELLE_SOURCE_DATA);
#endif
    return folders;
}

bool enterDataFolder() {
    if (isDataFolder(".")) {
        return true;
    }
    std::vector<std::string> folders = dataFolderCandidates();
    std::string tried = "the working directory";
    for (const std::string& folder : folders) {
        std::error_code error;
        if (isDataFolder(folder)) {
            fs::current_path(folder, error);
            if (!error) {
                return true;
            }
        }
        tried += ", " + folder;
    }
    std::fprintf(stderr,
                 "zavrelle: no game data (images/, audio/, fonts/) in %s; start the game in its "
                 "data folder or name that folder in ZAVRELLE_DATA\n",
                 tried.c_str());
    return false;
}
