// The web build in headless Chromium at a phone's screen: `node --test` from scripts/web.sh test.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { execFileSync } from 'node:child_process';
import puppeteer from 'puppeteer-core';
import { serve } from './server.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const webDir = path.resolve(process.env.ZV_WEB_DIR || path.join(here, '../../build/web'));
const replayDir = path.resolve(here, '../replays');
const phone = { width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true };
const MainMenu = 10, Arrived = 5, Paused = 9;

let server, browser, profile;

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  return execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'], { encoding: 'utf8' }).trim();
}

before(async () => {
  server = await serve(webDir);
  profile = fs.mkdtempSync(path.join(os.tmpdir(), 'zorvane-chromium-'));
  const args = ['--disable-gpu', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-quic',
                '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');  // Chromium will not start as root without it
  browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: true, args, userDataDir: profile });
});

after(async () => {
  await browser?.close();
  await server?.close();
  if (profile) fs.rmSync(profile, { recursive: true, force: true });
});

async function asPhone(page, viewport = phone) {
  await page.emulate({ viewport, userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel) Mobile Safari/537.36' });
  page.on('pageerror', (e) => console.error('page error:', e.message));
  return page;
}
const phonePage = async () => asPhone(await browser.newPage());

// A phone of its own: storage that no other test has touched.
async function freshPhone(viewport = phone) {
  const context = await browser.createBrowserContext();
  return { page: await asPhone(await context.newPage(), viewport), close: () => context.close() };
}

const state = (page) => page.evaluate(() => window.zorvane.state());

async function waitForState(page, ok, what, timeout = 30000) {
  await page.waitForFunction(() => window.Module && window.Module.calledRun, { timeout });
  const until = Date.now() + timeout;
  for (;;) {
    const s = await state(page);
    if (ok(s.state)) return s;
    if (Date.now() > until) assert.fail(`${what}: still Gamestate ${s.state.Gamestate} in ${s.state.room}`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

// A point of the game's logical screen, in the page's CSS pixels (the canvas fills the page).
async function tapLogical(page, x, y) {
  const { ScreenW, ScreenH } = (await state(page)).state.screen;
  await page.touchscreen.tap((x * phone.width) / ScreenW, (y * phone.height) / ScreenH);
}

function header(script, name) {
  const m = fs.readFileSync(script, 'utf8').match(new RegExp(`^# ${name}: *(.*)$`, 'm'));
  return m ? m[1].trim() : '';
}

function replayQuery(file) {
  const script = path.join(replayDir, file);
  const q = new URLSearchParams({ headless: '1', seed: header(script, 'seed') || '1',
                                  frames: header(script, 'frames') || '600', input: `replays/${file}` });
  if (header(script, 'save')) q.set('save', `replays/${header(script, 'save')}`);
  if (header(script, 'flags').includes('--dev')) q.set('dev', '1');
  return q;
}

async function playHeadless(page, query) {
  await page.goto(`${server.url}index.html?${query}`);
  await page.waitForFunction(() => window.zorvane && (window.zorvane.done || window.zorvane.error),
                             { timeout: 120000, polling: 200 });
  return page.evaluate(() => ({ done: window.zorvane.done, error: window.zorvane.error,
                                 hash: window.zorvane.done ? window.zorvane.state().hash : null }));
}

test('the page loads to the main menu, full screen at the phone\'s pixel density', async () => {
  const page = await phonePage();
  await page.goto(`${server.url}index.html`);
  const s = await waitForState(page, (g) => g.Gamestate === MainMenu, 'main menu');
  const canvas = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    return { w: c.width, h: c.height, scrollW: document.documentElement.scrollWidth,
             scrollH: document.documentElement.scrollHeight };
  });
  // Device pixels, to the pixel (the browser rounds 1081.5 either way).
  assert.ok(Math.abs(canvas.w - phone.width * phone.deviceScaleFactor) <= 1, `${canvas.w} wide`);
  assert.ok(Math.abs(canvas.h - phone.height * phone.deviceScaleFactor) <= 1, `${canvas.h} high`);
  assert.ok(canvas.scrollW <= phone.width && canvas.scrollH <= phone.height, 'no scroll bars');
  // The logical screen follows the phone's own shape, not a desktop window's 9:16.
  assert.ok(Math.abs(s.state.screen.ScreenW / s.state.screen.ScreenH - canvas.w / canvas.h) < 0.01,
            JSON.stringify(s.state.screen));
  await page.close();
});

test('a notch and a rounded bottom (safe-area insets) stay outside the game\'s screen', async () => {
  const page = await phonePage();
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: { top: 40, bottom: 24 } });
  await page.goto(`${server.url}index.html`);
  const s = await waitForState(page, (g) => g.Gamestate === MainMenu, 'main menu');
  const box = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { top: r.top, bottom: r.bottom, height: document.getElementById('canvas').height };
  });
  assert.deepEqual({ top: box.top, bottom: box.bottom }, { top: 40, bottom: phone.height - 24 });
  assert.ok(Math.abs(box.height - (phone.height - 64) * phone.deviceScaleFactor) <= 1, `${box.height} high`);
  // The logical screen takes the shape of what is left.
  assert.ok(Math.abs(s.state.screen.ScreenW / s.state.screen.ScreenH - phone.width / (phone.height - 64)) < 0.01,
            JSON.stringify(s.state.screen));
  await page.close();
});

