/*
 * Carries out the game's GL calls on a GL that has no display lists or attribute stacks. A
 * recorded call goes through perform, which keeps it in the list being made, runs it now, or both;
 * run then hands it to the vertex batch or, without batching, to the GlTarget. Replayed lists come
 * back into run by way of runCall. Tracked settings are also copied into state, from which the
 * attribute stacks save and restore. Enables, the alpha test and texture parameters flush the
 * batch before they change, so that vertices already batched are drawn with the old settings.
 */
#include "platform/web/GlLayer.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace {

// GL's own stack depths: a push beyond them is refused.
constexpr std::size_t ATTRIB_STACK_DEPTH = 16;

// Calls f with the arguments kept in call, each read as f's parameter.
template <typename Returns, typename... Parameters, std::size_t... I>
void invoke(Returns (*f)(Parameters...), const ListCall& call, std::index_sequence<I...>) {
    f(call.argument<Parameters>(static_cast<int>(I))...);
}

// Numbers the parameters from f's own type: for bindTexture, argument 0 is read as a GLenum and
// argument 1 as a GLuint.
template <typename Returns, typename... Parameters>
void invoke(Returns (*f)(Parameters...), const ListCall& call) {
    invoke(f, call, std::index_sequence_for<Parameters...>{});
}

} // namespace

// A cap's position here is its index in GlAttributes::enabled, so GL_TEXTURE_2D is 1 and
// GL_ALPHA_TEST is 4. shade looks up these two without checking for -1, so both must stay in the
// table.
const unsigned GlAttributes::CAPS[GlAttributes::CAP_COUNT] = {
    GL_LIGHTING, GL_TEXTURE_2D, GL_DEPTH_TEST, GL_BLEND, GL_ALPHA_TEST, GL_CULL_FACE};

int GlAttributes::index(unsigned cap) {
    for (int i = 0; i < CAP_COUNT; ++i) {
        if (CAPS[i] == cap) {
            return i;
        }
    }
    return -1;
}

// While batching, modelview changes go to the batch and not to the GL, whose own modelview is set
// to identity here and then left alone.
GlLayer::GlLayer(const GlTarget& target, bool batching) : gl(target), batched(batching) {
    if (batched) {
        gl.matrixMode(GL_MODELVIEW);
        gl.loadIdentity();
    }
}

// The arguments column brings its own parentheses, so it serves as the argument list of with: the
// Vertex2f row defines vertex2(GLfloat x, GLfloat y), which performs
// ListCall{ListOp::Vertex2f}.with(x, y).
#define RECORDED(Name, Returns, method, parameters, arguments)                                     \
    Returns GlLayer::method parameters {                                                           \
        perform(ListCall{ListOp::Name}.with arguments);                                            \
    }
GL_RECORDED_CALLS(RECORDED)
#undef RECORDED

GLuint GlLayer::genLists(GLsizei range) {
    return lists.generate(range);
}

void GlLayer::newList(GLuint list, GLenum mode) {
    lists.begin(list, mode);
}

void GlLayer::endList() {
    lists.end();
}

// In a list that is only being compiled, just the name is kept. Otherwise the list is replayed at
// once, each call reaching run through runCall.
void GlLayer::callList(GLuint list) {
    if (lists.record(ListCall{ListOp::CallList}.with(list))) {
        lists.call(list, runCall, this);
    }
}

void GlLayer::callLists(GLsizei count, GLenum type, const GLvoid* names) {
    for (int i = 0; i < count; ++i) {
        unsigned name = 0;
        if (type == GL_UNSIGNED_BYTE) {
            name = static_cast<const std::uint8_t*>(names)[i];
        } else if (type == GL_UNSIGNED_SHORT) {
            name = static_cast<const std::uint16_t*>(names)[i];
        } else if (type == GL_UNSIGNED_INT) {
            name = static_cast<const std::uint32_t*>(names)[i];
        } else {
            return;
        }
        // The base turns character codes into list names: with a base of 1000, the byte 65 calls
        // list 1065.
        callList(state.listBase + name);
    }
}

void GlLayer::listBase(GLuint base) {
    state.listBase = base;
}

void GlLayer::perform(const ListCall& call) {
    if (lists.record(call)) {
        run(call);
    }
}

// A recorded call, whether it comes straight from the game or from a list
// being replayed.
void GlLayer::run(const ListCall& call) {
    // Kept with or without batching: the batch takes the colour with each vertex, and pushAttrib
    // saves it. A colour set inside a replayed list therefore stays current after the list.
    if (call.op == ListOp::Color4f) {
        for (int i = 0; i < 4; ++i) {
            state.color[i] = call.argument<float>(i);
        }
    }
    if (batched) {
        runBatched(call);
    } else {
        runOnGl(call);
    }
}

