// JavaScript linked into the game.
mergeInto(LibraryManager.library, {
  // SDL2's browser audio calls these helpers of Emscripten's without asking for them.
  zv_sdl_deps: function () {},
  zv_sdl_deps__deps: ['$autoResumeAudioContext', '$dynCall'],
  // Where a touch opens the game's text field, for the page (zorvane_page.js).
  zv_text_field: function (x, y, w, h) {
    if (Module.zvTextField) Module.zvTextField(x, y, w, h);
  },
});
