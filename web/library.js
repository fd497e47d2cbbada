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
});
