#pragma once

#include <GL/gl.h>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

// What OpenGL's feedback mode reports of the polygons a drawing would make:
// window coordinates and texture coordinates of every vertex, after the
// matrices and culling, without touching a pixel.
struct FeedbackVertex {
    float x, y, z;
    float s, t;
};
using FeedbackPolygon = std::vector<FeedbackVertex>;

inline std::vector<FeedbackPolygon> capturePolygons(const std::function<void()>& draw) {
    // Per vertex: x, y, z, the RGBA colour and the four texture coordinates.
    constexpr int VERTEX_FLOATS = 3 + 4 + 4;
    std::vector<GLfloat> buffer(1 << 16);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR_TEXTURE, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    GLint used = glRenderMode(GL_RENDER);
    std::vector<FeedbackPolygon> polygons;
    for (GLint i = 0; i < used;) {
        GLint token = static_cast<GLint>(buffer[i++]);
        if (token == GL_POLYGON_TOKEN) {
            GLint count = static_cast<GLint>(buffer[i++]);
            FeedbackPolygon polygon;
            for (GLint v = 0; v < count; ++v, i += VERTEX_FLOATS) {
                const GLfloat* f = &buffer[i];
                polygon.push_back({f[0], f[1], f[2], f[7], f[8]});
            }
            polygons.push_back(polygon);
        } else if (token == GL_PASS_THROUGH_TOKEN) {
            ++i;
        } else if (token == GL_POINT_TOKEN || token == GL_BITMAP_TOKEN ||
                   token == GL_DRAW_PIXEL_TOKEN || token == GL_COPY_PIXEL_TOKEN) {
            i += VERTEX_FLOATS;
        } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
            i += 2 * VERTEX_FLOATS;
        } else {
            break;
        }
    }
    return polygons;
}

struct Extent {
    float minX, minY, maxX, maxY;
};

// The bounding box in window coordinates of all the polygons.
inline Extent extentOf(const std::vector<FeedbackPolygon>& polygons) {
    Extent e{1e30f, 1e30f, -1e30f, -1e30f};
    for (const FeedbackPolygon& polygon : polygons) {
        for (const FeedbackVertex& v : polygon) {
            e.minX = v.x < e.minX ? v.x : e.minX;
            e.minY = v.y < e.minY ? v.y : e.minY;
            e.maxX = v.x > e.maxX ? v.x : e.maxX;
            e.maxY = v.y > e.maxY ? v.y : e.maxY;
        }
    }
    return e;
}

// Whether the drawing made no polygon at all; if it made some, how many and
// over which window pixels.
inline testing::AssertionResult drewNothing(const std::vector<FeedbackPolygon>& polygons) {
    if (polygons.empty()) {
        return testing::AssertionSuccess() << "no polygon";
    }
    Extent e = extentOf(polygons);
    return testing::AssertionFailure() << polygons.size() << " polygons over window x " << e.minX
                                       << " to " << e.maxX << ", y " << e.minY << " to " << e.maxY;
}
