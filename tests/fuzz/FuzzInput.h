#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The loaders read files by name, so each input is written to one file of
// the fuzzer's own, made once in the temporary folder, and read back from it.
const std::string& fuzzInputFile(const char* suffix);
void writeFuzzInput(const std::string& path, const std::uint8_t* data, std::size_t size);
