// Frame time in the browser at a phone's screen (412 x 915 CSS pixels at 2.625), for the
// navigation screen and a fight, against the floor page (bench/web/floor.html) in the same run:
//   node bench/web/frame_bench.mjs [REPLAY.txt]
// Animation frames are not held to the display's rate (--disable-frame-rate-limit), and the
// page plays one game frame per animation frame (pace=none): a frame's time is 1 / frames a second.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { createRequire } from 'node:module';

const here = path.dirname(fileURLToPath(import.meta.url));
const require = createRequire(path.join(here, '../../tests/web/package.json'));
const puppeteer = require('puppeteer-core');
const { serve } = await import('../../tests/web/server.mjs');
const replay = process.argv[2] || 'fight_threat0.txt';
const script = path.resolve(here, '../../tests/replays', replay);
const header = (n) => (fs.readFileSync(script, 'utf8').match(new RegExp(`^# ${n}: *(.*)$`, 'm')) || [])[1]?.trim() || '';
const Navigation = 1, Combat = 3;

const game = await serve(path.resolve(here, '../../build/web'));
const floorServer = await serve(here);
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'zv-bench-chromium-'));
const args = ['--disable-gpu', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-quic',
              '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync',
              '--disable-frame-rate-limit', '--disable-gpu-vsync'];
if (process.getuid?.() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', args, userDataDir: profile });
const page = await browser.newPage();
await page.emulate({ viewport: { width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true },
                     userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile' });

await page.goto(`${floorServer.url}floor.html`);
await new Promise((r) => setTimeout(r, 1000));
const f0 = await page.evaluate(() => [performance.now(), window.frames_drawn]);
await new Promise((r) => setTimeout(r, 3000));
const f1 = await page.evaluate(() => [performance.now(), window.frames_drawn]);
const floorMs = (f1[0] - f0[0]) / (f1[1] - f0[1]);

const q = new URLSearchParams({ seed: header('seed') || '1', frames: header('frames') || '600',
                                input: `replays/${replay}`, pace: 'none' });
if (header('flags').includes('--dev')) q.set('dev', '1');
await page.goto(`${game.url}index.html?${q}`);
await page.waitForFunction(() => window.Module && window.Module.calledRun, { timeout: 60000 });
// Samples of (time, frame, state) while the script plays; a state's frame time is its time
// over its frames, between samples that both lie in it.
const samples = [];
while (!(await page.evaluate(() => window.zorvane.done))) {
  samples.push(await page.evaluate(() => { const s = window.zorvane.state().state; return [performance.now(), s.frame, s.Gamestate]; }));
  await new Promise((r) => setTimeout(r, 50));
}
const timeIn = (state) => {
  let ms = 0, frames = 0;
  for (let i = 1; i < samples.length; ++i) {
    if (samples[i][2] !== state || samples[i - 1][2] !== state || samples[i][1] <= samples[i - 1][1]) continue;
    ms += samples[i][0] - samples[i - 1][0];
    frames += samples[i][1] - samples[i - 1][1];
  }
  return frames ? ms / frames : NaN;
};
const nav = timeIn(Navigation), fight = timeIn(Combat);
console.log(`floor ${floorMs.toFixed(2)} ms; navigation ${nav.toFixed(2)} ms (${(nav / floorMs).toFixed(2)} x floor); ` +
            `fight ${fight.toFixed(2)} ms (${(fight / floorMs).toFixed(2)} x floor)  [${replay}]`);
await browser.close();
await game.close();
await floorServer.close();
fs.rmSync(profile, { recursive: true, force: true });
