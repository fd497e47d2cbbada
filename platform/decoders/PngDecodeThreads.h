#pragma once

#include "platform/decoders/PngLoader.h"

#include <thread>
#include <vector>

// PNG files read side by side, each on a thread of its own (decodePng and
// fitToTexture), while the GL thread goes on with its own work; the GL
// thread then takes the pictures, in any order, and makes their textures.
class PngDecodeThreads {
  public:
    // Starts every read; called on the GL thread, which knows the largest
    // texture side.
    explicit PngDecodeThreads(std::vector<const char*> fileNames);
    // Waits for the reads that nobody took.
    ~PngDecodeThreads();
    PngDecodeThreads(const PngDecodeThreads&) = delete;
    PngDecodeThreads& operator=(const PngDecodeThreads&) = delete;

    // Waits for file i; a file that could not be read gives a picture
    // without channels.
    Picture take(std::size_t i);

  private:
    void read(std::size_t i);

    std::vector<const char*> files;
    GLint largest = 0;
    std::vector<Picture> pictures;
    std::vector<std::thread> readers;
};
