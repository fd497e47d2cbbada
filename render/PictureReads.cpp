/*
 * Decodes and scales each picture on its own thread, while take waits for just the one asked for.
 * The texture limit is read in the constructor, because the readers have no GL context.
 */
#include "render/PictureReads.h"

#include <new>
#include <system_error>
#include <utility>

PictureReads::PictureReads(std::vector<const char*> fileNames)
    : files(std::move(fileNames)), largest(largestTextureSide()), pictures(files.size()),
      readers(files.size()) {
    for (std::size_t i = 0; i < files.size(); ++i) {
        // A machine out of threads still gets its pictures, one by one.
        try {
            readers[i] = std::thread(&PictureReads::read, this, i);
        } catch (const std::system_error&) {
            read(i);
        }
    }
}

PictureReads::~PictureReads() {
    // Destroying a thread that is still joinable would end the program.
    for (std::thread& reader : readers) {
        if (reader.joinable()) {
            reader.join();
        }
    }
}

Picture PictureReads::take(std::size_t i) {
    if (readers[i].joinable()) {
        readers[i].join();
    }
    return std::move(pictures[i]);
}

void PictureReads::read(std::size_t i) {
    Picture& picture = pictures[i];
    try {
        if (decodePng(files[i], largest, picture)) {
            fitToTexture(picture, largest);
            return;
        }
    } catch (const std::bad_alloc&) {
    }
    // A failed read may leave half a picture behind; take must hand over an empty one instead.
    picture = Picture();
}
