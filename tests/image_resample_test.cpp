/*
 * Runs small hand-worked pictures through resampleArea, which fits one to any size, and
 * halvePicture, which makes the next mipmap level, and compares every sample of the result.
 * Samples lie row after row with a pixel's channels side by side. A mismatch names its table row
 * and the loop goes on.
 */
#include "platform/decoders/ImageResample.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using Samples = std::vector<unsigned char>;

} // namespace

TEST(ImageResample, EachTargetPixelIsTheMeanOfTheAreaAroundItsCentre) {
    struct Case {
        const char* what;
        Samples source;
        int width, height, channels, targetWidth, targetHeight;
        Samples expected;
    };
    // In the first stretch each target row spans 3/4 of a source row, so the second has its centre
    // at 1.5 * 0.75 = 1.125, or 0.625 of the way from row 0 to row 1: 0.625 * 120 = 75.
    const Case cases[] = {
        {"the same size is a copy", {1, 2, 3, 4, 5, 6}, 2, 1, 3, 2, 1, {1, 2, 3, 4, 5, 6}},
        // 3 rows to 4: the outer rows stay as they are, nothing wraps round
        // from the opposite edge; the inner ones blend their two neighbours.
        {"a stretch blends the two nearest rows", {0, 120, 240}, 1, 3, 1, 1, 4, {0, 75, 165, 240}},
        {"a stretch blends the two nearest columns",
         {0, 100, 200, 200, 100, 0},
         2,
         1,
         3,
         4,
         1,
         {0, 100, 200, 50, 100, 150, 150, 100, 50, 200, 100, 0}},
        {"a shrink averages what it covers", {10, 30, 50, 70}, 1, 4, 1, 1, 2, {20, 60}},
        {"both sides at once", {0, 90, 180, 90}, 2, 2, 1, 1, 1, {90}},
        {"rounded to the nearest value", {0, 1}, 2, 1, 1, 1, 1, {1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(
            resampleArea(c.source, c.width, c.height, c.channels, c.targetWidth, c.targetHeight),
            c.expected)
            << c.what;
    }
}

TEST(ImageResample, EachMipmapLevelIsTheRoundedMeanOfThePixelsItReplaces) {
    struct Case {
        const char* what;
        Samples source;
        int width, height, channels;
        Samples expected;
    };
    // Halves round up: channel 1 of the second case is (255 + 255 + 0 + 0) / 4 = 127.5, expected
    // as 128.
    const Case cases[] = {
        {"four pixels into one", {1, 2, 2, 2}, 2, 2, 1, {2}},
        {"per channel", {0, 255, 10, 255, 20, 0, 30, 0}, 2, 2, 2, {15, 128}},
        {"a single row halves along its length only", {1, 2, 3, 3}, 4, 1, 1, {2, 3}},
        {"a single column halves along its height only", {8, 4, 0, 0}, 1, 4, 1, {6, 0}},
        {"one pixel stays one pixel", {7, 8, 9}, 1, 1, 3, {7, 8, 9}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(halvePicture(c.source, c.width, c.height, c.channels), c.expected) << c.what;
    }
}
