#include "platform/web/GlLayer.h"

#include <cstdint>

namespace {

constexpr unsigned CURRENT_BIT = 0x00000001;
constexpr unsigned LIST_BIT = 0x00020000;
constexpr unsigned ENABLE_BIT = 0x00002000;
constexpr unsigned TRANSFORM_BIT = 0x00001000;
constexpr unsigned CLIENT_PIXEL_STORE_BIT = 0x00000001;
constexpr unsigned UNSIGNED_BYTE = 0x1401;
constexpr unsigned UNSIGNED_SHORT = 0x1403;
constexpr unsigned UNSIGNED_INT = 0x1405;
constexpr unsigned UNPACK_ALIGNMENT = 0x0CF5;
constexpr unsigned UNPACK_ROW_LENGTH = 0x0CF2;

// GL's own stack depths: a push beyond them is refused.
constexpr std::size_t ATTRIB_STACK_DEPTH = 16;

} // namespace

// GL_LIGHTING, GL_TEXTURE_2D, GL_DEPTH_TEST, GL_BLEND, GL_ALPHA_TEST, GL_CULL_FACE.
const unsigned GlAttributes::CAPS[GlAttributes::CAP_COUNT] = {0x0B50, 0x0DE1, 0x0B71,
                                                              0x0BE2, 0x0BC0, 0x0B44};

int GlAttributes::index(unsigned cap) {
    for (int i = 0; i < CAP_COUNT; ++i) {
        if (CAPS[i] == cap) {
            return i;
        }
    }
    return -1;
}

GlLayer::GlLayer(const GlTarget& target) : gl(target) {}

unsigned GlLayer::genLists(int range) {
    return lists.generate(range);
}

void GlLayer::newList(unsigned list, unsigned mode) {
    lists.begin(list, mode);
}

void GlLayer::endList() {
    lists.end();
}

void GlLayer::callList(unsigned list) {
    ListCall call{ListOp::CALL_LIST, list};
    if (lists.record(call)) {
        lists.call(list, runCall, this);
    }
}

void GlLayer::callLists(int count, unsigned type, const void* names) {
    for (int i = 0; i < count; ++i) {
        unsigned name = 0;
        if (type == UNSIGNED_BYTE) {
            name = static_cast<const std::uint8_t*>(names)[i];
        } else if (type == UNSIGNED_SHORT) {
            name = static_cast<const std::uint16_t*>(names)[i];
        } else if (type == UNSIGNED_INT) {
            name = static_cast<const std::uint32_t*>(names)[i];
        } else {
            return;
        }
        callList(state.listBase + name);
    }
}

void GlLayer::listBase(unsigned base) {
    state.listBase = base;
}

void GlLayer::bindTexture(unsigned target, unsigned texture) {
    perform({ListOp::BIND_TEXTURE, texture, {static_cast<float>(target)}});
}

void GlLayer::begin(unsigned mode) {
    perform({ListOp::BEGIN, mode});
}

void GlLayer::end() {
    perform({ListOp::END});
}

void GlLayer::vertex(float x, float y, float z) {
    perform({ListOp::VERTEX, 0, {x, y, z}});
}

void GlLayer::texCoord(float s, float t) {
    perform({ListOp::TEX_COORD, 0, {s, t}});
}

void GlLayer::color(float r, float g, float b, float a) {
    perform({ListOp::COLOR, 0, {r, g, b, a}});
}

void GlLayer::pushMatrix() {
    perform({ListOp::PUSH_MATRIX});
}

void GlLayer::popMatrix() {
    perform({ListOp::POP_MATRIX});
}

void GlLayer::translate(float x, float y, float z) {
    perform({ListOp::TRANSLATE, 0, {x, y, z}});
}

void GlLayer::rotate(float angle, float x, float y, float z) {
    perform({ListOp::ROTATE, 0, {angle, x, y, z}});
}

void GlLayer::scale(float x, float y, float z) {
    perform({ListOp::SCALE, 0, {x, y, z}});
}

void GlLayer::perform(const ListCall& call) {
    if (lists.record(call)) {
        run(call);
    }
}

