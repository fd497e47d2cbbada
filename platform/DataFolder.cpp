/*
 * Makes a folder holding game data the working directory, or prints one line on standard error
 * saying why it could not. enterDataFolder keeps the working directory if it passes isDataFolder,
 * else it walks dataFolderCandidates in order and moves to the first one without a fault. Faults
 * travel as text, and an empty string means the folder will do.
 */
#include "platform/DataFolder.h"

#include "support/PrintableText.h"

#include <cerrno>
#include <cstdio>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// One of these is enough. The two messages that list them spell the names out by hand and must
// change along with this array.
const char* const DATA_PARTS[] = {"images", "audio", "fonts"};

// As the player would write it, in UTF-8 on every system, and on one line
// whatever it holds.
std::string shown(const fs::path& folder) {
    return printable(folder.u8string());
}

// What stops the game from looking into the folder, or an empty string.
std::string accessFault(const std::error_code& error) {
    // Reached when a folder that passed dataFolderFault is gone by the time of the move.
    if (error == std::errc::no_such_file_or_directory) {
        return "does not exist";
    }
    if (error == std::errc::too_many_symbolic_link_levels) {
        return "is a loop of symbolic links";
    }
    return "cannot be read: " + error.message();
}

} // namespace

bool isDataFolder(const fs::path& folder) {
    std::error_code error;
    for (const char* part : DATA_PARTS) {
        if (fs::is_directory(folder / part, error)) {
            return true;
        }
    }
    return false;
}

std::vector<fs::path> dataFolderCandidates() {
    std::vector<fs::path> folders;
    for (const fs::path& folder : {programDataFolder(), namedDataFolder(), installedDataFolder()}) {
        if (!folder.empty()) {
            folders.push_back(folder);
        }
    }
#ifdef ZAVRELLE_SOURCE_DATA
    folders.push_back(ZAVRELLE_SOURCE_DATA);
#endif
    return folders;
}

std::string dataFolderFault(const fs::path& folder) {
    std::error_code error;
    fs::file_status status = fs::status(folder, error);
    // Asked before the error, which is set for a missing folder too.
    if (status.type() == fs::file_type::not_found) {
        return "does not exist";
    }
    if (error) {
        return accessFault(error);
    }
    if (!fs::is_directory(status)) {
        return "is not a folder";
    }
    for (const char* part : DATA_PARTS) {
        // With audio/ alone, images is not found, the loop goes on, and audio returns the empty
        // string.
        fs::file_status partStatus = fs::status(folder / part, error);
        if (fs::is_directory(partStatus)) {
            return "";
        }
        // A folder that may not be looked into answers every name so.
        if (error && error != std::errc::no_such_file_or_directory) {
            return accessFault(error);
        }
    }
    return "holds no game data (images/, audio/, fonts/)";
}

bool enterDataFolder() {
    if (isDataFolder(".")) {
        return true;
    }
    fs::path named = namedDataFolder();
    std::string tried = "the working directory";
    for (const fs::path& folder : dataFolderCandidates()) {
        std::error_code error;
        std::string fault = dataFolderFault(folder);
        if (fault.empty()) {
            // The move can still fail after the check, so its own error becomes the fault.
            fs::current_path(folder, error);
            fault = error ? accessFault(error) : "";
        }
        if (fault.empty()) {
            return true;
        }
        // The player named this one: another folder will not do instead.
        if (!named.empty() && folder == named) {
            std::fprintf(stderr, "zavrelle: ZAVRELLE_DATA names %s, which %s\n",
                         shown(folder).c_str(), fault.c_str());
            // Candidates listed before the named folder have had their turn; those after it are
            // not tried.
            return false;
        }
        // Grows into a list such as "the working directory, /a, /b", without each folder's fault.
        tried += ", " + shown(folder);
    }
    std::fprintf(stderr,
                 "zavrelle: no game data (images/, audio/, fonts/) in %s; start the game in its "
                 "data folder or name that folder in ZAVRELLE_DATA\n",
                 tried.c_str());
    return false;
}
