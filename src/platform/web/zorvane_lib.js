// JavaScript linked into the game.
mergeInto(LibraryManager.library, {
  // SDL2's browser audio calls these helpers of Emscripten's without asking for them.
  zv_sdl_deps: function () {},
  zv_sdl_deps__deps: ['$autoResumeAudioContext', '$dynCall'],
});