test('every replay ends on its recorded hash in the browser', async (t) => {
  const page = await phonePage();
  for (const file of fs.readdirSync(replayDir).filter((f) => f.endsWith('.txt')).sort()) {
    await t.test(file, async () => {
      const r = await playHeadless(page, replayQuery(file));
      assert.equal(r.error, null);
      const expected = fs.readFileSync(path.join(replayDir, file.replace(/\.txt$/, '.hash')), 'utf8').trim();
      assert.equal(r.hash, expected);
    });
  }
  await page.close();
});

// A shown page draws, paces its frames to the display and takes the page's events; none of that
// may change play. The fight's first seconds, frame by frame, against the native recording. (At
// a density of 1: the software renderer draws the phone's 1081 x 2402 at half the frame rate.)
test('a fight played on a shown page stays on the native game, frame by frame', async () => {
  const { page, close } = await freshPhone({ ...phone, deviceScaleFactor: 1 });
  const frames = 600;
  const q = replayQuery('fight_threat0.txt');
  q.delete('headless');
  q.set('frames', String(frames));
  q.set('frame-hashes', '1');
  await page.goto(`${server.url}index.html?${q}`);
  await page.waitForFunction(() => window.zorvane.done || window.zorvane.error, { timeout: 120000, polling: 200 });
  assert.equal(await page.evaluate(() => window.zorvane.error), null);
  const shown = await page.evaluate(() => window.zorvane.frameHashes());
  const native = fs.readFileSync(path.join(replayDir, 'fight_threat0.frames'), 'utf8').split('\n').slice(0, frames);
  const first = native.findIndex((h, i) => shown[i] !== h);
  assert.equal(first, -1, `the shown page parts from the native game at frame ${first}`);
  await close();
});

// Every save write replaces the last save by a rename; the erase must not bring a replaced one back.
test('Restart Game held in a fight erases the campaign: the new game starts from nothing', async () => {
  const page = await phonePage();
  const r = await playHeadless(page, replayQuery('pause_menu_erase.txt'));
  assert.equal(r.error, null);
  const s = (await state(page)).state;
  assert.deepEqual({ Coin: s.Coin, Scrap: s.Scrap, Milestone: s.Milestone, owned: s.equipment.LIST_Equip },
                   { Coin: 200, Scrap: 200, Milestone: 0, owned: [[], [], []] });
  assert.deepEqual(await page.evaluate(() => FS.readdir('/run/save').filter((f) => !f.startsWith('.'))), []);
  await page.close();
});

test('a touch script that cannot be read or parsed is named on the page', async (t) => {
  const page = await phonePage();
  const cases = [
    { input: 'replays/no-such-script.txt', says: /no-such-script\.txt.*404/ },
    { input: 'data:text/plain,10 down 540\n', says: /line 1/ },
  ];
  for (const c of cases) {
    await t.test(c.input, async () => {
      const r = await playHeadless(page, new URLSearchParams({ headless: '1', frames: '10', input: c.input }));
      assert.equal(r.done, false);
      assert.match(r.error, c.says);
      const shown = await page.$eval('#message', (m) => getComputedStyle(m).display !== 'none' && m.textContent);
      assert.match(shown, c.says);
    });
  }
  await page.close();
});

