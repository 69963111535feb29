// The page around the game: the command line from the address's query, the save folder in
// the browser's storage, and what the page's own scripts (and tests) can ask of the game.
'use strict';
(function () {
  const query = new URLSearchParams(location.search);
  const headless = query.get('headless') === '1';
  const messageBox = document.getElementById('message');
  const loading = document.getElementById('loading');

  function showMessage(text) {
    window.zorvane.notices.push(text);
    messageBox.textContent = messageBox.textContent ? messageBox.textContent + '\n' + text : text;
    messageBox.style.display = 'block';
    if (loading) loading.style.display = 'none';
  }

  window.zorvane = {
    done: false,
    error: null,
    notices: [],  // every message the page has shown the player
    state: () => JSON.parse(Module.UTF8ToString(Module._zv_web_state())),
    // With frame-hashes=1, once done: the state's hash after every frame, as --frame-hashes writes.
    frameHashes: () => FS.readFile('/run/frame-hashes.txt', { encoding: 'utf8' }).split('\n').filter(Boolean),
  };

  function fail(text) {
    window.zorvane.error = text;
    showMessage(text);
  }

  // The browser's back gesture or button is the phone's back key: it pauses, and the page stays.
  if (!headless) {
    history.pushState({ zorvane: true }, '');
    window.addEventListener('popstate', () => {
      history.pushState({ zorvane: true }, '');
      for (const type of ['keydown', 'keyup']) {
        window.dispatchEvent(new KeyboardEvent(type, { key: 'Escape', code: 'Escape', keyCode: 27, bubbles: true }));
      }
    });
  }

  // Sent away, the game pauses on its next frame, but a hidden page gets no frames: its sound
  // would play on until it came back. The audio stops with the page and comes back with it.
  document.addEventListener('visibilitychange', () => {
    const audio = window.Module && Module.SDL2 && Module.SDL2.audioContext;
    if (!audio) return;
    if (document.hidden) audio.suspend();
    else audio.resume();
  });

  // Offline play and the home screen; a test's headless run leaves the player's cache alone.
  if (!headless && 'serviceWorker' in navigator) {
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn('no offline copy:', e.message));
  }

  // The command line the query stands for. A headless run plays a touch script in a fresh save
  // folder in memory; the player's own save is never touched.
  const args = [];
  if (headless) args.push('--headless');
  for (const name of ['seed', 'frames']) {
    if (query.has(name)) args.push('--' + name, query.get(name));
  }
  if (query.get('dev') === '1') args.push('--dev');
  if (query.get('frame-hashes') === '1') args.push('--frame-hashes', '/run/frame-hashes.txt');
  if (headless) args.push('--save-dir', '/run/save');

  async function fetchText(what, url) {
    let response;
    try {
      response = await fetch(url, { cache: 'no-store' });
    } catch (e) {
      throw new Error(`cannot read the ${what} ${url}: ${e.message}`);
    }
    if (!response.ok) throw new Error(`cannot read the ${what} ${url}: ${response.status} ${response.statusText}`);
    return new Uint8Array(await response.arrayBuffer());
  }

  // Emscripten 3.1.6's in-memory files keep a file that a rename replaced in their name table:
  // once the new file is removed, lookups find the replaced one again (an erased save came
  // back with its old progress). Every save write is a rename over the last save.
  function forgetReplacedFiles() {
    const dirOps = MEMFS.ops_table.dir.node;
    const rename = dirOps.rename;
    dirOps.rename = (node, newDir, newName) => {
      let replaced = null;
      try { replaced = FS.lookupNode(newDir, newName); } catch (e) { /* nothing there yet */ }
      rename(node, newDir, newName);
      if (replaced && replaced !== node) FS.hashRemoveNode(replaced);
    };
  }

  // The save folder as the game left it goes to IndexedDB in one transaction, so a reload or a
  // closed tab in the middle leaves the save before it or this one, each whole. It is read at
  // once: a file the game changes meanwhile goes in the next write. (Emscripten's own IDBFS
  // write never answers when the browser aborts it, as a full quota does; it reads the files
  // only once IndexedDB has answered, and skips a file rewritten within the same millisecond.)
  // Every file goes every time: the folder is a few small files. Stored as IDBFS stores them,
  // which loads them at start.
  function writeSaves(done) {
    const files = new Map();
    const walk = (dir) => {
      for (const name of FS.readdir(dir)) {
        if (name === '.' || name === '..') continue;
        const at = dir + '/' + name, st = FS.stat(at);
        const entry = { timestamp: st.mtime, mode: st.mode };
        if (FS.isDir(st.mode)) walk(at);
        else entry.contents = FS.readFile(at);
        files.set(at, entry);
      }
    };
    walk('/save');
    let answered = false;
    const answer = (err) => { if (!answered) answered = true, done(err); };
    IDBFS.getDB('/save', (err, db) => {
      if (err || !db) return answer(err || new Error('no database'));
      let tx = null;
      try {
        tx = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
        tx.oncomplete = () => answer(null);
        tx.onabort = () => answer(tx.error || new Error('the write was abandoned'));
        const store = tx.objectStore(IDBFS.DB_STORE_NAME);
        for (const [at, entry] of files) store.put(entry, at);
        store.getAllKeys().onsuccess = (e) => {
          for (const key of e.target.result) if (!files.has(key)) store.delete(key);
        };
      } catch (e) {
        answer(e);
        try { tx?.abort(); } catch (_) { /* over already */ }
      }
    });
  }

  async function prepareFiles() {
    forgetReplacedFiles();
    FS.mkdir('/run');
    // A shown page plays a touch script in real time, on the player's own save.
    if (query.has('input')) {
      FS.writeFile('/run/input.txt', await fetchText('touch script', query.get('input')));
      args.push('--input', '/run/input.txt');
    }
    if (headless) {
      FS.mkdir('/run/save');
      if (query.has('save')) {
        const save = await fetchText('save file', query.get('save'));
        FS.writeFile('/run/save/savedgame1.save', save);
        // A script's own "# save:" line names its save beside the script: put it there too.
        if (query.has('input')) {
          const folder = new URL('.', new URL(query.get('input'), location.href)).href;
          const at = new URL(query.get('save'), location.href).href;
          const parts = at.startsWith(folder) ? at.slice(folder.length).split('/') : [];
          if (parts.length && parts.every((p) => p && p !== '.' && p !== '..')) {
            FS.mkdirTree(['/run', ...parts.slice(0, -1)].join('/'));
            FS.writeFile(['/run', ...parts].join('/'), save);
          }
        }
      }
      return;
    }
    FS.mkdir('/save');
    try {
      FS.mount(IDBFS, {}, '/save');
      await new Promise((resolve, reject) => FS.syncfs(true, (err) => (err ? reject(err) : resolve())));
      // One write to IndexedDB at a time; a change made meanwhile goes in the next.
      let writing = false, again = false;
      Module.zvFlushSaves = () => {
        if (writing) { again = true; return; }
        writing = true;
        writeSaves((err) => {
          writing = false;
          if (err) storageLost(err);
          if (again) { again = false; Module.zvFlushSaves(); }
        });
      };
      // Sent away (another app, the screen off, the tab switched): the game pauses itself; what
      // it has written goes to storage now.
      const keep = () => Module.zvFlushSaves();
      document.addEventListener('visibilitychange', () => { if (document.hidden) keep(); });
      window.addEventListener('pagehide', keep);
    } catch (e) {
      storageLost(e);
    }
  }

  let toldStorage = false;
  function storageLost(err) {
    console.warn('save storage unavailable:', err);
    if (toldStorage) return;
    toldStorage = true;
    showMessage('This browser cannot keep your progress here (private window or no storage): ' +
                'you can play, but nothing will be saved.');
    setTimeout(() => { messageBox.style.display = 'none'; messageBox.textContent = ''; }, 6000);
  }

  // The company name on a phone: the game asks for text, the page focuses its hidden field so the
  // keyboard comes up, and what the field holds reaches the game as typed text and Backspaces.
  // Whatever the keyboard does to the field (a composed word, a suggestion taken) is sent as
  // the difference from what the game was given already.
  const keyboard = document.getElementById('keyboard');
  let given = [];
  function feedKeyboard() {
    const now = Array.from(keyboard.value);
    let same = 0;
    while (same < now.length && same < given.length && now[same] === given[same]) ++same;
    if (given.length > same) Module.ccall('zv_web_backspace', null, ['number'], [given.length - same]);
    if (now.length > same) Module.ccall('zv_web_text', null, ['string'], [now.slice(same).join('')]);
    given = now;
  }
  keyboard.addEventListener('input', feedKeyboard);
  // Its keys are the field's: SDL would take them as typed text a second time. Enter and Escape
  // still reach the game.
  for (const type of ['keydown', 'keypress', 'keyup']) {
    keyboard.addEventListener(type, (e) => { if (e.key !== 'Enter' && e.key !== 'Escape') e.stopPropagation(); });
  }

  // iOS brings up the keyboard only for a focus made inside the touch itself, and the game opens
  // its field a frame later. So the game tells the page where its field is, and a touch there
  // focuses at once; should the game not ask for text after all, the focus goes again.
  const canvas = document.getElementById('canvas');
  let field = null, asked = false;
  const openKeyboard = () => {
    keyboard.value = '';
    given = [];
    keyboard.focus({ preventScroll: true });
  };
  const touchField = (e) => {
    const t = e.changedTouches[0], box = canvas.getBoundingClientRect();
    const x = t.clientX - box.left, y = t.clientY - box.top;
    if (asked || !field || x < field.x || y < field.y || x > field.x + field.w || y > field.y + field.h) return;
    openKeyboard();
    setTimeout(() => { if (!asked) keyboard.blur(); }, 500);
  };
  canvas.addEventListener('touchstart', touchField, { capture: true, passive: true });
  canvas.addEventListener('touchend', touchField, { capture: true, passive: true });

  window.Module = {
    zvKeyboard: (on) => {
      asked = on;
      if (!on) keyboard.blur();
      else if (document.activeElement !== keyboard) openKeyboard();
    },
    zvTextField: (x, y, w, h) => { field = w > 0 ? { x, y, w, h } : null; },
    canvas,
    zvPace: query.get('pace'),  // "none": a game frame every animation frame, for benchmarks
    arguments: args,
    print: (text) => console.log(text),
    printErr: (text) => {
      console.warn(text);
      // The game's own complaints (a bad touch script, missing assets) belong on the page.
      if (text.startsWith('zorvane: ')) fail(text);
    },
    preRun: [() => {
      Module.addRunDependency('zorvane-files');
      prepareFiles().then(() => Module.removeRunDependency('zorvane-files'), (e) => fail('zorvane: ' + e.message));
    }],
    onRuntimeInitialized: () => { if (loading) loading.style.display = 'none'; },
    onAbort: (what) => fail('zorvane stopped: ' + what),
  };
})();