// What the batch can take itself returns from the switch. What breaks out, a bind to another
// texture target or a matrix call outside GL_MODELVIEW, goes to the GL after a flush, so that the
// drawing order holds.
void GlLayer::runBatched(const ListCall& call) {
    bool modelview = state.matrixMode == GL_MODELVIEW;
    switch (call.op) {
    case ListOp::BindTexture:
        if (call.argument<GLenum>(0) != GL_TEXTURE_2D) {
            break;
        }
        batch.bindTexture(call.argument<GLuint>(1), gl);
        return;
    case ListOp::Begin:
        batch.begin(call.argument<GLenum>(0), gl);
        return;
    case ListOp::End:
        batch.end(gl);
        return;
    case ListOp::Vertex2f:
        batch.vertex(call.argument<GLfloat>(0), call.argument<GLfloat>(1), 0, state.color);
        return;
    case ListOp::Vertex3f:
        batch.vertex(call.argument<GLfloat>(0), call.argument<GLfloat>(1),
                     call.argument<GLfloat>(2), state.color);
        return;
    case ListOp::TexCoord2f:
        batch.texCoord(call.argument<GLfloat>(0), call.argument<GLfloat>(1));
        return;
    // Nothing left to do for a colour: run has already put it in state, where the vertex cases
    // read it.
    case ListOp::Color4f:
    case ListOp::CallList:
        return;
    case ListOp::PushMatrix:
    case ListOp::PopMatrix:
    case ListOp::Translatef:
    case ListOp::Rotatef:
    case ListOp::Scalef:
        if (!modelview) {
            break;
        }
        if (call.op == ListOp::PushMatrix) {
            batch.push();
        } else if (call.op == ListOp::PopMatrix) {
            batch.pop();
        } else if (call.op == ListOp::Translatef) {
            batch.translate(call.argument<GLfloat>(0), call.argument<GLfloat>(1),
                            call.argument<GLfloat>(2));
        } else if (call.op == ListOp::Rotatef) {
            batch.rotate(call.argument<GLfloat>(0), call.argument<GLfloat>(1),
                         call.argument<GLfloat>(2), call.argument<GLfloat>(3));
        } else {
            batch.scale(call.argument<GLfloat>(0), call.argument<GLfloat>(1),
                        call.argument<GLfloat>(2));
        }
        return;
    }
    flush();
    runOnGl(call);
}

void GlLayer::flush() {
    if (batched) {
        batch.flush(gl);
    }
}

// The one place where a recorded call reaches the GL as itself.
void GlLayer::runOnGl(const ListCall& call) {
    switch (call.op) {
// Makes one case for each recorded call, so that Translatef becomes invoke(gl.translate, call).
#define REPLAY(Name, Returns, method, parameters, arguments)                                       \
    case ListOp::Name:                                                                             \
        invoke(gl.method, call);                                                                   \
        break;
        GL_RECORDED_CALLS(REPLAY)
#undef REPLAY
    case ListOp::CallList:
        break;
    }
}

void GlLayer::runCall(const ListCall& call, void* layer) {
    static_cast<GlLayer*>(layer)->run(call);
}

// The flush has to come before the change and shade after it, or batched vertices would be drawn
// with the new setting. A cap outside CAPS still reaches the GL but is not remembered, so
// popAttrib does not bring it back.
void GlLayer::setEnabled(unsigned cap, bool on) {
    flush();
    int i = GlAttributes::index(cap);
    if (i >= 0) {
        state.enabled[i] = on;
    }
    if (on) {
        gl.enable(cap);
    } else {
        gl.disable(cap);
    }
    shade();
}

// Copies the fixed-function state into the batch's shading. A disabled alpha test becomes
// GL_ALWAYS, which passes every fragment, so the batch needs no separate flag for it.
void GlLayer::shade() {
    batch.shading.textured = state.enabled[GlAttributes::index(GL_TEXTURE_2D)];
    batch.shading.alphaFunc =
        state.enabled[GlAttributes::index(GL_ALPHA_TEST)] ? alphaTestFunc : GL_ALWAYS;
    batch.shading.alphaRef = alphaTestRef;
}

void GlLayer::enable(GLenum cap) {
    setEnabled(cap, true);
}

void GlLayer::disable(GLenum cap) {
    setEnabled(cap, false);
}

// Caps in the table are answered from the copy in state, without asking the GL.
GLboolean GlLayer::isEnabled(GLenum cap) {
    int i = GlAttributes::index(cap);
    if (i < 0) {
        return gl.isEnabled(cap);
    }
    return state.enabled[i] ? GL_TRUE : GL_FALSE;
}

