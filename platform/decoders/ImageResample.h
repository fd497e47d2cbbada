#pragma once

#include <vector>

// Stretches or shrinks a picture of tightly packed 8-bit samples (channels
// per pixel, top row first) to another size, with GLU's box filter: every
// target pixel is the mean of the source area around its centre, as wide as
// the target pixel when shrinking and one source pixel wide when stretching
// (so a stretch blends the two nearest pixels linearly), each source pixel
// weighted by how much of it lies in that area, rounded to the nearest
// value. Unlike GLU, the area stops at the picture's edges instead of
// wrapping round to the opposite one.
std::vector<unsigned char> resampleArea(const std::vector<unsigned char>& source, int width,
                                        int height, int channels, int targetWidth,
                                        int targetHeight);

// The next mipmap level of a picture: half as wide and half as high (never
// below 1), each pixel the rounded mean of the two or four it replaces.
std::vector<unsigned char> halvePicture(const std::vector<unsigned char>& source, int width,
                                        int height, int channels);