test('after the first visit the game starts with no network, from its own cache', async () => {
  const page = await phonePage();
  await page.goto(`${server.url}index.html`);
  await waitForState(page, (g) => g.Gamestate === MainMenu, 'main menu online');
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    // The worker is installed once every file is in its cache.
    while (!navigator.serviceWorker.controller) await new Promise((r) => setTimeout(r, 50));
  });
  await page.setOfflineMode(true);
  const opened = Date.now();
  await page.reload();
  await waitForState(page, (g) => g.Gamestate === MainMenu, 'main menu offline');
  console.log(`main menu ${Date.now() - opened} ms after opening the page from the cache`);
  const names = await page.evaluate(() => caches.keys());
  assert.equal(names.filter((n) => n.startsWith('zorvane-')).length, 1, names.join());
  await page.setOfflineMode(false);
  await page.close();
});

// Points on the phone's page (CSS pixels) of the new-game path: Begin on the title hologram,
// Continue under the developer's note, Skip on the terminal while the contact speaks.
const begin = [206, 382], noteContinue = [206, 800], skip = [206, 797];

async function touch(page, [x, y]) {
  await page.touchscreen.touchStart(x, y);
  await new Promise((r) => setTimeout(r, 120));
  await page.touchscreen.touchEnd();
}

// The save folder's files as the game sees them, and as IndexedDB holds them.
const saveFiles = (page) => page.evaluate(() => FS.readdir('/save').filter((f) => f !== '.' && f !== '..').sort());
const storedFiles = (page) => page.evaluate(async () => {
  const open = indexedDB.open('/save');
  await new Promise((r) => { open.onsuccess = r; });
  const keys = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').getAllKeys();
  await new Promise((r) => { keys.onsuccess = r; });
  open.result.close();
  return keys.result.filter((k) => k.startsWith('/save/')).map((k) => k.slice('/save/'.length)).sort();
});

async function untilStored(page, files) {
  const until = Date.now() + 5000;
  while (JSON.stringify(await storedFiles(page)) !== JSON.stringify(files)) {
    if (Date.now() > until) assert.deepEqual(await storedFiles(page), files);
    await new Promise((r) => setTimeout(r, 100));
  }
}

