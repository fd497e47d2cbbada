#include "render/ImageResample.h"

#include <algorithm>
#include <cstddef>

namespace {

// The source pixels under one target pixel along one axis, with the share
// of each; the shares add up to one.
struct Cover {
    int first = 0;
    std::vector<float> shares;
};

std::vector<Cover> coversOf(int sourceLength, int targetLength) {
    std::vector<Cover> covers(static_cast<std::size_t>(targetLength));
    double step = static_cast<double>(sourceLength) / targetLength;
    // A stretched pixel still takes a whole source pixel's width around its
    // centre, so it blends the two nearest; beyond the edges there is
    // nothing to take.
    double half = std::max(step, 1.0) / 2;
    for (int i = 0; i < targetLength; ++i) {
        double centre = (i + 0.5) * step;
        double begin = std::max(centre - half, 0.0);
        double end = std::min(centre + half, static_cast<double>(sourceLength));
        Cover& cover = covers[static_cast<std::size_t>(i)];
        cover.first = static_cast<int>(begin);
        for (int s = cover.first; s < end; ++s) {
            double overlap = std::min(end, s + 1.0) - std::max(begin, static_cast<double>(s));
            cover.shares.push_back(static_cast<float>(overlap / (end - begin)));
        }
    }
    return covers;
}

// The shares add up to one, so a sum never leaves 0 to 255 by more than
// the rounding error of the floats.
unsigned char rounded(float value) {
    return static_cast<unsigned char>(std::min(value + 0.5f, 255.0f));
}

// Resamples along one axis: lines of length sourceLength, lineCount of them,
// sample i of line l at offset l * lineStride + i * sampleStride (in pixels).
void resampleAxis(const unsigned char* source, unsigned char* target, int channels,
                  int sourceLength, int targetLength, int lineCount, int sourceLineStride,
                  int targetLineStride, int sampleStride) {
    std::vector<Cover> covers = coversOf(sourceLength, targetLength);
    float sums[4];
    for (int line = 0; line < lineCount; ++line) {
        const unsigned char* from = source + static_cast<std::size_t>(line) * sourceLineStride;
        unsigned char* to = target + static_cast<std::size_t>(line) * targetLineStride;
        for (int i = 0; i < targetLength; ++i) {
            const Cover& cover = covers[static_cast<std::size_t>(i)];
            std::fill(sums, sums + channels, 0.0f);
            for (std::size_t k = 0; k < cover.shares.size(); ++k) {
                const unsigned char* pixel =
                    from +
                    static_cast<std::size_t>(cover.first + static_cast<int>(k)) * sampleStride;
                for (int c = 0; c < channels; ++c) {
                    sums[c] += cover.shares[k] * pixel[c];
                }
            }
            unsigned char* out = to + static_cast<std::size_t>(i) * sampleStride;
            for (int c = 0; c < channels; ++c) {
                out[c] = rounded(sums[c]);
            }
        }
    }
}

} // namespace

std::vector<unsigned char> resampleArea(const std::vector<unsigned char>& source, int width,
                                        int height, int channels, int targetWidth,
                                        int targetHeight) {
    // Rows first, then columns: each axis on its own gives the same area
    // weights as both at once.
    std::vector<unsigned char> rows = source;
    if (targetWidth != width) {
        rows.assign(static_cast<std::size_t>(targetWidth) * height * channels, 0);
        resampleAxis(source.data(), rows.data(), channels, width, targetWidth, height,
                     width * channels, targetWidth * channels, channels);
    }
    if (targetHeight == height) {
        return rows;
    }
    std::vector<unsigned char> target(static_cast<std::size_t>(targetWidth) * targetHeight *
                                      channels);
    // Each column is a line whose samples lie a whole row apart; resampling
    // every column of a row together keeps the reads in order.
    int rowBytes = targetWidth * channels;
    std::vector<Cover> covers = coversOf(height, targetHeight);
    std::vector<float> sums(static_cast<std::size_t>(rowBytes));
    for (int i = 0; i < targetHeight; ++i) {
        const Cover& cover = covers[static_cast<std::size_t>(i)];
        std::fill(sums.begin(), sums.end(), 0.0f);
        for (std::size_t k = 0; k < cover.shares.size(); ++k) {
            const unsigned char* row =
                rows.data() +
                static_cast<std::size_t>(cover.first + static_cast<int>(k)) * rowBytes;
            float share = cover.shares[k];
            for (int b = 0; b < rowBytes; ++b) {
                sums[static_cast<std::size_t>(b)] += share * row[b];
            }
        }
        unsigned char* out = target.data() + static_cast<std::size_t>(i) * rowBytes;
        for (int b = 0; b < rowBytes; ++b) {
            out[b] = rounded(sums[static_cast<std::size_t>(b)]);
        }
    }
    return target;
}

std::vector<unsigned char> halvePicture(const std::vector<unsigned char>& source, int width,
                                        int height, int channels) {
    int halfWidth = std::max(1, width / 2);
    int halfHeight = std::max(1, height / 2);
    // A side of one stays one: the mean is then over two pixels, not four.
    int stepX = width > 1 ? 1 : 0;
    int stepY = height > 1 ? 1 : 0;
    int count = (1 + stepX) * (1 + stepY);
    std::vector<unsigned char> target(static_cast<std::size_t>(halfWidth) * halfHeight * channels);
    auto at = [&](int x, int y, int c) {
        return source[(static_cast<std::size_t>(y) * width + x) * channels + c];
    };
    for (int y = 0; y < halfHeight; ++y) {
        for (int x = 0; x < halfWidth; ++x) {
            for (int c = 0; c < channels; ++c) {
                int sum = at(2 * x, 2 * y, c);
                sum += stepX ? at(2 * x + 1, 2 * y, c) : 0;
                sum += stepY ? at(2 * x, 2 * y + 1, c) : 0;
                sum += stepX && stepY ? at(2 * x + 1, 2 * y + 1, c) : 0;
                target[(static_cast<std::size_t>(y) * halfWidth + x) * channels + c] =
                    static_cast<unsigned char>((sum + count / 2) / count);
            }
        }
    }
    return target;
}
