#include "platform/DataFolder.h"

#include <cstdlib>
#include <windows.h>

namespace fs = std::filesystem;

// Wide, or every letter outside the code page would be lost.
fs::path namedDataFolder() {
    const wchar_t* named = _wgetenv(L"ZAVRELLE_DATA");
    return named != nullptr ? fs::path(named) : fs::path();
}

// The unpacked zip keeps the executable beside its data, wherever the
// player starts it from. Long enough for any path Windows allows.
fs::path programDataFolder() {
    static wchar_t path[32768];
    DWORD length = GetModuleFileNameW(nullptr, path, sizeof path / sizeof path[0]);
    if (length == 0 || length == sizeof path / sizeof path[0]) {
        return fs::path();
    }
    return fs::path(path).parent_path();
}

// A Windows game lives where it was unpacked, not in an installed tree.
fs::path installedDataFolder() {
    return fs::path();
}
