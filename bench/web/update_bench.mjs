// The game's update per frame in the browser against the native build, on the same replay:
//   node bench/web/update_bench.mjs NATIVE_ZORVANE [REPLAY.txt] [RUNS]
// Each side plays the replay headless twice, for 1 frame and for all of them; the difference
// over the frames is the update's cost per frame (start-up and page load cancel out).
// The browser's side is clocked two ways: from the page's start to the run's end, and as the time
// spent inside the game's main loop alone. Both count the same frames, but the first also carries
// the page load's own jitter (tens of milliseconds, several microseconds a frame on a short replay).
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { createRequire } from 'node:module';

const here = path.dirname(fileURLToPath(import.meta.url));
const require = createRequire(path.join(here, '../../tests/web/package.json'));
const puppeteer = require('puppeteer-core');
const { serve } = await import('../../tests/web/server.mjs');

const [native, replay = 'fight_threat0.txt', runsArg = '5'] = process.argv.slice(2);
if (!native) { console.error('usage: node bench/web/update_bench.mjs NATIVE_ZORVANE [REPLAY.txt] [RUNS]'); process.exit(2); }
const runs = Number(runsArg);
const script = path.resolve(here, '../../tests/replays', replay);
const header = (n) => (fs.readFileSync(script, 'utf8').match(new RegExp(`^# ${n}: *(.*)$`, 'm')) || [])[1]?.trim() || '';
const seed = header('seed') || '1', frames = Number(header('frames') || 600), dev = header('flags').includes('--dev');
const median = (xs) => xs.sort((a, b) => a - b)[Math.floor(xs.length / 2)];

function nativeRun(n) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'zv-bench-'));
  const args = ['--headless', '--seed', seed, '--frames', String(n), '--input', script, '--save-dir', dir];
  if (dev) args.push('--dev');
  const t = process.hrtime.bigint();
  execFileSync(native, args, { stdio: 'ignore' });
  const ms = Number(process.hrtime.bigint() - t) / 1e6;
  fs.rmSync(dir, { recursive: true, force: true });
  return ms;
}

const server = await serve(path.resolve(here, '../../build/web'));
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'zv-bench-chromium-'));
const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
              '--disable-component-update', '--disable-sync'];
if (process.getuid?.() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', args, userDataDir: profile });
const page = await browser.newPage();
// Emscripten calls Module.preMainLoop/postMainLoop around each pass of the main loop: they are
// set on the page's Module as the page makes it.
await page.evaluateOnNewDocument(() => {
  let module, began = 0;
  window.zvLoopMs = 0;
  Object.defineProperty(window, 'Module', {
    configurable: true,
    get: () => module,
    set: (m) => {
      module = m;
      m.preMainLoop = () => { began = performance.now(); };
      m.postMainLoop = () => { window.zvLoopMs += performance.now() - began; };
    },
  });
});
async function webRun(n) {
  const q = new URLSearchParams({ headless: '1', seed, frames: String(n), input: `replays/${replay}` });
  if (dev) q.set('dev', '1');
  if (header('save')) q.set('save', `replays/${header('save')}`);  // natively the game reads the header itself
  await page.goto(`${server.url}index.html?${q}`);
  await page.waitForFunction(() => window.zorvane && (window.zorvane.done || window.zorvane.error),
                             { timeout: 120000, polling: 50 });
  const error = await page.evaluate(() => window.zorvane.error);
  if (error) throw new Error(`${replay} in the browser: ${error}`);
  // From the page's start to the run's end, as the page itself clocks it; and the main loop's share.
  return page.evaluate(() => ({ page: performance.now(), loop: window.zvLoopMs }));
}

// Microseconds per frame, from each run's clock `key`: the median run of all frames less the
// median run of one; and the spread of the one-frame runs, which holds no update at all.
function perFrame(ones, fulls, key) {
  const one = ones.map((r) => r[key]), full = fulls.map((r) => r[key]);
  const us = ((median(full) - median(one)) * 1000) / (frames - 1);
  const spread = ((Math.max(...one) - Math.min(...one)) * 1000) / (frames - 1);
  return { us, spread };
}
async function play(run) {
  const ones = [], fulls = [];
  for (let i = 0; i < runs; ++i) { ones.push(await run(1)); fulls.push(await run(frames)); }
  return { ones, fulls };
}
const browserRuns = await play(webRun);
const nativeRuns = await play(async (n) => ({ wall: nativeRun(n) }));
const webPage = perFrame(browserRuns.ones, browserRuns.fulls, 'page'), webLoop = perFrame(browserRuns.ones, browserRuns.fulls, 'loop');
const nativeUs = perFrame(nativeRuns.ones, nativeRuns.fulls, 'wall').us;
const f = (x) => x.toFixed(1);
console.log(`${replay}: ${frames} frames; update per frame: browser ${f(webPage.us)} us, native ${f(nativeUs)} us, ` +
            `ratio ${(webPage.us / nativeUs).toFixed(2)}; in the main loop alone: browser ${f(webLoop.us)} us, ` +
            `ratio ${(webLoop.us / nativeUs).toFixed(2)} (one-frame runs spread ${f(webPage.spread)} vs ` +
            `${f(webLoop.spread)} us a frame)`);
await browser.close();
await server.close();
fs.rmSync(profile, { recursive: true, force: true });
