#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The game opens its files relative to the working directory. Started from
// anywhere else (a desktop menu, a shell in the home folder, the build
// folder), it moves to a folder that holds its data first. Folders stay
// paths from the system call to the change of directory: on Windows a
// narrow string would lose every letter outside the code page.

// A data folder holds at least one of images/, audio/ and fonts/.
bool isDataFolder(const std::filesystem::path& folder);

// Where the build looks for its data (platform/posix for Linux and the page,
// platform/windows); each is empty where the build has no such place.
// The folder named by ZAVRELLE_DATA; empty when the variable is unset or
// empty, which both mean that the player named none.
std::filesystem::path namedDataFolder();
// The folder of the program itself: the unpacked zip on Windows.
std::filesystem::path programDataFolder();
// The data that the package installed.
std::filesystem::path installedDataFolder();

// Where the game looks, in order, when the working directory is no data
// folder: on Windows the executable's own folder, then the folder named by
// ZAVRELLE_DATA (when set), elsewhere the installed data, then the data of
// the source tree the game was built from.
std::vector<std::filesystem::path> dataFolderCandidates();

// Why the folder cannot serve as the data folder ("does not exist", "cannot
// be read: ..."), or nothing when it can.
std::string dataFolderFault(const std::filesystem::path& folder);

// Leaves the working directory alone when it is a data folder, else moves to
// the first candidate that is one. Returns false after one line on standard
// error: naming the folder that ZAVRELLE_DATA names and what is wrong with
// it, when the search reaches that folder and it is no data folder; else
// naming the folders it tried, when none is one.
bool enterDataFolder();
