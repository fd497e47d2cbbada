// What the page's runtime must hold beyond what the game's C++ calls: SDL's
// sound resumes its audio context on the first click or key through
// autoResumeAudioContext and calls back through dynCall; the game's page
// (platform/web/Page.cpp) keeps the runtime alive with runtimeKeepalivePush
// and leaves it by emscripten_force_exit; its start-up's later work comes
// back through callUserCallback.
mergeInto(LibraryManager.library, {
  zavrelle_page_needs__deps: ['$autoResumeAudioContext', '$dynCall', '$runtimeKeepalivePush',
                              'emscripten_force_exit', '$callUserCallback'],
  zavrelle_page_needs: function() {},

  // GLUT takes every key it knows and every mouse event on the page. The
  // game's own keys go to it; any other, and any key with Ctrl, Alt or Meta,
  // stays the browser's (F5, F11, Ctrl+R). A press counts only when it
  // begins on the canvas, and its release only after such a press, so that
  // a click on the page beside the game never reaches it. The wheel, touch
  // and a page put out of sight are the game's own (platform/web/Page.cpp).
  zavrelle_page_listen__deps: ['$GLUT'],
  zavrelle_page_listen: function() {
    var canvas = Module['canvas'];
    var gameKeys = ['Escape', '1', '2', 'p', 'P', 'm', 'M'];
    function forGame(event) {
      return !event.ctrlKey && !event.altKey && !event.metaKey && gameKeys.indexOf(event.key) >= 0;
    }
    var pressed = 0;
    var glut = {keydown: GLUT.onKeydown, keyup: GLUT.onKeyup, mousedown: GLUT.onMouseButtonDown,
                mouseup: GLUT.onMouseButtonUp, mousemove: GLUT.onMousemove};
    var ours = {
      keydown: function(event) { if (forGame(event)) glut.keydown(event); },
      keyup: function(event) { if (forGame(event)) glut.keyup(event); },
      mousedown: function(event) {
        _zavrelle_mouse_used();
        if (event.target !== canvas) return;
        pressed |= 1 << event.button;
        glut.mousedown(event);
      },
      mouseup: function(event) {
        if (!(pressed & (1 << event.button))) return;
        pressed &= ~(1 << event.button);
        glut.mouseup(event);
      },
      mousemove: function(event) {
        _zavrelle_mouse_used();
        glut.mousemove(event);
      },
    };
    // GLUT listens on the window's capture phase, where the page's own
    // filter of key repeats already stands before it: each of ours takes
    // GLUT's place in the same order.
    Object.keys(glut).forEach(function(name) {
      window.removeEventListener(name, glut[name], true);
      window.addEventListener(name, ours[name], true);
    });

    // GLUT makes each notch of the wheel a click, from a listener that
    // cannot keep the page from scrolling; over the canvas the wheel does
    // nothing at all.
    window.removeEventListener('mousewheel', GLUT.onMouseWheel, true);
    window.removeEventListener('DOMMouseScroll', GLUT.onMouseWheel, true);
    canvas.addEventListener('wheel', function(event) { event.preventDefault(); }, {passive: false});

    // GLUT makes every touch a drag of the left button; the game's touch
    // scheme (platform/web/TouchGestures) takes them instead, in the game's
    // window pixels however large the page shows the canvas.
    ['touchstart', 'touchmove', 'touchend'].forEach(function(name) {
      window.removeEventListener(name, GLUT.touchHandler, true);
    });
    var kinds = {touchstart: 0, touchmove: 1, touchend: 2, touchcancel: 3};
    Object.keys(kinds).forEach(function(name) {
      canvas.addEventListener(name, function(event) {
        // No scrolling, zooming or made-up mouse events either; nor does the
        // sound try to start on a touchstart, which the browser refuses with a
        // warning: the page starts it as the touch ends.
        event.preventDefault();
        event.stopImmediatePropagation();
        var box = canvas.getBoundingClientRect();
        for (var i = 0; i < event.changedTouches.length; i++) {
          var t = event.changedTouches[i];
          _zavrelle_touch(kinds[name], t.identifier,
                          (t.clientX - box.left) * canvas.width / box.width,
                          (t.clientY - box.top) * canvas.height / box.height, event.timeStamp);
        }
      }, {passive: false});
    });

    document.addEventListener('visibilitychange', function() {
      if (document.hidden && !ABORT) _zavrelle_hidden();
    });
    // The page's buttons: pause, mute and quit press the game's keys.
    Module['pressKey'] = function(key) { if (!ABORT) _zavrelle_key(key); };
    Module['muted'] = function() { return !ABORT && _zavrelle_muted() !== 0; };
  },

  // GLUT calls the idle function from a timer of its own every 4 ms, and
  // those timers cost the page more than drawing its frames. The game's idle
  // asks for the next frame; once one is asked for, the idle has nothing to
  // do until it is drawn, and goes on right after it, in the same animation
  // frame. A replay's idle that waits for its frame's time goes on by timer.
  glutIdleFunc__deps: ['$GLUT', '$Browser', '$safeSetTimeout'],
  glutIdleFunc: function(func) {
    function callback() {
      if (GLUT.idleFunc) {
        {{{ makeDynCall('v', 'GLUT.idleFunc') }}}();
        if (GLUT.requestedAnimationFrame) {
          Browser.safeRequestAnimationFrame(callback);
        } else {
          safeSetTimeout(callback, 4);
        }
      }
    }
    if (!GLUT.idleFunc) {
      safeSetTimeout(callback, 0);
    }
    GLUT.idleFunc = func;
  },
});