// While batching, the modelview is the batch's own. Any other matrix, such as the projection, is
// the GL's, so what is batched must be drawn before it changes.
void GlLayer::loadIdentity() {
    if (batched && state.matrixMode == GL_MODELVIEW) {
        batch.loadIdentity();
        return;
    }
    flush();
    gl.loadIdentity();
}

void GlLayer::multMatrix(const GLfloat* m) {
    if (batched && state.matrixMode == GL_MODELVIEW) {
        batch.multiply(m);
        return;
    }
    flush();
    gl.multMatrix(m);
}

// The GL's modelview stays at identity while batching, so the real one has to be read from the
// batch.
void GlLayer::getFloats(GLenum name, GLfloat* values) {
    if (batched && name == GL_MODELVIEW_MATRIX) {
        const VertexBatch::Matrix& m = batch.modelview();
        std::copy(m.begin(), m.end(), values);
        return;
    }
    gl.getFloats(name, values);
}

// Needs no flush: it changes no matrix, only which one the later matrix calls act on.
void GlLayer::matrixMode(GLenum mode) {
    state.matrixMode = mode;
    gl.matrixMode(mode);
}

void GlLayer::pixelStore(GLenum name, GLint value) {
    if (name == GL_UNPACK_ALIGNMENT) {
        state.unpackAlignment = value;
    }
    // WebGL 1 has no row length; 0, the only one the game sets, means rows
    // packed tight, which is all WebGL does.
    if (name == GL_UNPACK_ROW_LENGTH && value == 0) {
        return;
    }
    flush();
    gl.pixelStore(name, value);
}

void GlLayer::texParameter(GLenum target, GLenum name, GLint value) {
    // WebGL 1 has no last mipmap level; every level is uploaded anyway.
    if (name != GL_TEXTURE_MAX_LEVEL) {
        flush();
        gl.texParameter(target, name, value);
    }
}

// Flushes under the old test before storing the new one, which shade then passes to the batch. A
// reference of 1.5 is kept as 1.
void GlLayer::alphaFunc(GLenum func, GLclampf ref) {
    flush();
    alphaTestFunc = func;
    // GL keeps the reference clamped to [0, 1].
    alphaTestRef = std::clamp(ref, 0.0f, 1.0f);
    gl.alphaFunc(func, ref);
    shade();
}

void GlLayer::save(std::vector<Saved>& stack, unsigned mask) {
    // A push beyond the GL's own depth is an error the GL ignores too.
    if (stack.size() < ATTRIB_STACK_DEPTH) {
        // The whole state is copied whatever the mask says; the mask is applied when the entry is
        // popped.
        stack.push_back({mask, state});
    }
}

void GlLayer::pushAttrib(GLbitfield mask) {
    save(server, mask);
}

void GlLayer::popAttrib() {
    if (server.empty()) {
        return;
    }
    // restore reads the entry by reference, so it may be removed only afterwards.
    restore(server.back());
    server.pop_back();
}

void GlLayer::pushClientAttrib(GLbitfield mask) {
    save(client, mask);
}

// Restores the unpack alignment alone, and only if the push asked for pixel storage. An unchanged
// value skips pixelStore and the flush it would cause.
void GlLayer::popClientAttrib() {
    if (client.empty()) {
        return;
    }
    const Saved& saved = client.back();
    if ((saved.mask & GL_CLIENT_PIXEL_STORE_BIT) != 0 &&
        saved.state.unpackAlignment != state.unpackAlignment) {
        pixelStore(GL_UNPACK_ALIGNMENT, saved.state.unpackAlignment);
    }
    client.pop_back();
}

// Brings back the groups named in the mask through the same methods the game calls, so the GL, the
// batch and state stay in step. Caps are compared first: if one of the six differs, setEnabled
// runs once and the batch is flushed once, not six times.
void GlLayer::restore(const Saved& saved) {
    const GlAttributes& old = saved.state;
    if ((saved.mask & GL_CURRENT_BIT) != 0) {
        color(old.color[0], old.color[1], old.color[2], old.color[3]);
    }
    if ((saved.mask & GL_ENABLE_BIT) != 0) {
        for (int i = 0; i < GlAttributes::CAP_COUNT; ++i) {
            if (old.enabled[i] != state.enabled[i]) {
                setEnabled(GlAttributes::CAPS[i], old.enabled[i]);
            }
        }
    }
    if ((saved.mask & GL_TRANSFORM_BIT) != 0 && old.matrixMode != state.matrixMode) {
        matrixMode(old.matrixMode);
    }
    // The list base exists only in the layer, so there is nothing to tell the GL.
    if ((saved.mask & GL_LIST_BIT) != 0) {
        state.listBase = old.listBase;
    }
}
