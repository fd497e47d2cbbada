#pragma once

#include "render/Camera.h"
#include "tests/GlWindow.h"

#include <cstddef>
#include <cstdlib>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

// Checks of what a drawing left in the window that say, when they fail,
// what they read there rather than only "false".

// A colour without alpha, the channels 0 to 255.
struct Colour {
    int r, g, b;
};

inline std::ostream& operator<<(std::ostream& out, Colour c) {
    return out << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// Whether each colour channel of the pixel lies within tolerance of the
// wanted one; alpha is not looked at.
inline testing::AssertionResult looksLike(Pixel p, Colour wanted, int tolerance = 0) {
    bool near = std::abs(p.r - wanted.r) <= tolerance && std::abs(p.g - wanted.g) <= tolerance &&
                std::abs(p.b - wanted.b) <= tolerance;
    testing::AssertionResult result =
        near ? testing::AssertionSuccess() : testing::AssertionFailure();
    result << "read " << p << (near ? " near " : " where ") << wanted;
    if (tolerance > 0) {
        result << " within " << tolerance;
    }
    return result << (near ? "" : " was wanted");
}

// Whether two whole windows, as readWindow gives them, are the same pixel
// for pixel; if not, how many pixels differ and the first of them.
inline testing::AssertionResult samePicture(const std::vector<unsigned char>& drawn,
                                            const std::vector<unsigned char>& wanted) {
    if (drawn.size() != wanted.size()) {
        return testing::AssertionFailure()
               << drawn.size() << " bytes drawn against " << wanted.size() << " wanted";
    }
    std::size_t differing = 0;
    std::size_t first = 0;
    for (std::size_t i = 0; i < drawn.size(); i += 4) {
        bool same = drawn[i] == wanted[i] && drawn[i + 1] == wanted[i + 1] &&
                    drawn[i + 2] == wanted[i + 2] && drawn[i + 3] == wanted[i + 3];
        if (!same && differing++ == 0) {
            first = i;
        }
    }
    if (differing == 0) {
        return testing::AssertionSuccess() << "the same " << drawn.size() / 4 << " pixels";
    }
    auto at = [](const std::vector<unsigned char>& window, std::size_t i) {
        return Pixel{window[i], window[i + 1], window[i + 2], window[i + 3]};
    };
    std::size_t index = first / 4;
    return testing::AssertionFailure()
           << differing << " pixels differ; the first, at x " << index % Camera::WINDOW_WIDTH
           << ", y " << index / Camera::WINDOW_WIDTH << " from the bottom, reads "
           << at(drawn, first) << " where " << at(wanted, first) << " was wanted";
}
