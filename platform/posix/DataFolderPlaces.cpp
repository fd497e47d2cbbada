#include "platform/DataFolder.h"

#include <cstdlib>

// Where the game's data is on Linux, and in a page (whose data file is
// mounted as its working directory, so that it looks no further); Windows
// has its own (platform/windows).

namespace fs = std::filesystem;

fs::path namedDataFolder() {
    const char* named = std::getenv("ZAVRELLE_DATA");
    return named != nullptr ? fs::path(named) : fs::path();
}

// The data sits apart from the binary, in the installed tree.
fs::path programDataFolder() {
    return fs::path();
}

fs::path installedDataFolder() {
#ifdef ZAVRELLE_INSTALLED_DATA
    return ZAVRELLE_INSTALLED_DATA;
#else
    return fs::path();
#endif
}
