// What the page's runtime must hold beyond what the game's C++ calls: SDL's
// sound resumes its audio context on the first click or key through
// autoResumeAudioContext and calls back through dynCall, and the game's way
// out of the page (platform/web/Page.cpp) is emscripten_force_exit.
mergeInto(LibraryManager.library, {
  zavrelle_page_needs__deps: ['$autoResumeAudioContext', '$dynCall', 'emscripten_force_exit'],
  zavrelle_page_needs: function() {},
});
