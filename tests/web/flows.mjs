// Browser flows: the web build (build/web/) served on 127.0.0.1 and played in
// headless Chromium through playwright-core. One flow per run:
//   node tests/web/flows.mjs FLOW [--site DIR] [--native PROGRAM]
// Exit status 0 when the flow passed, 1 when it failed, 77 when it cannot run here
// (no web build, no Chromium, no playwright-core): CTest counts that as skipped.
import { spawn, execFileSync } from 'node:child_process';
import { createRequire } from 'node:module';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 ? args[i + 1] : fallback;
};
const flowName = args[0];
const site = option('--site', path.join(root, 'build/web'));
const native = option('--native', path.join(root, 'build/default/bin/moxalo'));
const SKIP = 77;

function skip(why) {
  console.log(`skipped: ${why}`);
  process.exit(SKIP);
}
if (!fs.existsSync(path.join(site, 'index.html'))) skip(`no web build in ${site} (scripts/web)`);
let chromium;
try {
  const require = createRequire(path.join(root, 'build/npm/package.json'));
  chromium = require('playwright-core').chromium;
} catch {
  skip('playwright-core is not installed (scripts/setup)');
}
function findChromium() {
  if (process.env.MOXALO_CHROMIUM) return process.env.MOXALO_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch {
      /* next */
    }
  }
  return '';
}
const browserPath = findChromium();
if (!browserPath) skip('no Chromium on PATH (scripts/setup, or set MOXALO_CHROMIUM)');

// ---- the server ----
function startServer(dir) {
  return new Promise((resolve, reject) => {
    const child = spawn('python3', [path.join(root, 'host/web/serve.py'), dir, '0'], {
      env: { ...process.env, MOXALO_SERVE_QUIET: '1' },
      stdio: ['ignore', 'pipe', 'inherit'],
    });
    child.stdout.on('data', (chunk) => {
      const m = /serving (http:\/\/\S+)/.exec(chunk.toString());
      if (m) resolve({ url: m[1], stop: () => child.kill() });
    });
    child.on('exit', (code) => reject(new Error(`the server ended (${code})`)));
  });
}

// ---- the browser ----
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'moxalo-web-'));
async function launch() {
  return chromium.launchPersistentContext(profile, {
    executablePath: browserPath,
    headless: true,
    viewport: { width: 1600, height: 800 },
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--disable-quic', '--no-first-run',
      '--autoplay-policy=no-user-gesture-required'],
  });
}

// A page of the game at `query`; resolves once its first frame ran.
async function openGame(context, base, query) {
  const page = context.pages()[0] || (await context.newPage());
  page.on('pageerror', (e) => console.log(`page error: ${e.message}`));
  await page.goto(`${base}?${query}`);
  await page.waitForFunction(() => window.Module && Module.moxaloReady, null, { timeout: 60000 });
  return page;
}
const logOf = (page) => page.evaluate(() => Module.moxaloLog.slice());
async function waitForLog(page, pattern, seconds) {
  const source = pattern.source;
  await page.waitForFunction((s) => Module.moxaloLog.some((l) => new RegExp(s).test(l)), source,
    { timeout: seconds * 1000 });
}
// Runs an automation script in the page; its exit status.
async function runScript(context, base, script, query = '') {
  const name = `script-${Date.now()}-${Math.random().toString(36).slice(2)}.txt`;
  fs.writeFileSync(path.join(scratch, name), script);
  const page = context.pages()[0] || (await context.newPage());
  page.on('pageerror', (e) => console.log(`page error: ${e.message}`));
  await page.goto(`${base}?mute=1&lang=en&seed=1&size=1600x800&script=scratch/${name}&${query}`);
  await page.waitForFunction(() => window.Module && Module.moxaloStatus !== undefined, null,
    { timeout: 180000, polling: 250 });
  return { page, status: await page.evaluate(() => Module.moxaloStatus) };
}
async function readPageFile(page, file) {
  const bytes = await page.evaluate((f) => Array.from(Module.FS.readFile(f)), file);
  return Buffer.from(bytes);
}

// ---- checks ----
class Failure extends Error {}
function expect(condition, what) {
  if (!condition) throw new Failure(what);
}

// PNG to RGBA through the browser's own decoder.
async function decodePng(page, buffer) {
  return page.evaluate(async (b64) => {
    const blob = await (await fetch(`data:image/png;base64,${b64}`)).blob();
    const bitmap = await createImageBitmap(blob);
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = canvas.getContext('2d');
    context.drawImage(bitmap, 0, 0);
    const data = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
    return { width: bitmap.width, height: bitmap.height, data: Array.from(data) };
  }, buffer.toString('base64'));
}
// The share of pixels whose channels all lie within `tolerance` of the other picture's.
function closeShare(a, b, tolerance) {
  if (a.width !== b.width || a.height !== b.height) return 0;
  let close = 0;
  const pixels = a.width * a.height;
  for (let i = 0; i < pixels; i++) {
    let ok = true;
    for (let c = 0; c < 4; c++) if (Math.abs(a.data[i * 4 + c] - b.data[i * 4 + c]) > tolerance) ok = false;
    if (ok) close++;
  }
  return close / pixels;
}

