#include "platform/web/Page.h"

#include "platform/web/PagePointer.h"

#include <emscripten.h>

namespace {

PagePointer pointer;

int pageX() {
    return EM_ASM_INT({ return Browser.mouseX; });
}

int pageY() {
    return EM_ASM_INT({ return Browser.mouseY; });
}

// What the X server does after a warp: a motion event where the pointer now
// is, a drag while a button is held, after the event being handled.
void deliverWarp(void*) {
    EM_ASM({
        var motion = GLUT.buttons ? GLUT.motionFunc : GLUT.passiveMotionFunc;
        if (motion) {
            dynCall("vii", motion, [ Browser.mouseX, Browser.mouseY ]);
        }
    });
}

} // namespace

void gamePointer(int& x, int& y) {
    x = pointer.gameX(pageX());
    y = pointer.gameY(pageY());
}

void warpGamePointer(int x, int y) {
    pointer.warp(x, y, pageX(), pageY());
    emscripten_async_call(deliverWarp, nullptr, 0);
}

void preparePage() {
    // The runtime ends the program once no timer it knows of is waiting,
    // and a paused game has none: the page's frames and events are not
    // counted. Only leavePage ends it.
    EM_ASM({ runtimeKeepalivePush(); });
    // GLUT listens on the window's capture phase: a listener there sees an
    // event only after those registered before it, so GLUT's goes last.
    EM_ASM({
        window.removeEventListener("keydown", GLUT.onKeydown, true);
        window.addEventListener(
            "keydown",
            function(event) {
                if (event.repeat) {
                    event.stopImmediatePropagation();
                }
            },
            true);
        window.addEventListener("keydown", GLUT.onKeydown, true);
    });
}

void leavePage(int status) {
    // The release of the click that ended the game comes after the end.
    static bool left = false;
    if (left) {
        return;
    }
    left = true;
    // The runtime's exit ends in a throw that only its own event loop
    // expects; from GLUT's event handlers it would reach the console.
    EM_ASM(
        {
            try {
                _emscripten_force_exit($0);
            } catch (e) {
                if (!(e instanceof ExitStatus)) {
                    throw e;
                }
            }
        },
        status);
}

void callAfterFrame(void (*work)()) {
    EM_ASM(
        {
            var work = $0;
            requestAnimationFrame(function() {
                setTimeout(function() {
                    if (!ABORT && !runtimeExited) {
                        callUserCallback(function() { dynCall("v", work); });
                    }
                });
            });
        },
        work);
}
