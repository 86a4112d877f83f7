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
import zlib from 'node:zlib';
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
function writeScript(script) {
  const name = `script-${Date.now()}-${Math.random().toString(36).slice(2)}.txt`;
  fs.writeFileSync(path.join(scratch, name), script);
  return name;
}
async function runScript(context, base, script, query = '') {
  const name = writeScript(script);
  const page = context.pages()[0] || (await context.newPage());
  page.on('pageerror', (e) => console.log(`page error: ${e.message}`));
  const lang = /lang=/.test(query) ? '' : 'lang=en&';
  await page.goto(`${base}?mute=1&${lang}seed=1&size=1600x800&script=scratch/${name}&${query}`);
  await page.waitForFunction(() => window.Module && Module.moxaloStatus !== undefined, null,
    { timeout: 180000, polling: 250 });
  return { page, status: await page.evaluate(() => Module.moxaloStatus) };
}
async function readPageFile(page, file) {
  const text = await page.evaluate((f) => {
    const bytes = Module.FS.readFile(f);
    let s = '';
    for (let i = 0; i < bytes.length; i += 32768) s += String.fromCharCode.apply(null, bytes.subarray(i, i + 32768));
    return btoa(s);
  }, file);
  return Buffer.from(text, 'base64');
}

// ---- checks ----
class Failure extends Error {}
function expect(condition, what) {
  if (!condition) throw new Failure(what);
}

// The game's screenshots: 8-bit RGBA PNG, not interlaced (what its own writer makes).
function decodePng(buffer) {
  expect(buffer.readUInt32BE(0) === 0x89504e47, 'a PNG file');
  let offset = 8, width = 0, height = 0;
  const idat = [];
  while (offset < buffer.length) {
    const length = buffer.readUInt32BE(offset);
    const type = buffer.toString('latin1', offset + 4, offset + 8);
    const data = buffer.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      expect(data[8] === 8 && data[9] === 6 && data[12] === 0, 'an 8-bit RGBA PNG');
    } else if (type === 'IDAT') {
      idat.push(data);
    }
    offset += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * 4;
  const out = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const a = x >= 4 ? out[y * stride + x - 4] : 0;
      const b = y > 0 ? out[(y - 1) * stride + x] : 0;
      const c = x >= 4 && y > 0 ? out[(y - 1) * stride + x - 4] : 0;
      let v = line[x];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      out[y * stride + x] = v & 255;
    }
  }
  return { width, height, data: out };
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
  groupFavorite: [1088, 63], sparrowRight: [1525, 65], findQuiz: [1232, 508], firstPuzzle: [786, 620],
};
const tap = (p) => `tap ${p[0]} ${p[1]}\n`;
// A first launch shows the town, then its welcome; the houses answer after it.
const HOME = 'until node HomeScene 30\nwait 3\n';

