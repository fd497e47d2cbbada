// Captures one window of an X server as an RGB PNG. Given a reference
// picture as well, it prints the mean absolute difference per channel and
// fails when that exceeds the limit, so a test can tell that the screen shows
// the picture it should.
//
//   window_shot WINDOW_ID OUT.png [REFERENCE.png MAX_MEAN_DIFFERENCE]
//
// A window that is not there or not viewable cannot be read: the shot fails
// at once with the reason, status 2. It takes one shot and compares it once;
// a test that waits for a picture takes shots until one matches, and how
// long it waits is the test's own.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <png.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Picture {
    unsigned width = 0;
    unsigned height = 0;
    std::vector<unsigned char> rgb;
};

int lastXError = 0;

int noteXError(Display*, XErrorEvent* error) {
    lastXError = error->error_code;
    return 0;
}

// Empty when the window was read, else why it could not be.
std::string capture(Display* display, Window window, Picture& picture) {
    XWindowAttributes attributes;
    lastXError = 0;
    if (!XGetWindowAttributes(display, window, &attributes)) {
        return "no such window";
    }
    if (attributes.map_state != IsViewable) {
        return "the window is not viewable";
    }
    XImage* image =
        XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    XSync(display, False);
    if (image == nullptr || lastXError != 0) {
        if (image != nullptr) {
            XDestroyImage(image);
        }
        return "the window cannot be read (X error " + std::to_string(lastXError) + ")";
    }
    picture.width = attributes.width;
    picture.height = attributes.height;
    picture.rgb.resize(picture.width * picture.height * 3);
    for (unsigned y = 0; y < picture.height; ++y) {
        for (unsigned x = 0; x < picture.width; ++x) {
            unsigned long pixel = XGetPixel(image, x, y);
            unsigned char* out = &picture.rgb[(y * picture.width + x) * 3];
            out[0] = (pixel & image->red_mask) >> 16;
            out[1] = (pixel & image->green_mask) >> 8;
            out[2] = pixel & image->blue_mask;
        }
    }
    XDestroyImage(image);
    return "";
}

bool readPng(const char* path, Picture& picture) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path)) {
        return false;
    }
    image.format = PNG_FORMAT_RGB;
    picture.width = image.width;
    picture.height = image.height;
    picture.rgb.resize(PNG_IMAGE_SIZE(image));
    return png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr) != 0;
}

// Unfiltered rows, so that the tests' own reader needs no per-byte work.
bool writePng(const char* path, const Picture& picture) {
    FILE* file = std::fopen(path, "wb");
    if (file == nullptr) {
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool written = false;
    if (info != nullptr && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_IHDR(png, info, picture.width, picture.height, 8, PNG_COLOR_TYPE_RGB,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_set_filter(png, 0, PNG_FILTER_NONE);
        png_write_info(png, info);
        for (unsigned y = 0; y < picture.height; ++y) {
            png_write_row(png, &picture.rgb[y * picture.width * 3]);
        }
        png_write_end(png, nullptr);
        written = true;
    }
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0 && written;
}

// Empty when the shot shows the reference closely enough.
std::string compare(const Picture& shot, const Picture& reference, double limit) {
    if (reference.width != shot.width || reference.height != shot.height) {
        return "the window is " + std::to_string(shot.width) + "x" + std::to_string(shot.height) +
               ", the picture " + std::to_string(reference.width) + "x" +
               std::to_string(reference.height);
    }
    double total = 0;
    for (std::size_t i = 0; i < shot.rgb.size(); ++i) {
        total += std::abs(int(shot.rgb[i]) - int(reference.rgb[i]));
    }
    double mean = total / shot.rgb.size();
    char text[64];
    std::snprintf(text, sizeof text, "mean difference %.3f (limit %.3f)", mean, limit);
    return mean <= limit ? "" : text;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 5) {
        std::fprintf(stderr,
                     "usage: window_shot WINDOW_ID OUT.png [REFERENCE.png MAX_MEAN_DIFF]\n");
        return 2;
    }
    Window window = std::strtoul(argv[1], nullptr, 0);
    Picture reference;
    if (argc == 5 && !readPng(argv[3], reference)) {
        std::fprintf(stderr, "window_shot: cannot read %s\n", argv[3]);
        return 2;
    }
    double limit = argc == 5 ? std::atof(argv[4]) : 0;

    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "window_shot: cannot open the display\n");
        return 2;
    }
    XSetErrorHandler(noteXError);
    Picture shot;
    std::string readFailure = capture(display, window, shot);
    XCloseDisplay(display);
    if (!readFailure.empty()) {
        std::fprintf(stderr, "window_shot: %s\n", readFailure.c_str());
        return 2;
    }
    std::string difference = argc == 5 ? compare(shot, reference, limit) : "";
    if (!writePng(argv[2], shot)) {
        std::fprintf(stderr, "window_shot: cannot write %s\n", argv[2]);
        return 2;
    }
    if (argc == 5) {
        std::printf("%s\n",
                    difference.empty() ? "the window shows the picture" : difference.c_str());
    }
    return difference.empty() ? 0 : 1;
}