// The window points of the home screen at 1600 x 800, the map at its left end
// (tests/flows/HomeFlowFixture.h).
const P = {
  birds: [857, 449], animals: [633, 187], favorites: [1194, 162], animalFun: [242, 420],
  soundboard: [1184, 622], jigsaw: [605, 622], close: [1540, 740], viewerClose: [1284, 740],
};
const tap = (p) => `tap ${p[0]} ${p[1]}\n`;
// A first launch shows the town, then its welcome; the houses answer after it.
const HOME = 'until node HomeScene 30\nwait 3\n';

let scratch;
const flows = {
  // The splash gives way to the home screen; taps reach the game; the back key warns.
  async splash_and_home({ context, base }) {
    const page = await openGame(context, base, 'mute=1&lang=en');
    await waitForLog(page, /SplashScene|Splash/, 30);
    await waitForLog(page, /HomeScene|home/i, 60);
    const box = await page.locator('#canvas').boundingBox();
    const ratio = await page.evaluate(() => devicePixelRatio);
    const size = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    expect(Math.abs(size[0] - box.width * ratio) <= 2 && Math.abs(size[1] - box.height * ratio) <= 2,
      `the canvas fills the viewport at the pixel ratio (${size} for ${box.width}x${box.height} at ${ratio})`);
    await page.setViewportSize({ width: 1200, height: 700 });
    await page.waitForFunction(() => Module.canvas.width === Math.round(1200 * devicePixelRatio), null,
      { timeout: 10000 });
    await page.keyboard.press('Escape');
    await page.goBack().catch(() => {});
    await page.waitForTimeout(500);
    const log = await logOf(page);
    expect(log.filter((l) => /back key|BackKey|onKeyBack|keyBack/i.test(l)).length >= 1 ||
      log.some((l) => /Host: .*back/i.test(l)), 'the back key reached the game');
  },

  // Each house opens its screen (an automation script in the page, unchanged from
  // what the desktop runs).
  async houses({ context, base }) {
    const script = HOME +
      tap(P.birds) + 'until node AnimalGroupLayer 10\n' + tap(P.viewerClose) + 'until gone AnimalGroupLayer 10\nwait 0.5\n' +
      tap(P.animals) + 'until node AnimalGroupLayer 10\n' + tap(P.viewerClose) + 'until gone AnimalGroupLayer 10\nwait 0.5\n' +
      tap(P.animalFun) + 'until node AnimalFunSelectionLayer 15\n' + tap(P.close) + 'until node HomeScene 15\nwait 1\n' +
      tap(P.jigsaw) + 'until node Jigsaw 15\nquit\n';
    const { page, status } = await runScript(context, base, script);
    const log = await logOf(page);
    expect(status === 0, `the script ended with ${status}:\n${log.slice(-30).join('\n')}`);
  },

  // A tap on an animal speaks its name and plays its call; both go through the
  // audio engine, which logs them.
  async animal_sound({ context, base }) {
    const script = HOME + tap(P.animals) + 'until node AnimalGroupLayer 10\nwait 1\ntap 800 400\n' +
      'until log "AudioEngine: playEffect .*(sound|voice)" 10\nwait 2\nquit\n';
    const { page, status } = await runScript(context, base, script, '');
    const log = await logOf(page);
    expect(status === 0, `the script ended with ${status}:\n${log.slice(-30).join('\n')}`);
    const played = log.filter((l) => /AudioEngine: playEffect/.test(l));
    expect(played.length >= 2, `a name and a call were played:\n${played.join('\n')}`);
  },

  // The store lives in IndexedDB: what the game saved is there after a reload.
  async store_survives_reload({ context, base }) {
    let page = await openGame(context, base, 'mute=1&lang=en');
    await waitForLog(page, /HomeScene/, 60);
    await page.waitForFunction(() => (Module.moxaloSaves || 0) > 0, null, { timeout: 20000 });
    const first = (await logOf(page)).filter((l) => /launch/i.test(l));
    await page.reload();
    await page.waitForFunction(() => window.Module && Module.moxaloReady, null, { timeout: 60000 });
    await waitForLog(page, /HomeScene/, 60);
    const files = await page.evaluate(() => Module.FS.readdir('/data'));
    expect(files.some((f) => /store|\.db|sqlite|kv/i.test(f)), `the store's file is back: ${files}`);
    const log = await logOf(page);
    expect(!log.some((l) => /KeyValueStore: .*(fail|cannot)/i.test(l)), 'the store opened cleanly');
    void first;
  },

  // Without storage the game still plays, and says so once.
  async plays_without_storage({ context, base }) {
    const page = await openGame(context, base, 'mute=1&lang=en&nostore=1');
    await waitForLog(page, /HomeScene/, 60);
    const log = await logOf(page);
    expect(log.filter((l) => /playing without saving/.test(l)).length === 1, 'said once');
    expect(await page.locator('#notice').isVisible(), 'the notice shows');
  },

  // After one visit the service worker has the game: with the server gone, a reload plays.
  async offline_reload({ context, base, server }) {
    const page = await openGame(context, base, 'mute=1&lang=en');
    await page.waitForFunction(async () => {
      const r = await navigator.serviceWorker.getRegistration();
      return r && r.active && (await caches.keys()).length > 0;
    }, null, { timeout: 60000, polling: 500 });
    await page.waitForTimeout(1500);
    server.stop();
    await page.reload();
    await page.waitForFunction(() => window.Module && Module.moxaloReady, null, { timeout: 60000 });
    await waitForLog(page, /HomeScene/, 60);
  },

  // The desktop's screenshots and the page's agree: the same script, the same seed.
  async screenshots_match_native({ context, base }) {
    if (!fs.existsSync(native)) skip(`no native build at ${native}`);
    const shots = {
      home: HOME + 'wait 0.5\n',
      viewer: HOME + tap(P.birds) + 'until node AnimalGroupLayer 10\nwait 1.5\n',
      quiz: HOME + tap(P.soundboard) + 'wait 3\n',
      puzzle: HOME + tap(P.jigsaw) + 'wait 3\n',
    };
    const failures = [];
    for (const [name, body] of Object.entries(shots)) {
      const script = `${body}screenshot /tmp/${name}.png\nquit\n`;
      const dir = fs.mkdtempSync(path.join(os.tmpdir(), `moxalo-native-${name}-`));
      fs.writeFileSync(path.join(dir, 'script.txt'), script.replace(`/tmp/${name}.png`, path.join(dir, 'shot.png')));
      execFileSync(native, ['--headless', '--no-host', '--mute', '--seed', '1', '--language', 'en', '--window',
        '1600x800', '--data-dir', path.join(dir, 'data'), '--script', path.join(dir, 'script.txt')],
      { stdio: 'ignore', env: { ...process.env, SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy' } });
      const { page, status } = await runScript(context, base, script);
      expect(status === 0, `${name}: the page's script ended with ${status}`);
      const web = await decodePng(page, await readPageFile(page, `/tmp/${name}.png`));
      const desk = await decodePng(page, fs.readFileSync(path.join(dir, 'shot.png')));
      const share = closeShare(web, desk, 8);
      console.log(`${name}: ${(share * 100).toFixed(3)} % of pixels within 8/255`);
      if (share < 0.999) {
        failures.push(`${name}: ${(share * 100).toFixed(3)} %`);
        fs.writeFileSync(path.join(os.tmpdir(), `moxalo-web-${name}.png`), await readPageFile(page, `/tmp/${name}.png`));
      }
      await context.clearCookies();
      await page.evaluate(() => new Promise((r) => {
        const request = indexedDB.deleteDatabase('/data');
        request.onsuccess = request.onerror = request.onblocked = () => r();
      }));
    }
    expect(failures.length === 0, `screenshots differ: ${failures.join(', ')}`);
  },
};

async function main() {
  const flow = flows[flowName];
  if (!flow) {
    console.log(`flows: ${Object.keys(flows).join(' ')}`);
    process.exit(2);
  }
  // Scripts are served beside the game from a scratch folder linked into a copy of
  // the site's top level, so the site itself stays as built.
  const served = fs.mkdtempSync(path.join(os.tmpdir(), 'moxalo-site-'));
  for (const entry of fs.readdirSync(site)) fs.symlinkSync(path.join(site, entry), path.join(served, entry));
  scratch = path.join(served, 'scratch');
  fs.mkdirSync(scratch);
  const server = await startServer(served);
  const context = await launch();
  let status = 0;
  try {
    await flow({ context, base: server.url, server });
    console.log(`passed: ${flowName}`);
  } catch (e) {
    console.log(`FAILED: ${flowName}: ${e instanceof Failure ? e.message : e.stack}`);
    status = 1;
  } finally {
    await context.close().catch(() => {});
    server.stop();
    fs.rmSync(served, { recursive: true, force: true });
    fs.rmSync(profile, { recursive: true, force: true });
  }
  process.exit(status);
}
main();