// The one place where a call reaches the browser's GL, whether it comes
// straight from the game or from a list being replayed.
void GlLayer::run(const ListCall& c) {
    switch (c.op) {
    case ListOp::BIND_TEXTURE:
        gl.bindTexture(static_cast<unsigned>(c.v[0]), c.name);
        break;
    case ListOp::BEGIN:
        gl.begin(c.name);
        break;
    case ListOp::END:
        gl.end();
        break;
    case ListOp::VERTEX:
        gl.vertex(c.v[0], c.v[1], c.v[2]);
        break;
    case ListOp::TEX_COORD:
        gl.texCoord(c.v[0], c.v[1]);
        break;
    case ListOp::COLOR:
        for (int i = 0; i < 4; ++i) {
            state.color[i] = c.v[i];
        }
        gl.color(c.v[0], c.v[1], c.v[2], c.v[3]);
        break;
    case ListOp::PUSH_MATRIX:
        gl.pushMatrix();
        break;
    case ListOp::POP_MATRIX:
        gl.popMatrix();
        break;
    case ListOp::TRANSLATE:
        gl.translate(c.v[0], c.v[1], c.v[2]);
        break;
    case ListOp::ROTATE:
        gl.rotate(c.v[0], c.v[1], c.v[2], c.v[3]);
        break;
    case ListOp::SCALE:
        gl.scale(c.v[0], c.v[1], c.v[2]);
        break;
    case ListOp::CALL_LIST:
        break;
    }
}

void GlLayer::runCall(const ListCall& call, void* layer) {
    static_cast<GlLayer*>(layer)->run(call);
}

void GlLayer::setEnabled(unsigned cap, bool on) {
    int i = GlAttributes::index(cap);
    if (i >= 0) {
        state.enabled[i] = on;
    }
    if (on) {
        gl.enable(cap);
    } else {
        gl.disable(cap);
    }
}

void GlLayer::enable(unsigned cap) {
    setEnabled(cap, true);
}

void GlLayer::disable(unsigned cap) {
    setEnabled(cap, false);
}

bool GlLayer::isEnabled(unsigned cap) const {
    int i = GlAttributes::index(cap);
    return i >= 0 && state.enabled[i];
}

void GlLayer::matrixMode(unsigned mode) {
    state.matrixMode = mode;
    gl.matrixMode(mode);
}

void GlLayer::pixelStore(unsigned name, int value) {
    if (name == UNPACK_ALIGNMENT) {
        state.unpackAlignment = value;
    }
    // WebGL 1 has no row length; 0, the only one the game sets, means rows
    // packed tight, which is all WebGL does.
    if (name == UNPACK_ROW_LENGTH && value == 0) {
        return;
    }
    gl.pixelStore(name, value);
}

void GlLayer::pushAttrib(unsigned mask) {
    if (server.size() < ATTRIB_STACK_DEPTH) {
        server.push_back({mask, state});
    }
}

void GlLayer::popAttrib() {
    if (server.empty()) {
        return;
    }
    restore(server.back());
    server.pop_back();
}

void GlLayer::pushClientAttrib(unsigned mask) {
    if (client.size() < ATTRIB_STACK_DEPTH) {
        client.push_back({mask, state});
    }
}

void GlLayer::popClientAttrib() {
    if (client.empty()) {
        return;
    }
    const Saved& saved = client.back();
    if ((saved.mask & CLIENT_PIXEL_STORE_BIT) != 0 &&
        saved.state.unpackAlignment != state.unpackAlignment) {
        pixelStore(UNPACK_ALIGNMENT, saved.state.unpackAlignment);
    }
    client.pop_back();
}

void GlLayer::restore(const Saved& saved) {
    const GlAttributes& old = saved.state;
    if ((saved.mask & CURRENT_BIT) != 0) {
        color(old.color[0], old.color[1], old.color[2], old.color[3]);
    }
    if ((saved.mask & ENABLE_BIT) != 0) {
        for (int i = 0; i < GlAttributes::CAP_COUNT; ++i) {
            if (old.enabled[i] != state.enabled[i]) {
                setEnabled(GlAttributes::CAPS[i], old.enabled[i]);
            }
        }
    }
    if ((saved.mask & TRANSFORM_BIT) != 0 && old.matrixMode != state.matrixMode) {
        matrixMode(old.matrixMode);
    }
    if ((saved.mask & LIST_BIT) != 0) {
        state.listBase = old.listBase;
    }
}