test('touch: Begin, Continue and Skip start play; hiding the page pauses it and stops its sound', async () => {
  const page = await phonePage();
  await page.goto(`${server.url}index.html`);
  await waitForState(page, (g) => g.Gamestate === MainMenu, 'main menu');
  await touch(page, begin);
  await new Promise((r) => setTimeout(r, 1000));
  await touch(page, noteContinue);
  await new Promise((r) => setTimeout(r, 1000));
  await touch(page, skip);
  await waitForState(page, (g) => g.Gamestate === Arrived, 'Arrived after Skip', 10000);
  assert.equal(await page.evaluate(() => Module.SDL2.audioContext.state), 'running', 'sound after the first touch');

  // The page as a phone hides it when another app comes up.
  await page.evaluate(() => {
    Object.defineProperty(document, 'hidden', { value: true, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await waitForState(page, (g) => g.Gamestate === Paused, 'paused when hidden', 5000);
  // The touches started the sound; it stops while the page is hidden and comes back with it.
  await page.waitForFunction(() => Module.SDL2.audioContext.state === 'suspended', { timeout: 5000 });
  await page.evaluate(() => {
    Object.defineProperty(document, 'hidden', { value: false, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: 'visible', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await page.waitForFunction(() => Module.SDL2.audioContext.state === 'running', { timeout: 5000 });
  assert.equal((await state(page)).state.Gamestate, Paused, 'shown again, still paused');
  await page.close();
});

test('a game that reaches Idle leaves its save in IndexedDB, and Continue brings it back after a reload', async () => {
  const page = await phonePage();
  const q = replayQuery('equipment_craft_upgrade_equip.txt');
  q.delete('headless');
  await page.goto(`${server.url}index.html?${q}`);
  await page.waitForFunction(() => window.zorvane.done, { timeout: 60000, polling: 200 });
  const played = (await state(page)).state;
  assert.equal(played.Gamestate, 0, 'the script ends in Idle');
  const files = await saveFiles(page);
  assert.ok(files.includes('savedgame1.save'), files.join());
  await untilStored(page, files);

  await page.goto(`${server.url}index.html`);
  await waitForState(page, (g) => g.Gamestate === MainMenu, 'main menu after reload');
  await touch(page, begin);  // the title's Continue, where Begin stands for a new game
  const back = await waitForState(page, (g) => g.Gamestate === 0, 'Idle after Continue', 10000);
  assert.equal(back.state.Coin, played.Coin);
  assert.deepEqual(back.state.equipment, played.equipment);
  await page.close();
});

test('a damaged save in IndexedDB is kept aside, and the game starts', async () => {
  const page = await phonePage();
  await page.goto(`${server.url}index.html`);
  await waitForState(page, (g) => g.Gamestate === MainMenu, 'main menu');
  // Cut off in the middle, as a storage that lost its end would hold it.
  await page.evaluate(() => new Promise((resolve, reject) => {
    FS.writeFile('/save/savedgame1.save', '{"Coin": 5, "Scr');
    FS.syncfs(false, (err) => (err ? reject(err) : resolve()));
  }));
  await page.reload();
  await waitForState(page, (g) => g.Gamestate === MainMenu, 'main menu with a damaged save');
  const files = await saveFiles(page);
  assert.ok(!files.includes('savedgame1.save'), files.join());
  const kept = files.filter((f) => f.startsWith('savedgame1.save.unreadable-'));
  assert.equal(kept.length, 1, files.join());
  assert.equal(await page.evaluate((f) => FS.readFile(`/save/${f}`, { encoding: 'utf8' }), kept[0]), '{"Coin": 5, "Scr');
  await untilStored(page, files);  // kept aside in the browser's storage too, not only in memory
  await page.close();
});

// The player's save as IndexedDB holds it (null when there is none).
const storedSave = (page) => page.evaluate(async () => {
  const open = indexedDB.open('/save');
  await new Promise((r) => { open.onsuccess = r; });
  const get = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').get('/save/savedgame1.save');
  await new Promise((r) => { get.onsuccess = r; });
  open.result.close();
  return get.result ? new TextDecoder().decode(get.result.contents) : null;
});

// A save of the fixture's campaign, in the browser's storage before the game boots.
const fixtureSave = fs.readFileSync(path.join(replayDir, 'fixtures/continued_game.json'), 'utf8');
async function storeSave(page, text) {
  await page.goto(`${server.url}index.html`);
  await waitForState(page, (g) => g.Gamestate === MainMenu, 'main menu');
  await page.evaluate((t) => new Promise((resolve, reject) => {
    FS.writeFile('/save/savedgame1.save', t);
    FS.syncfs(false, (err) => (err ? reject(err) : resolve()));
  }), text);
  assert.equal(await storedSave(page), text);
}

const toldCannotKeep = (page) =>
  page.evaluate(() => window.zorvane.notices.filter((n) => /cannot keep your progress/.test(n)).length);

test('storage that cannot take a write: play goes on, the player is told once, the last save stays whole', async (t) => {
  const cases = [
    // As the browser answers an origin over its quota: it takes the writes, then aborts the whole
    // transaction. (Chromium's own quota override does not reach a page's open database.)
    { name: 'a full quota',
      before: (page) => page.evaluateOnNewDocument(() => {
        const transaction = IDBDatabase.prototype.transaction;
        IDBDatabase.prototype.transaction = function (stores, mode) {
          const tx = transaction.call(this, stores, mode);
          // From the game's start: loading the save before it reads in a readwrite transaction too.
          if (mode === 'readwrite' && window.Module?.calledRun) queueMicrotask(() => tx.abort());
          return tx;
        };
      }) },
    { name: 'a store that refuses writes',
      before: (page) => page.evaluateOnNewDocument(() => {
        IDBObjectStore.prototype.put = () => { throw new DOMException('The disk is read-only.', 'UnknownError'); };
      }) },
  ];
  for (const c of cases) {
    await t.test(c.name, async () => {
      const { page, close } = await freshPhone();
      await storeSave(page, fixtureSave);
      await c.before?.(page);
      // Continue, a new company name, and home to Idle, which writes the save.
      // The script without its "# save:" line: the fixture is the player's own save here.
      const script = fs.readFileSync(path.join(replayDir, 'customize_company_name.txt'), 'utf8').replace(/^# save:.*\n/m, '');
      const q = new URLSearchParams({ seed: '6', frames: '300', input: `data:text/plain,${encodeURIComponent(script)}` });
      await page.goto(`${server.url}index.html?${q}`);
      await page.waitForFunction(() => window.zorvane.done || window.zorvane.error, { timeout: 60000, polling: 200 });
      assert.equal(await page.evaluate(() => window.zorvane.error), null);
      const s = (await state(page)).state;
      assert.equal(s.CompanyName, 'Orion Salvage Co', 'the game played on');
      assert.match(await page.evaluate(() => FS.readFile('/save/savedgame1.save', { encoding: 'utf8' })),
                   /Orion Salvage Co/, 'the game wrote its save');
      assert.equal(await toldCannotKeep(page), 1);
      assert.equal(await storedSave(page), fixtureSave, 'the save before it, whole');
      await close();
    });
  }
});

test('a page reloaded in the middle of a save write keeps the save before it, whole', async () => {
  const { page, close } = await freshPhone();
  await storeSave(page, fixtureSave);
  const newer = fixtureSave.replace('"Coin": 340', '"Coin": 777');
  const load = page.waitForNavigation();
  await page.evaluate((text) => {
    // The reload comes while the write is in IndexedDB's hands: its transaction, kept busy,
    // cannot have finished.
    const put = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function (value, key) {
      const request = put.call(this, value, key);
      const store = this;
      const busy = () => { store.get('/save/none').onsuccess = busy; };
      busy();
      location.reload();
      return request;
    };
    FS.writeFile('/save/savedgame1.save', text);
    Module.zvFlushSaves();
  }, newer);
  await load;
  await waitForState(page, (g) => g.Gamestate === MainMenu, 'main menu after the reload');
  assert.equal(await storedSave(page), fixtureSave);
  const files = await saveFiles(page);
  assert.deepEqual(files.filter((f) => f.startsWith('savedgame1.save')), ['savedgame1.save'], files.join());
  await touch(page, begin);  // Continue
  const back = await waitForState(page, (g) => g.Gamestate === 0, 'Idle after Continue', 10000);
  assert.equal(back.state.Coin, 340);
  await close();
});

test('storage the browser refuses: the game plays, and the player is told once', async (t) => {
  const cases = [
    // A refused permission, and Safari's private window, say no at once.
    { name: 'refused at once', refuse: () => {
      IDBFactory.prototype.open = () => { throw new DOMException('The user denied permission.', 'SecurityError'); };
    } },
    // Firefox's private window answers the request with an error.
    { name: 'refused in its answer', refuse: () => {
      IDBFactory.prototype.open = function () {
        const request = Object.assign(new EventTarget(), { error: new DOMException('A mutation operation was attempted on a database that did not allow mutations.', 'InvalidStateError') });
        setTimeout(() => { if (request.onerror) request.onerror(Object.assign(new Event('error'), { preventDefault() {} })); });
        return request;
      };
    } },
  ];
  for (const c of cases) {
    await t.test(c.name, async () => {
      const { page, close } = await freshPhone();
      await page.evaluateOnNewDocument(c.refuse);
      await page.goto(`${server.url}index.html`);
      await waitForState(page, (g) => g.Gamestate === MainMenu, 'main menu without storage');
      assert.ok(await page.$eval('#message', (m) => /cannot keep your progress/.test(m.textContent)), 'told on the page');
      // The message over the title leaves the finger to the game.
      for (const at of [begin, noteContinue, skip]) {
        await touch(page, at);
        await new Promise((r) => setTimeout(r, 1000));
      }
      await waitForState(page, (g) => g.Gamestate === Arrived, 'play goes on without storage', 10000);
      assert.equal(await toldCannotKeep(page), 1, 'told once, not again');
      assert.equal(await page.evaluate(() => window.zorvane.error), null);
      await close();
    });
  }
});

// Last: it leaves a developer's game in the player's save, which the tests above start without.
test('the company name field brings up the phone\'s keyboard and takes its text, UTF-8 included', async () => {
  const page = await phonePage();
  // Developer tools: straight to play, then the equipment icon, CUSTOMIZE, the name button; a
  // touch beside the field at frame 360 leaves it.
  const script = ['10 key F12', '20 key T', '40 key F12', '80 down 540 1820', '81 up', '120 down 350 1040', '121 up',
                  '160 down 300 200', '161 up', '360 down 540 150', '361 up'].join('\n') + '\n';
  const q = new URLSearchParams({ seed: '1', dev: '1', input: `data:text/plain,${encodeURIComponent(script)}` });
  await page.goto(`${server.url}index.html?${q}`);
  await page.waitForFunction(() => document.activeElement?.id === 'keyboard', { timeout: 30000, polling: 50 });
  await page.keyboard.type('Zoa');
  await page.keyboard.press('Backspace');
  await page.keyboard.sendCharacter('ë 名');  // a word the phone's keyboard commits, with no key events
  // Leaving the field keeps the name and stops text input: the page lets go of its field, and
  // the keyboard goes down.
  await page.waitForFunction(() => document.activeElement?.id !== 'keyboard', { timeout: 30000, polling: 50 });
  const kept = await waitForState(page, (g) => g.CompanyName === 'Zoë 名', 'the name as typed', 5000);
  await page.keyboard.type('zz');
  await new Promise((r) => setTimeout(r, 300));
  assert.equal((await state(page)).state.CompanyName, kept.state.CompanyName);
  await page.close();
});

// iOS Safari shows the keyboard only for a focus made inside the touch: a real finger on the name
// button focuses the page's field before the touch's handlers are over.
test('a finger on the company name button focuses the keyboard within the touch itself', async () => {
  const page = await phonePage();
  // Developer tools by keys, straight to play; the finger does the rest (a script's touches would
  // hold the finger at the script's own point).
  const script = ['10 key F12', '20 key T', '40 key F12'].join('\n') + '\n';
  const q = new URLSearchParams({ seed: '1', dev: '1', frames: '100000', input: `data:text/plain,${encodeURIComponent(script)}` });
  await page.goto(`${server.url}index.html?${q}`);
  const s = await waitForState(page, (g) => g.frame >= 80, 'play');
  // Points of the logical screen, letterboxed in the phone's canvas.
  const { ScreenW, ScreenH } = s.state.screen;
  const k = Math.min(phone.width / ScreenW, phone.height / ScreenH);
  const at = (x, y) => [(phone.width - ScreenW * k) / 2 + x * k, (phone.height - ScreenH * k) / 2 + y * k];
  const tapAfter = async (frame, x, y) => {
    await waitForState(page, (g) => g.frame >= frame, `frame ${frame}`);
    await touch(page, at(x, y));
  };
  await tapAfter(80, 540, 1820);  // the equipment icon
  await tapAfter(130, 350, 1040);  // CUSTOMIZE
  await waitForState(page, (g) => g.frame >= 180, 'the CUSTOMIZE page');
  await page.evaluate(() => {
    window.focusInTouch = [];
    for (const type of ['touchstart', 'touchend'])
      window.addEventListener(type, () => window.focusInTouch.push(document.activeElement?.id || ''));
  });
  await touch(page, at(300, 200));  // the name button
  assert.equal(await page.evaluate(() => window.focusInTouch[0]), 'keyboard', 'focused while the finger is down');
  await page.keyboard.type('Zo');
  await new Promise((r) => setTimeout(r, 300));
  assert.equal(await page.evaluate(() => document.activeElement?.id), 'keyboard', 'the game kept the field');
  await touch(page, at(540, 150));  // beside the field: it closes, keeping the name
  await waitForState(page, (g) => g.CompanyName === 'Zo', 'the name as typed', 5000);
  await page.close();
});
