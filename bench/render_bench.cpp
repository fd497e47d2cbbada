// Start-up cost of a full-screen picture and of the font, and the cost of
// one line of status text per frame. Needs an X display (Xvfb will do) and,
// like the game, the data folder as its working directory.

#include "platform/decoders/PngLoader.h"
#include "platform/decoders/TextureLimit.h"
#include "render/Camera.h"
#include "render/TextFont.h"
#include "tests/GlWindow.h"

#include <GL/freeglut.h>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <png.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char* FONT_FILE = "./fonts/PERPB.TTF";

// A 1024 by 768 picture with a gradient and some noise, like a screen of the
// game, in a file of its own; the caller removes it.
std::string writeScreenPicture() {
    std::string path = (std::filesystem::temp_directory_path() / "screen_XXXXXX").string();
    int descriptor = mkstemp(path.data());
    if (descriptor < 0) {
        return "";
    }
    close(descriptor);
    std::vector<unsigned char> rgb(1024 * 768 * 3);
    unsigned seed = 1;
    for (std::size_t i = 0; i < rgb.size(); ++i) {
        seed = seed * 1103515245u + 12345u;
        rgb[i] = static_cast<unsigned char>((i / 3 % 1024) / 4 + (seed >> 28));
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = 1024;
    image.height = 768;
    image.format = PNG_FORMAT_RGB;
    png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr);
    return path;
}

void LoadScreenPicture(benchmark::State& state) {
    openTestWindow();
    std::string path = writeScreenPicture();
    for (auto _ : state) {
        GLuint texture = pngBind(path.c_str(), GL_CLAMP_TO_EDGE, GL_LINEAR, GL_LINEAR);
        if (texture == 0) {
            state.SkipWithError("the picture did not load");
            break;
        }
        glDeleteTextures(1, &texture);
    }
    std::remove(path.c_str());
}
BENCHMARK(LoadScreenPicture)->Unit(benchmark::kMillisecond);

// The three steps of a load on their own: which of them may leave the GL
// thread, and what each costs.
void DecodeScreenPicture(benchmark::State& state) {
    std::string path = writeScreenPicture();
    for (auto _ : state) {
        Picture picture;
        if (!decodePng(path.c_str(), 16384, picture)) {
            state.SkipWithError("the picture did not decode");
            break;
        }
    }
    std::remove(path.c_str());
}
BENCHMARK(DecodeScreenPicture)->Unit(benchmark::kMillisecond);

void FitScreenPictureToTexture(benchmark::State& state) {
    std::string path = writeScreenPicture();
    Picture decoded;
    decodePng(path.c_str(), 16384, decoded);
    std::remove(path.c_str());
    for (auto _ : state) {
        Picture picture = decoded;
        fitToTexture(picture, 16384);
        benchmark::DoNotOptimize(picture.pixels.data());
    }
}
BENCHMARK(FitScreenPictureToTexture)->Unit(benchmark::kMillisecond);

void UploadScreenPicture(benchmark::State& state) {
    openTestWindow();
    std::string path = writeScreenPicture();
    Picture picture;
    decodePng(path.c_str(), 16384, picture);
    std::remove(path.c_str());
    fitToTexture(picture, largestTextureSide());
    for (auto _ : state) {
        GLuint texture = uploadPicture(picture, GL_CLAMP_TO_EDGE, GL_LINEAR, GL_LINEAR);
        glDeleteTextures(1, &texture);
    }
}
BENCHMARK(UploadScreenPicture)->Unit(benchmark::kMillisecond);

void BuildFont(benchmark::State& state) {
    openTestWindow();
    for (auto _ : state) {
        TextFont font;
        font.init(FONT_FILE, 96);
        glDeleteLists(font.listBase, TextFont::GLYPH_COUNT);
        glDeleteTextures(TextFont::GLYPH_COUNT, font.textures);
        delete[] font.textures;
    }
}
BENCHMARK(BuildFont)->Unit(benchmark::kMillisecond);

void PrintStatusLine(benchmark::State& state) {
    openTestWindow();
    TextFont* font = TextFont::instance();
    font->init(FONT_FILE, 96);
    int count = 200;
    // Where and how large the game prints its count in play.
    Camera::instance()->applyView();
    glTranslatef(-5, 5, 0);
    glScalef(0.04f, 0.04f, 0);
    for (auto _ : state) {
        print(font, "Buggies Remaining: %i", count);
        // Until the driver has drawn it, the line has cost nothing yet.
        glFinish();
    }
}
BENCHMARK(PrintStatusLine)->Unit(benchmark::kMicrosecond);

} // namespace
