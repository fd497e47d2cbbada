#include "platform/WindowIdentity.h"

#include "platform/decoders/PngLoader.h"
#include "platform/x11/GlutXWindow.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <vector>

namespace {

// The class names the desktop entry's StartupWMClass matches.
char WINDOW_INSTANCE[] = "zavrelle";
char WINDOW_CLASS[] = "Zavrelle";

struct IconFile {
    int side;
    const char* path;
};

constexpr IconFile ICON_FILES[] = {{48, "./images/icon48.png"}, {64, "./images/icon64.png"}};

// One icon in the layout of _NET_WM_ICON: its width and height, then its
// pixels from the top row down as ARGB, each in a long, as Xlib hands
// 32-bit properties over. A file of any other size is as bad as a broken
// one; the loader refuses a larger one before it reads any pixels.
bool appendIcon(const IconFile& file, std::vector<unsigned long>& icons) {
    Picture picture;
    if (!decodePng(file.path, file.side, picture) || picture.width != file.side ||
        picture.height != file.side) {
        return false;
    }
    icons.push_back(static_cast<unsigned long>(file.side));
    icons.push_back(static_cast<unsigned long>(file.side));
    const unsigned char* p = picture.pixels.data();
    for (int i = 0; i < file.side * file.side; ++i, p += picture.channels) {
        unsigned long alpha = picture.channels == 4 ? p[3] : 0xFF;
        icons.push_back(alpha << 24 | static_cast<unsigned long>(p[0]) << 16 |
                        static_cast<unsigned long>(p[1]) << 8 | p[2]);
    }
    return true;
}

} // namespace

void setWindowIdentity() {
    Display* display;
    Window window;
    if (!glutXWindow(display, window)) {
        return;
    }
    XClassHint* hint = XAllocClassHint();
    if (hint != nullptr) {
        hint->res_name = WINDOW_INSTANCE;
        hint->res_class = WINDOW_CLASS;
        XSetClassHint(display, window, hint);
        XFree(hint);
    }
    std::vector<unsigned long> icons;
    for (const IconFile& file : ICON_FILES) {
        appendIcon(file, icons);
    }
    if (!icons.empty()) {
        XChangeProperty(display, window, XInternAtom(display, "_NET_WM_ICON", False), XA_CARDINAL,
                        32, PropModeReplace, reinterpret_cast<unsigned char*>(icons.data()),
                        static_cast<int>(icons.size()));
    }
    XFlush(display);
}
