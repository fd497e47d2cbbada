/*
 * Decodes PNG files in parallel: each file's thread writes only its own slot of pictures, and
 * joining that thread makes the slot ready to be moved out.
 */
#include "platform/decoders/PngDecodeThreads.h"

#include "platform/decoders/TextureLimit.h"

#include <new>
#include <system_error>
#include <utility>

PngDecodeThreads::PngDecodeThreads(std::vector<const char*> fileNames)
    : files(std::move(fileNames)), largest(largestTextureSide()), pictures(files.size()),
      readers(files.size()) {
    // Both vectors already have their full size, so no slot moves while threads write.
    for (std::size_t i = 0; i < files.size(); ++i) {
        // A machine out of threads still gets its pictures, one by one.
        try {
            readers[i] = std::thread(&PngDecodeThreads::read, this, i);
        } catch (const std::system_error&) {
            read(i);
        }
    }
}

PngDecodeThreads::~PngDecodeThreads() {
    for (std::thread& reader : readers) {
        if (reader.joinable()) {
            reader.join();
        }
    }
}

Picture PngDecodeThreads::take(std::size_t i) {
    if (readers[i].joinable()) {
        readers[i].join();
    }
    return std::move(pictures[i]);
}

void PngDecodeThreads::read(std::size_t i) {
    Picture& picture = pictures[i];
    try {
        if (decodePng(files[i], largest, picture)) {
            fitToTexture(picture, largest);
            return;
        }
    } catch (const std::bad_alloc&) {
    }
    // A failed decode may leave sizes or rows behind; resetting puts channels back to 0, which
    // tells the taker it failed.
    picture = Picture();
}
