// Captures one window of an X server as an RGB PNG. Given a reference
// picture as well, it prints the mean absolute difference per channel and
// fails when that exceeds the limit, so a test can tell that the screen shows
// the picture it should.
//
//   window_shot WINDOW_ID OUT.png [REFERENCE.png MAX_MEAN_DIFFERENCE]

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <png.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Rows run from the top down with no padding, three bytes a pixel in the order red, green, blue,
// so rgb holds width * height * 3 bytes.
struct Picture {
    unsigned width = 0;
    unsigned height = 0;
    std::vector<unsigned char> rgb;
};

bool capture(Window window, Picture& picture) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "window_shot: cannot open the display\n");
        return false;
    }
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) {
        std::fprintf(stderr, "window_shot: no such window\n");
        return false;
    }
    XImage* image =
        XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (image == nullptr) {
        std::fprintf(stderr, "window_shot: cannot read the window\n");
        return false;
    }
    picture.width = attributes.width;
    picture.height = attributes.height;
    picture.rgb.resize(picture.width * picture.height * 3);
    for (unsigned y = 0; y < picture.height; ++y) {
        for (unsigned x = 0; x < picture.width; ++x) {
            unsigned long pixel = XGetPixel(image, x, y);
            // In a picture 4 pixels wide, the pixel at x 1, y 2 starts at byte (2 * 4 + 1) * 3 =
            // 27.
            unsigned char* out = &picture.rgb[(y * picture.width + x) * 3];
            // With masks 0xff0000, 0xff00 and 0xff, the pixel 0xfa2850 becomes 250, 40, 80.
            out[0] = (pixel & image->red_mask) >> 16;
            out[1] = (pixel & image->green_mask) >> 8;
            out[2] = pixel & image->blue_mask;
        }
    }
    XDestroyImage(image);
    XCloseDisplay(display);
    return true;
}

bool readPng(const char* path, Picture& picture) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path)) {
        return false;
    }
    // The format must be set between the two libpng calls: the size below is worked out from it,
    // and the finishing read converts a grey or palette file to the same three bytes a pixel that
    // capture makes.
    image.format = PNG_FORMAT_RGB;
    picture.width = image.width;
    picture.height = image.height;
    picture.rgb.resize(PNG_IMAGE_SIZE(image));
    return png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr) != 0;
}

bool writePng(const char* path, const Picture& picture) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = picture.width;
    image.height = picture.height;
    image.format = PNG_FORMAT_RGB;
    // The first 0 asks for no conversion to 8 bits, the second says that rows follow each other
    // without gaps.
    return png_image_write_to_file(&image, path, 0, picture.rgb.data(), 0, nullptr) != 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 5) {
        std::fprintf(stderr,
                     "usage: window_shot WINDOW_ID OUT.png [REFERENCE.png MAX_MEAN_DIFF]\n");
        return 2;
    }
    Picture shot;
    // Base 0 lets the window id be decimal or, with 0x, hexadecimal. The picture is written before
    // the comparison, so it is there to look at when the comparison fails.
    if (!capture(std::strtoul(argv[1], nullptr, 0), shot) || !writePng(argv[2], shot)) {
        return 2;
    }
    if (argc == 3) {
        return 0;
    }
    Picture reference;
    if (!readPng(argv[3], reference)) {
        std::fprintf(stderr, "window_shot: cannot read %s\n", argv[3]);
        return 2;
    }
    if (reference.width != shot.width || reference.height != shot.height) {
        std::fprintf(stderr, "window_shot: the window is %ux%u, the picture %ux%u\n", shot.width,
                     shot.height, reference.width, reference.height);
        // Exit code 1 means the pictures do not match, 2 that the run could not get as far as
        // comparing them.
        return 1;
    }
    double total = 0;
    for (std::size_t i = 0; i < shot.rgb.size(); ++i) {
        total += std::abs(int(shot.rgb[i]) - int(reference.rgb[i]));
    }
    // The mean is over channels, not pixels: one channel off by 30 in a picture of two pixels
    // gives 30 / 6 = 5.
    double mean = total / shot.rgb.size();
    double limit = std::atof(argv[4]);
    std::printf("mean difference %.3f (limit %.3f)\n", mean, limit);
    return mean <= limit ? 0 : 1;
}
