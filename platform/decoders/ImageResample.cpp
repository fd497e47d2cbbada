#include "platform/decoders/ImageResample.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

// Shares are whole 256ths: a weighted sum of 8-bit samples then fits in 16
// bits, which the compiler can work through eight samples at a time.
constexpr int WHOLE = 256;

// The source pixels under one target pixel along one axis, with the share
// of each; the shares add up to WHOLE.
struct Cover {
    int first = 0;
    std::vector<std::uint16_t> shares;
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
        // Rounded as running totals, so that the shares add up exactly.
        double covered = 0;
        long given = 0;
        for (int s = cover.first; s < end; ++s) {
            covered += std::min(end, s + 1.0) - std::max(begin, static_cast<double>(s));
            long total = std::lround(WHOLE * covered / (end - begin));
            cover.shares.push_back(static_cast<std::uint16_t>(total - given));
            given = total;
        }
    }
    return covers;
}

unsigned char rounded(unsigned sum) {
    return static_cast<unsigned char>((sum + WHOLE / 2) / WHOLE);
}

std::vector<unsigned char> resampleRows(const std::vector<unsigned char>& source, int width,
                                        int height, int channels, int targetWidth) {
    std::vector<unsigned char> rows(static_cast<std::size_t>(targetWidth) * height * channels, 0);
    std::vector<Cover> covers = coversOf(width, targetWidth);
    for (int y = 0; y < height; ++y) {
        const unsigned char* from = source.data() + static_cast<std::size_t>(y) * width * channels;
        unsigned char* to = rows.data() + static_cast<std::size_t>(y) * targetWidth * channels;
        for (int x = 0; x < targetWidth; ++x) {
            const Cover& cover = covers[static_cast<std::size_t>(x)];
            for (int c = 0; c < channels; ++c) {
                unsigned sum = 0;
                for (std::size_t k = 0; k < cover.shares.size(); ++k) {
                    sum += cover.shares[k] * from[(cover.first + k) * channels + c];
                }
                to[static_cast<std::size_t>(x) * channels + c] = rounded(sum);
            }
        }
    }
    return rows;
}

// Each column is a line whose samples lie a whole row apart; resampling
// every column of a row together keeps the reads in order.
std::vector<unsigned char> resampleColumns(const std::vector<unsigned char>& rows, int width,
                                           int height, int channels, int targetHeight) {
    std::vector<unsigned char> target(static_cast<std::size_t>(width) * targetHeight * channels);
    std::size_t rowBytes = static_cast<std::size_t>(width) * channels;
    std::vector<Cover> covers = coversOf(height, targetHeight);
    std::vector<std::uint16_t> sums(rowBytes);
    for (int y = 0; y < targetHeight; ++y) {
        const Cover& cover = covers[static_cast<std::size_t>(y)];
        std::fill(sums.begin(), sums.end(), 0);
        for (std::size_t k = 0; k < cover.shares.size(); ++k) {
            const unsigned char* row = rows.data() + (cover.first + k) * rowBytes;
            std::uint16_t share = cover.shares[k];
            for (std::size_t b = 0; b < rowBytes; ++b) {
                sums[b] = static_cast<std::uint16_t>(sums[b] + share * row[b]);
            }
        }
        unsigned char* out = target.data() + y * rowBytes;
        for (std::size_t b = 0; b < rowBytes; ++b) {
            out[b] = rounded(sums[b]);
        }
    }
    return target;
}

} // namespace

std::vector<unsigned char> resampleArea(const std::vector<unsigned char>& source, int width,
                                        int height, int channels, int targetWidth,
                                        int targetHeight) {
    // Rows first, then columns: each axis on its own gives the same area
    // weights as both at once.
    std::vector<unsigned char> rows =
        targetWidth != width ? resampleRows(source, width, height, channels, targetWidth) : source;
    if (targetHeight == height) {
        return rows;
    }
    return resampleColumns(rows, targetWidth, height, channels, targetHeight);
}

std::vector<unsigned char> halvePicture(const std::vector<unsigned char>& source, int width,
                                        int height, int channels) {
    int halfWidth = std::max(1, width / 2);
    int halfHeight = std::max(1, height / 2);
    std::size_t rowBytes = static_cast<std::size_t>(width) * channels;
    // A side of one stays one: its pixel is taken twice, which gives the
    // mean of two.
    std::size_t nextColumn = width > 1 ? channels : 0;
    std::size_t nextRow = height > 1 ? rowBytes : 0;
    std::size_t halfRowBytes = static_cast<std::size_t>(halfWidth) * channels;
    std::vector<unsigned char> target(halfRowBytes * halfHeight);
    for (int y = 0; y < halfHeight; ++y) {
        const unsigned char* top = source.data() + 2 * y * rowBytes;
        const unsigned char* bottom = top + nextRow;
        unsigned char* out = target.data() + y * halfRowBytes;
        for (int x = 0; x < halfWidth; ++x) {
            const unsigned char* left = top + 2 * static_cast<std::size_t>(x) * channels;
            const unsigned char* below = bottom + 2 * static_cast<std::size_t>(x) * channels;
            for (int c = 0; c < channels; ++c) {
                int sum = left[c] + left[c + nextColumn] + below[c] + below[c + nextColumn];
                out[static_cast<std::size_t>(x) * channels + c] =
                    static_cast<unsigned char>((sum + 2) / 4);
            }
        }
    }
    return target;
}
