// What the page's runtime must hold beyond what the game's C++ calls: the
// game's page (platform/web/Page.cpp) keeps the runtime alive with
// runtimeKeepalivePush and leaves it by emscripten_force_exit; its
// start-up's later work comes back through callUserCallback and dynCall.
mergeInto(LibraryManager.library, {
  zavrelle_page_needs__deps: ['$dynCall', '$runtimeKeepalivePush',
                              'emscripten_force_exit', '$callUserCallback'],
  zavrelle_page_needs: function() {},

  // The mouse's buttons that GLUT has been told are held, a bit each
  // (platform/web/Page.cpp tells a warp's motion by them).
  $pageMouse: {pressed: 0},
  zavrelle_page_buttons__deps: ['$pageMouse'],
  zavrelle_page_buttons: function() { return pageMouse.pressed; },

  // GLUT takes every key it knows and every mouse event on the page. The
  // game's own keys go to it; any other, and any key with Ctrl, Alt or Meta,
  // stays the browser's (F5, F11, Ctrl+R). A press counts only when it
  // begins on the canvas, and its release only after such a press, so that
  // a click on the page beside the game never reaches it. The wheel, touch
  // and a page put out of sight are the game's own (platform/web/Page.cpp).
  zavrelle_page_listen__deps: ['$GLUT', '$pageMouse'],
  zavrelle_page_listen: function() {
    var canvas = Module['canvas'];
    var gameKeys = ['Escape', '1', '2', 'p', 'P', 'm', 'M'];
    function forGame(event) {
      return !event.ctrlKey && !event.altKey && !event.metaKey && gameKeys.indexOf(event.key) >= 0;
    }
    var glut = {keydown: GLUT.onKeydown, keyup: GLUT.onKeyup, mousedown: GLUT.onMouseButtonDown,
                mouseup: GLUT.onMouseButtonUp, mousemove: GLUT.onMousemove};
    var ours = {
      keydown: function(event) { if (forGame(event)) glut.keydown(event); },
      keyup: function(event) { if (forGame(event)) glut.keyup(event); },
      mousedown: function(event) {
        _zavrelle_mouse_used();
        if (event.target !== canvas) return;
        pageMouse.pressed |= 1 << event.button;
        glut.mousedown(event);
      },
      mouseup: function(event) {
        if (!(pageMouse.pressed & (1 << event.button))) return;
        pageMouse.pressed &= ~(1 << event.button);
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

  // The game's sound (platform/PageSound.h), mixed by the browser on its
  // audio thread: the voices and the looping music are buffers of decoded
  // sound, played through one gain, which a mute turns down to nothing. A
  // pause suspends the whole context, which holds every sound where it is.
  $pageSound: {context: null, gain: null, started: false, paused: false, closed: false,
               voices: [], sounding: [], music: null, request: null},
  // An Escape that is the very first gesture closes the context before the
  // page's own listener gets to start it, and a closing context still calls
  // itself suspended: it is never resumed, and what the browser may still
  // refuse is nobody's fault.
  $resumeSound__deps: ['$pageSound'],
  $resumeSound: function() {
    if (pageSound.closed) return;
    pageSound.context.resume().catch(function() {});
  },
  zavrelle_sound_open__deps: ['$pageSound', '$resumeSound'],
  zavrelle_sound_open: function() {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    var sound = pageSound, context = new Context();
    sound.context = context;
    sound.gain = context.createGain();
    sound.gain.connect(context.destination);
    context.addEventListener('statechange', function() {
      if (context.state !== 'running' || sound.started) return;
      sound.started = true;
      // Music that came before the sound could start starts now.
      if (sound.music) sound.music.start();
    });
    // The browser lets sound start from a player's gesture alone: a click,
    // a key, or a touch as it ends (a touch's start may not), and not while
    // the game is paused meanwhile.
    ['mousedown', 'keydown', 'touchend'].forEach(function(name) {
      document.addEventListener(name, function() {
        if (!sound.started && !sound.paused && context.state === 'suspended') resumeSound();
      }, true);
    });
    // For the page's hint that sound waits for a click.
    Module['audioContext'] = context;
    return 1;
  },
  zavrelle_sound_close__deps: ['$pageSound'],
  zavrelle_sound_close: function() {
    pageSound.request = null;
    if (!pageSound.context || pageSound.closed) return;
    pageSound.closed = true;
    pageSound.context.close();
  },
  zavrelle_sound_voice__deps: ['$pageSound'],
  zavrelle_sound_voice: function(number, samples, frames, channels, rate) {
    var sound = pageSound, buffer = sound.context.createBuffer(channels, frames, rate);
    for (var c = 0; c < channels; c++) {
      var out = buffer.getChannelData(c), at = (samples >> 1) + c;
      for (var i = 0; i < frames; i++, at += channels) out[i] = HEAP16[at] / 32768;
    }
    sound.voices[number] = buffer;
    sound.sounding[number] = [];
  },
  zavrelle_sound_play__deps: ['$pageSound'],
  zavrelle_sound_play: function(number, playbacks) {
    var sound = pageSound, buffer = sound.voices[number];
    // Before the first gesture a voice would only wait, and sound late.
    if (!buffer || sound.context.state !== 'running') return;
    var sounding = sound.sounding[number];
    if (sounding.length === playbacks) {
      var oldest = sounding.shift();
      oldest.onended = null;
      oldest.stop();
    }
    var source = sound.context.createBufferSource();
    source.buffer = buffer;
    source.connect(sound.gain);
    source.onended = function() { sounding.splice(sounding.indexOf(source), 1); };
    source.start();
    sounding.push(source);
  },
  zavrelle_sound_music__deps: ['$pageSound'],
  zavrelle_sound_music: function(bytes, size, refusal) {
    var sound = pageSound, context = sound.context;
    // Music plays from the moment both it and the sound have started.
    if (sound.music && sound.started) sound.music.stop();
    sound.music = null;
    var request = sound.request = {};
    if (refusal) console.warn('Zavrelle plays without its music: ' + UTF8ToString(refusal));
    if (!bytes) return;
    context.decodeAudioData(HEAPU8.slice(bytes, bytes + size).buffer).then(function(buffer) {
      // A later music, or the game's end, came first.
      if (sound.request !== request) return;
      var music = sound.music = context.createBufferSource();
      music.buffer = buffer;
      // The loop is seamless: the decoder drops the encoder's silence at
      // either end.
      music.loop = true;
      music.connect(sound.gain);
      if (sound.started) music.start();
    }, function(error) {
      // As with a missing file, the game plays on without its music.
      if (sound.request === request) console.warn('Zavrelle plays without its music: ' + error.message);
    });
  },
  zavrelle_sound_pause__deps: ['$pageSound', '$resumeSound'],
  zavrelle_sound_pause: function(paused) {
    var sound = pageSound;
    sound.paused = !!paused;
    // Sound that never started waits for a gesture instead.
    if (!sound.started || sound.closed) return;
    if (paused) sound.context.suspend();
    else resumeSound();
  },
  zavrelle_sound_mute__deps: ['$pageSound'],
  zavrelle_sound_mute: function(muted) {
    pageSound.gain.gain.value = muted ? 0 : 1;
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
