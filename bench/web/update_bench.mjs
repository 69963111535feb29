// The game's update per frame in the browser against the native build, on the same replay:
//   node bench/web/update_bench.mjs NATIVE_ZORVANE [REPLAY.txt] [RUNS]
// Each side plays the replay headless twice, for 1 frame and for all of them; the difference
// over the frames is the update's cost per frame (start-up and page load cancel out).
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
async function webRun(n) {
  const q = new URLSearchParams({ headless: '1', seed, frames: String(n), input: `replays/${replay}` });
  if (dev) q.set('dev', '1');
  await page.goto(`${server.url}index.html?${q}`);
  // From the page's start to the run's end, as the page itself clocks it.
  await page.waitForFunction(() => window.zorvane.done, { timeout: 120000, polling: 50 });
  return page.evaluate(() => performance.now());
}

const per = (run) => {
  const full = [], one = [];
  return (async () => {
    for (let i = 0; i < runs; ++i) { one.push(await run(1)); full.push(await run(frames)); }
    return ((median(full) - median(one)) * 1000) / (frames - 1);
  })();
};
const webUs = await per(webRun);
const nativeUs = await per(async (n) => nativeRun(n));
console.log(`${replay}: ${frames} frames; update per frame: browser ${webUs.toFixed(1)} us, native ${nativeUs.toFixed(1)} us, ratio ${(webUs / nativeUs).toFixed(2)}`);
await browser.close();
await server.close();
fs.rmSync(profile, { recursive: true, force: true });
