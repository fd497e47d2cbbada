#include "platform/web/Page.h"

#include "platform/PageGame.h"
#include "platform/PageSound.h"
#include "platform/web/PagePointer.h"
#include "platform/web/TouchGestures.h"

#include <GL/glut.h>
#include <emscripten.h>

// The page's own listeners (web/library.js).
extern "C" {
void zavrelle_page_listen();
// The mouse's buttons held since a press on the canvas, a bit for each by
// the browser's numbers, which are GLUT's.
int zavrelle_page_buttons();
}

namespace {

PagePointer pointer;
TouchGestures touch;
// Whether the game's pointer is the touch's, since a finger last touched
// the canvas, or the mouse's.
bool byTouch = false;

// The game's mouse events, made by a finger.
struct TouchedGame : TouchSink {
    void move(int x, int y) override { pageGameMotion(false, x, y); }
    void drag(int x, int y) override { pageGameMotion(true, x, y); }
    void press(int button) override {
        pageGameButton(button, GLUT_DOWN, touch.pointerX, touch.pointerY);
    }
    void release(int button) override {
        pageGameButton(button, GLUT_UP, touch.pointerX, touch.pointerY);
    }
    void blower(double& x, double& y) override { pageGameBlower(x, y); }
};

TouchedGame touchedGame;

// The motion that follows a warp of the touch's pointer.
void deliverTouchWarp(void*) {
    pageGameMotion(touch.twisting, touch.pointerX, touch.pointerY);
}

int pageX() {
    return EM_ASM_INT({ return Browser.mouseX; });
}

int pageY() {
    return EM_ASM_INT({ return Browser.mouseY; });
}

// What the X server does after a warp: a motion event where the pointer now
// is, a drag while a button is held, after the event being handled.
void deliverWarp(void*) {
    pageGameMotion(zavrelle_page_buttons() != 0, pageX(), pageY());
}

} // namespace

void gamePointer(int& x, int& y) {
    if (byTouch) {
        x = touch.pointerX;
        y = touch.pointerY;
        return;
    }
    x = pointer.gameX(pageX());
    y = pointer.gameY(pageY());
}

void warpGamePointer(int x, int y) {
    if (byTouch) {
        touch.warp(x, y);
        emscripten_async_call(deliverTouchWarp, nullptr, 0);
        return;
    }
    pointer.warp(x, y, pageX(), pageY());
    emscripten_async_call(deliverWarp, nullptr, 0);
}

// The page's own listeners call these.
extern "C" {

// kind: 0 start, 1 move, 2 end, 3 cancel; x and y in the game's window
// pixels, ms on the page's clock.
EMSCRIPTEN_KEEPALIVE void zavrelle_touch(int kind, int id, double x, double y, double ms) {
    if (!byTouch) {
        // The finger takes the pointer over where the mouse left it.
        byTouch = true;
        int mouseX = 0;
        int mouseY = 0;
        pageGamePointer(mouseX, mouseY);
        touch.warp(mouseX, mouseY);
    }
    switch (kind) {
    case 0:
        touch.start(id, x, y, ms);
        break;
    case 1:
        touch.move(id, x, y, touchedGame);
        break;
    case 2:
        touch.end(id, x, y, ms, pageGamePlaying(), touchedGame);
        break;
    default:
        touch.cancel(id, touchedGame);
        break;
    }
}

// The mouse moved or pressed on the page: the game's pointer is its again.
EMSCRIPTEN_KEEPALIVE void zavrelle_mouse_used() {
    if (byTouch) {
        byTouch = false;
        // Where the finger left the pointer, the mouse goes on from.
        pointer.warp(touch.pointerX, touch.pointerY, pageX(), pageY());
    }
}

// The page's buttons press the game's keys: P, M and Escape.
EMSCRIPTEN_KEEPALIVE void zavrelle_key(int key) {
    pageGameKey(static_cast<unsigned char>(key));
}

EMSCRIPTEN_KEEPALIVE int zavrelle_muted() {
    return pageGameMuted() ? 1 : 0;
}

// Out of sight, a page gets no frames, but its sound plays on: play pauses.
EMSCRIPTEN_KEEPALIVE void zavrelle_hidden() {
    pageGamePutAway();
}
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
    // GLUT's listeners, put right (web/library.js).
    zavrelle_page_listen();
}

void leavePage(int status) {
    // The release of the click that ended the game comes after the end.
    static bool left = false;
    if (left) {
        return;
    }
    left = true;
    // The browser's sound would play on after the program.
    closePageSound();
    // The page's closing panel tells how the game ended.
    EM_ASM({ Module["ending"] = $0; }, pageGameState());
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
