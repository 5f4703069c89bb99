// JavaScript helpers that SDL's own browser code calls but does not pull in itself (the
// resume of the sound on the first touch, and calls back into the game's functions), and
// one the page calls itself (a replay's pace).
mergeInto(LibraryManager.library, {
  wexmoor_sdl_helpers__deps: ['$autoResumeAudioContext', '$dynCall', 'emscripten_set_main_loop_timing'],
  wexmoor_sdl_helpers: function () {},
});
