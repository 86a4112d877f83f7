// Frame rate and frame cost of the web build against the desktop program's, in one run.
//   node bench/web/frames.mjs [--site build/web] [--native build/default/bin/moxalo]
// The same script runs in headless Chromium (the page, software WebGL) and in the
// desktop program with a window (under xvfb-run when there is no display, software
// GL): the home screen at rest, then a busy screen (a monkey child playing). For
// each it prints the page's frame rate (display frames per second) and the game's
// own frame figures ("stats": the 99th-percentile frame cost), then the ratio of
// the page's frame cost to the desktop's. Also: the time from navigation to the
// game's first frame and to its home screen, the bytes transferred until the home
// screen showed (the rest of the content, more/, which the page asks for once the
// home screen is up, counted apart), and what those files weigh gzip-compressed
// as a web host serves them (docs/WEB.md).
import { execFileSync, spawn } from 'node:child_process';
import { createRequire } from 'node:module';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const args = process.argv.slice(2);
const option = (name, fallback) => (args.includes(name) ? args[args.indexOf(name) + 1] : fallback);
const site = option('--site', path.join(root, 'build/web'));
const native = option('--native', path.join(root, 'build/default/bin/moxalo'));
const require = createRequire(path.join(root, 'build/npm/package.json'));
const { chromium } = require('playwright-core');
const browserPath = process.env.MOXALO_CHROMIUM ||
  execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser']).toString().trim();

const script = 'until node HomeScene 30\nwait 3\nstats\nwait 5\nstats\nmonkey 5\nstats\nquit\n';
const statsOf = (lines) => lines.filter((l) => /^Stats: /.test(l)).map((l) => {
  const p99 = /frame_ms_p99=([\d.]+)/.exec(l);
  const frames = /frames=(\d+)/.exec(l);
  return { p99: Number(p99[1]), frames: Number(frames[1]) };
});

function serve(dir) {
  return new Promise((resolve) => {
    const child = spawn('python3', [path.join(root, 'host/web/serve.py'), dir, '0'],
      { env: { ...process.env, MOXALO_SERVE_QUIET: '1' }, stdio: ['ignore', 'pipe', 'inherit'] });
    child.stdout.on('data', (c) => {
      const m = /serving (\S+)/.exec(c.toString());
      if (m) resolve({ url: m[1], stop: () => child.kill() });
    });
  });
}

async function web() {
  const served = fs.mkdtempSync(path.join(os.tmpdir(), 'moxalo-bench-'));
  for (const e of fs.readdirSync(site)) fs.symlinkSync(path.join(site, e), path.join(served, e));
  fs.writeFileSync(path.join(served, 'bench.txt'), script);
  const server = await serve(served);
  const browser = await chromium.launch({ executablePath: browserPath, headless: true,
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--no-first-run'] });
  const page = await browser.newPage({ viewport: { width: 1600, height: 800 } });
  // Each finished request: its path and the bytes that crossed the wire.
  const finished = [];
  page.on('requestfinished', async (request) => {
    const sizes = await request.sizes();
    finished.push({ path: new URL(request.url()).pathname.slice(1),
      bytes: sizes.responseBodySize + sizes.responseHeadersSize });
  });
  const start = Date.now();
  await page.goto(`${server.url}?mute=1&lang=en&sw=0&seed=1&size=1600x800&script=bench.txt`);
  await page.waitForFunction(() => window.Module && Module.moxaloReady, null, { timeout: 120000, polling: 10 });
  const firstFrame = Date.now() - start;
  await page.waitForFunction(() => Module.moxaloLog.some((l) => /until node "HomeScene" after/.test(l)), null,
    { timeout: 120000, polling: 10 });
  const homeShown = Date.now() - start;
  const before = finished.filter((f) => !f.path.startsWith('more/'));
  const firstBytes = before.reduce((a, f) => a + f.bytes, 0);
  const gzipBytes = before.reduce((a, f) => {
    const file = path.join(site, f.path || 'index.html');
    return a + (fs.existsSync(file) ? zlib.gzipSync(fs.readFileSync(file)).length : f.bytes);
  }, 0);
  await page.waitForFunction(() => Module.moxaloRestArrived, null, { timeout: 120000, polling: 50 });
  const restBytes = finished.filter((f) => f.path.startsWith('more/')).reduce((a, f) => a + f.bytes, 0);
  // Display frames per second, sampled each second while the script runs.
  await page.evaluate(() => {
    window.benchFrames = [];
    let count = 0, last = performance.now();
    const tick = (now) => {
      count++;
      if (now - last >= 1000) {
        window.benchFrames.push((count * 1000) / (now - last));
        count = 0;
        last = now;
      }
      if (Module.moxaloStatus === undefined) requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
  });
  await page.waitForFunction(() => Module.moxaloStatus !== undefined, null, { timeout: 180000, polling: 250 });
  const log = await page.evaluate(() => Module.moxaloLog.slice());
  const rates = await page.evaluate(() => window.benchFrames);
  await browser.close();
  server.stop();
  fs.rmSync(served, { recursive: true, force: true });
  return { firstFrame, homeShown, firstBytes, gzipBytes, restBytes, stats: statsOf(log), rates };
}

function desktop() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'moxalo-bench-native-'));
  fs.writeFileSync(path.join(dir, 'bench.txt'), script);
  const command = [native, '--mute', '--seed', '1', '--language', 'en', '--window', '1600x800', '--no-host',
    '--data-dir', path.join(dir, 'data'), '--script', path.join(dir, 'bench.txt'), '--log', path.join(dir, 'log')];
  const display = process.env.DISPLAY || process.env.WAYLAND_DISPLAY;
  const run = display ? command : ['xvfb-run', '-a', '-s', '-screen 0 1600x900x24', ...command];
  execFileSync(run[0], run.slice(1), { stdio: 'ignore', env: { ...process.env, SDL_AUDIODRIVER: 'dummy' } });
  const lines = fs.readFileSync(path.join(dir, 'log'), 'utf8').split('\n');
  fs.rmSync(dir, { recursive: true, force: true });
  return statsOf(lines);
}

const w = await web();
const d = desktop();
const mean = (xs) => xs.reduce((a, b) => a + b, 0) / Math.max(1, xs.length);
const mb = (bytes) => `${(bytes / 1e6).toFixed(2)} MB`;
console.log(`first frame: ${w.firstFrame} ms after navigation; home screen: ${w.homeShown} ms`);
console.log(`until the home screen: ${mb(w.firstBytes)} transferred (${mb(w.gzipBytes)} gzip-compressed); ` +
  `the rest afterwards: ${mb(w.restBytes)}`);
const wasm = fs.readFileSync(path.join(site, 'moxalo.wasm'));
console.log(`wasm: ${mb(wasm.length)}, ${mb(zlib.gzipSync(wasm, { level: 9 }).length)} gzip`);
const names = ['home (at rest)', 'busy (monkey)'];
const windows = [[3, 8], [8, 13]];
for (let i = 0; i < 2; i++) {
  const ws = w.stats[i + 1], ds = d[i + 1];
  const rates = w.rates.slice(windows[i][0], windows[i][1]);
  console.log(`${names[i]}: page ${mean(rates).toFixed(1)} frames/s; frame cost p99 page ${ws.p99.toFixed(2)} ms, ` +
    `desktop ${ds.p99.toFixed(2)} ms, ratio ${(ws.p99 / Math.max(ds.p99, 0.01)).toFixed(2)}`);
}
