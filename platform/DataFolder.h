#pragma once

#include <string>
#include <vector>

// The game opens its files relative to the working directory. Started from
// anywhere else (a desktop menu, a shell in the home folder, the build
// folder), it moves to a folder that holds its data first.

// A data folder holds at least one of images/, audio/ and fonts/.
bool isDataFolder(const std::string& folder);

// Where the game looks, in order, when the working directory is no data
// folder: on Windows the executable's own folder, then the folder named by
// ZAVRELLE_DATA (when set), elsewhere the installed data, then the data of
// the source tree the game was built from.
std::vector<std::string> dataFolderCandidates();

// Leaves the working directory alone when it is a data folder, else moves to
// the first candidate that is one. Returns false, after one line on standard
// error naming the folders it tried, when there is none.
bool enterDataFolder();