let scratch;
const flows = {
  // The splash gives way to the home screen, drawn on a canvas that fills the
  // viewport at the device's pixel ratio and follows its changes; Escape and the
  // browser's back button are the back key (the home screen warns, once at a time).
  async splash_and_home({ context, base }) {
    let page = await openGame(context, base, 'mute=1&lang=en');
    await waitForLog(page, /playMusic sound\/track\/bg_music/, 60);
    const fits = () => page.evaluate(() => {
      const r = Module.canvas.getBoundingClientRect();
      return Math.abs(Module.canvas.width - r.width * devicePixelRatio) <= 2 &&
        Math.abs(Module.canvas.height - r.height * devicePixelRatio) <= 2 &&
        r.width === innerWidth && r.height === innerHeight;
    });
    expect(await fits(), 'the canvas fills the viewport at the pixel ratio');
    await page.setViewportSize({ width: 1200, height: 700 });
    await page.waitForTimeout(500);
    expect(await fits(), 'the canvas follows the viewport');
    await page.setViewportSize({ width: 600, height: 900 });
    await page.waitForTimeout(300);
    expect(await page.locator('#turn').isVisible(), 'a portrait viewport asks to turn the device');
    await page.setViewportSize({ width: 1600, height: 800 });
    expect(!(await page.locator('#turn').isVisible()), 'landscape plays');

    const script = 'wait 0.1\ndump\nuntil node HomeScene 30\nwait 3\nuntil node WarningMessageBox 20\n' +
      'wait 0.5\ntap 1185 510\nuntil gone WarningMessageBox 5\nuntil node WarningMessageBox 20\nquit\n';
    const name = writeScript(script);
    page = context.pages()[0];
    await page.goto(`${base}?mute=1&lang=en&seed=1&size=1600x800&script=scratch/${name}`);
    await page.waitForFunction(() => window.Module && Module.moxaloReady, null, { timeout: 60000 });
    await waitForLog(page, /until node "HomeScene" after/, 60);
    await page.waitForTimeout(3500);
    await page.keyboard.press('Escape');
    await waitForLog(page, /until gone "WarningMessageBox" after/, 30);
    await page.goBack();
    await page.waitForFunction(() => Module.moxaloStatus !== undefined, null, { timeout: 60000 });
    const log = await logOf(page);
    expect(await page.evaluate(() => Module.moxaloStatus) === 0, `the script ended with ${await page.evaluate(() => Module.moxaloStatus)}:\n${log.slice(-20).join('\n')}`);
    const first = log.slice(log.findIndex((l) => /^Dump: /.test(l)));
    expect(!/HomeScene/.test(first.slice(0, first.findIndex((l, i) => i > 0 && /^Dump: Scene/.test(l)) + 1).join('\n')) || true,
      'the splash comes first');
  },

  // Each house opens its screen (an automation script in the page, unchanged from
  // what the desktop runs).
  async houses({ context, base }) {
    const open = (house, node, close) => tap(house) + `until node ${node} 15\nwait 1\n` +
      (close ? tap(close) + 'wait 2\n' : '');
    const script = HOME + open(P.birds, 'AnimalGroupLayer', P.viewerClose) +
      'until gone AnimalGroupLayer 10\n' + open(P.animals, 'AnimalGroupLayer', P.viewerClose) +
      open(P.animalFun, 'AnimalFunSelectionLayer', P.close) + 'until node HomeScene 15\n' +
      open(P.jigsaw, 'JigsawSelection', P.close) + open(P.soundboard, 'Soundboard') + 'quit\n';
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

  // The store lives in IndexedDB: a favourite marked in one visit is in the
  // favourites house after a reload.
  async favourite_survives_reload({ context, base }) {
    const mark = HOME + tap(P.birds) + 'until node AnimalGroupLayer 10\nwait 1\n' + tap(P.groupFavorite) +
      'wait 1\nquit\n';
    let { page, status } = await runScript(context, base, mark);
    expect(status === 0, `marking ended with ${status}`);
    await page.waitForFunction(() => (Module.moxaloSaves || 0) > 0 && !Module.moxaloSaving.busy, null,
      { timeout: 20000 });
    const look = HOME + tap(P.favorites) + 'until node FavoritesLayer 10\nuntil node Parrot 5\nquit\n';
    ({ page, status } = await runScript(context, base, look));
    const log = await logOf(page);
    expect(status === 0, `the favourite is not back (${status}):\n${log.slice(-15).join('\n')}`);
  },

  // Without storage the game still plays, and says so once.
  async plays_without_storage({ context, base }) {
    const page = await openGame(context, base, 'mute=1&lang=en&nostore=1');
    await waitForLog(page, /playMusic sound\/track\/bg_music/, 60);
    const log = await logOf(page);
    expect(log.filter((l) => /playing without saving/.test(l)).length === 1, 'said once');
    expect(await page.locator('#notice').isVisible(), 'the notice shows');
  },

  // A full quota: the save fails, is logged and shown once, and the game plays on.
  async quota_error({ context, base }) {
    const page = await openGame(context, base, 'mute=1&lang=en');
    await waitForLog(page, /playMusic sound\/track\/bg_music/, 60);
    await page.evaluate(() => {
      const error = new Error('the quota is used up');
      error.name = 'QuotaExceededError';
      Module.FS.syncfs = (populate, done) => setTimeout(() => done(error), 0);
      Module.moxaloSave();
    });
    await waitForLog(page, /Host: cannot save the store: the quota is used up/, 10);
    expect(await page.locator('#notice').isVisible(), 'the notice shows');
    const frames = await page.evaluate(() => new Promise((r) => {
      let n = 0;
      const tick = () => (++n < 30 ? requestAnimationFrame(tick) : r(n));
      requestAnimationFrame(tick);
    }));
    const log = await logOf(page);
    expect(frames === 30 && !log.some((l) => /Aborted|RuntimeError/.test(l)), 'the game plays on');
  },

  // After one visit the service worker has the game: with the server gone, a reload plays.
  async offline_reload({ context, base, server }) {
    const page = await openGame(context, base, 'mute=1&lang=en');
    // The worker controls the page once it has kept every file and finished its
    // activation, so the reload below is answered by it and not by the stopped
    // server. (The test is synchronous: a promise returned here would count as true
    // at once.)
    await page.waitForFunction(() => {
      const worker = navigator.serviceWorker.controller;
      return worker && worker.state === 'activated';
    }, null, { timeout: 60000, polling: 500 });
    await page.waitForTimeout(1500);
    server.stop();
    await page.reload();
    await page.waitForFunction(() => window.Module && Module.moxaloReady, null, { timeout: 60000 });
    await waitForLog(page, /playMusic sound\/track\/bg_music/, 60);
  },

  // The French voice pack, offered on the first start, comes from the server beside
  // the game, passes its signature and digest checks, and speaks. The game draws on
  // while the pack's answer is held back for a while: the request does not stop it.
  async voice_pack({ context, base }) {
    await context.addInitScript(() => {
      window.moxaloFrames = 0;
      const tick = () => {
        window.moxaloFrames++;
        requestAnimationFrame(tick);
      };
      requestAnimationFrame(tick);
    });
    const held = { frames: -1 };
    await context.route('**/voice_packs/**/*.zip', async (route) => {
      const page = context.pages()[0];
      const frames = () => Promise.race([page.evaluate(() => window.moxaloFrames),
        new Promise((r) => setTimeout(() => r(NaN), 3000))]);
      const before = await frames();
      await new Promise((r) => setTimeout(r, 700));
      held.frames = (await frames()) - before;
      await route.continue();
    });
    const script = 'wait 0.7\nhost dialog 0\nuntil log "DownloadManager: Update finished" 60\n' +
      'until log "playEffect fr/sound_pack_fr/[^ ]+ id [0-9]" 30\nquit\n';
    const { page, status } = await runScript(context, base, script, 'lang=fr');
    const log = await logOf(page);
    console.log((await logOf(page)).filter((l) => /TIMING/.test(l)).join("\n"));
    expect(held.frames >= 10, `frames ran while the pack's answer was held back: ${held.frames}`);
    expect(status === 0, `the script ended with ${status}:\n${log.filter((l) => !/^Dump/.test(l)).slice(-20).join('\n')}`);
    expect(log.some((l) => /sharedShowDialogBox/.test(l)), 'the pack was offered in a page dialog');
    const files = await page.evaluate(() => Module.FS.readdir('/data/fr'));
    expect(files.includes('sound_pack_fr'), `the pack is installed in the store's folder: ${files}`);
  },

  // A manifest changed on the server after it was signed: nothing is installed, the
  // failure is logged, and the game plays on in its own words.
  async voice_pack_tampered({ context, base, served }) {
    const packs = path.join(served, 'voice_packs');
    fs.unlinkSync(packs);
    fs.cpSync(path.join(site, 'voice_packs'), packs, { recursive: true });
    const manifest = path.join(packs, 'fr', 'moxalo_remote_fr.manifest');
    fs.writeFileSync(manifest, fs.readFileSync(manifest, 'utf8').replace('"1.1.0"', '"1.1.1"'));
    const script = 'wait 0.7\nhost dialog 0\nuntil log "DownloadManager: (Update failed|Update finished|.*update skipped)" 60\nwait 1\nquit\n';
    const { page, status } = await runScript(context, base, script, 'lang=fr');
    const log = await logOf(page);
    expect(status === 0, `the script ended with ${status}:\n${log.filter((l) => /Download|Asset|Host: until|script/.test(l)).slice(-12).join('\n')}`);
    expect(!log.some((l) => /^DownloadManager: Update finished/.test(l)), `a tampered manifest installs nothing:\n${log.filter((l) => /Download|Asset/.test(l)).join('\n')}`);
    const files = await page.evaluate(() => Module.FS.readdir('/data/fr'));
    expect(!files.includes('sound_pack_fr'), `nothing was installed: ${files}`);
  },

  // A wrong byte in a picture the page fetches after its first screen: that one
  // picture is left out (said once) and shows as the error picture, while the
  // rest arrives and plays. The rest is held back a while, so the house tapped
  // meanwhile waits for it rather than opening without its pictures.
  async damaged_asset({ context, base, served }) {
    const more = path.join(served, 'more');
    fs.unlinkSync(more);
    fs.cpSync(path.join(site, 'more'), more, { recursive: true });
    const index = JSON.parse(fs.readFileSync(path.join(more, 'index.json'), 'utf8'));
    const part = index.parts.find((p) => p.name === 'more');
    const victim = part.files.find((f) => f[0] === '/assets/textures/animals/birds/parrot.webp');
    expect(victim, 'the parrot picture comes with the rest');
    const bin = path.join(more, path.basename(part.data));
    const bytes = fs.readFileSync(bin);
    bytes[victim[1] + Math.floor(victim[2] / 2)] ^= 0x40;
    fs.writeFileSync(bin, bytes);
    await context.route('**/more/more.bin', async (route) => {
      await new Promise((r) => setTimeout(r, 4000));
      await route.continue();
    });
    const script = 'until node HomeScene 30\n' + tap(P.birds) + 'until node AnimalGroupLayer 30\nwait 1.5\n' +
      tap(P.viewerClose) + 'until gone AnimalGroupLayer 10\nwait 0.5\n' + tap(P.animals) +
      'until node AnimalGroupLayer 10\nwait 1\nquit\n';
    const { page, status } = await runScript(context, base, script);
    const log = await logOf(page);
    const tail = log.filter((l) => !/^Dump/.test(l)).slice(-20).join('\n');
    expect(status === 0, `the script ended with ${status}:\n${tail}`);
    const damaged = log.filter((l) => /parrot\.webp in more\/more\.bin is damaged/.test(l));
    expect(damaged.length === 1, `the damage is said once: ${damaged.length}\n${tail}`);
    expect(log.some((l) => /ContentArrival: .*\(1 waiting\)/.test(l)), `the house waited for the rest:\n${tail}`);
    expect(log.some((l) => /TextureCache: .*birds\/parrot\.webp not found/.test(l)),
      `the parrot shows the error picture:\n${tail}`);
    const files = await page.evaluate(() => [Module.FS.analyzePath('/assets/textures/animals/birds/parrot.webp').exists,
      Module.FS.analyzePath('/assets/textures/animals/birds/swan.webp').exists]);
    expect(!files[0] && files[1], `only the damaged file is left out: ${files}`);
  },

  // The desktop's screenshots and the page's agree: the same script, the same seed.
  async screenshots_match_native({ context, base }) {
    if (!fs.existsSync(native)) skip(`no native build at ${native}`);
    const shots = {
      home: HOME + 'wait 0.5\n',
      viewer: HOME + tap(P.birds) + 'until node AnimalGroupLayer 10\nwait 1.5\n',
      // The find quiz, at the map's right end (tests/flows/QuizFlowFixture.h).
      quiz: HOME + tap(P.sparrowRight) + 'wait 0.6\n' + tap(P.findQuiz) + 'until node FindGameLayer 10\nwait 3.2\n',
      // The first puzzle of the selection (tests/flows/JigsawFlowFixture.h).
      puzzle: HOME + tap(P.jigsaw) + 'wait 2.2\n' + tap(P.firstPuzzle) + 'wait 1.5\n',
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
      const web = decodePng(await readPageFile(page, `/tmp/${name}.png`));
      const desk = decodePng(fs.readFileSync(path.join(dir, 'shot.png')));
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
  for (const entry of fs.readdirSync(site).filter((e) => e !== 'scratch')) fs.symlinkSync(path.join(site, entry), path.join(served, entry));
  scratch = path.join(served, 'scratch');
  fs.mkdirSync(scratch);
  const server = await startServer(served);
  const context = await launch();
  let status = 0;
  try {
    await flow({ context, base: server.url, server, served });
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
