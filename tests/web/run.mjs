// The web build in Debian's chromium, in a phone-sized touch context (390x844 at pixel ratio 3), played by
// real touch: node tests/web/run.mjs [site folder] (default build-web/site). Each test prints ok or FAILED;
// the exit status is the number that failed.
//
// The page is served by a small server of this script on a free port in 18080-18099; the browser keeps its
// profile (IndexedDB, the service worker's cache) in a temporary folder for the whole run, so a reload, a
// killed browser and an offline start meet what the earlier steps stored.
import { chromium } from 'playwright-core';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';

const site = path.resolve(process.argv[2] || 'build-web/site');
const chromiumPath = process.env.CHROMIUM || findOnPath(['chromium', 'chromium-browser']);
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'styleduel-web-'));
const SAVE = '/home/web/data/SavedGame.json';
// A seed the casual contest below wins with (the rival's draws come from it).
const SEED = 1;

function findOnPath(names) {
  for (const dir of (process.env.PATH || '').split(':'))
    for (const n of names) if (fs.existsSync(path.join(dir, n))) return path.join(dir, n);
  throw new Error('no chromium on PATH (set CHROMIUM)');
}

// ---- the static server ----
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.json': 'application/json', '.webmanifest': 'application/manifest+json', '.png': 'image/png' };
let sockets = new Set();
const server = http.createServer((req, res) => {
  const url = new URL(req.url, 'http://x');
  let file = path.join(site, decodeURIComponent(url.pathname));
  if (!file.startsWith(site)) { res.writeHead(403).end(); return; }
  if (fs.existsSync(file) && fs.statSync(file).isDirectory()) file = path.join(file, 'index.html');
  if (!fs.existsSync(file)) { res.writeHead(404).end(); return; }
  res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
  fs.createReadStream(file).pipe(res);
});
server.on('connection', (s) => { sockets.add(s); s.on('close', () => sockets.delete(s)); });
async function listen() {
  for (let port = 18080; port <= 18099; ++port) {
    const ok = await new Promise((resolve) => {
      server.once('error', () => resolve(false));
      server.listen(port, '127.0.0.1', () => resolve(true));
    });
    if (ok) return port;
  }
  throw new Error('no free port in 18080-18099');
}
function stopServing() {
  return new Promise((resolve) => { server.close(() => resolve()); for (const s of sockets) s.destroy(); });
}

// ---- the browser ----
const launchOptions = {
  executablePath: chromiumPath,
  headless: true,
  viewport: { width: 390, height: 844 },
  deviceScaleFactor: 3,
  isMobile: true,
  hasTouch: true,
  args: ['--disable-background-networking', '--disable-component-update', '--no-first-run', '--disable-sync',
    '--autoplay-policy=user-gesture-required'],
};
async function openBrowser() {
  const context = await chromium.launchPersistentContext(profile, launchOptions);
  const page = context.pages()[0] || await context.newPage();
  page.on('pageerror', (e) => console.log('  page error:', e.message));
  return { context, page };
}

async function probe(page, objectPath = '') {
  return page.evaluate((p) => {
    if (!window.Module || !Module.ccall || !window.styleDuelStarted) return null;
    return JSON.parse(Module.ccall('sd_web_probe', 'string', ['string'], [p]));
  }, objectPath);
}
async function until(what, fn, seconds) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const v = await fn();
    if (v) return v;
    if (Date.now() > end) throw new Error('timed out waiting for ' + what);
    await new Promise((r) => setTimeout(r, 100));
  }
}
const untilStarted = (page, seconds = 60) => until('the first frame', () => probe(page), seconds);
// Waiting closes the test ads that come up meanwhile, as a player would.
const untilScene = (page, name, seconds = 20) =>
  until('scene ' + name, async () => { await closeAds(page); return (await probe(page))?.scene === name; }, seconds);
const untilActive = (page, p, seconds = 20) => until(p, async () => {
  await closeAds(page);
  const r = await probe(page, p);
  return r && r.found && r.active ? r : null;
}, seconds);
async function closeAds(page) {
  // A full-screen test ad covers the game until its close button (top right) is tapped.
  for (let i = 0; i < 5; ++i) {
    const r = await probe(page);
    if (!r || !r.ad) return;
    const [x, y, w, h] = r.frame;
    await page.waitForTimeout(300);
    await page.touchscreen.tap(x + 985 * w / 1080, y + 95 * h / 1920);
    await page.waitForTimeout(300);
  }
}
// A real tap (touchstart/touchend at the object's centre on the page), after any ad is closed.
async function tap(page, p) {
  await closeAds(page);
  const r = await untilActive(page, p);
  await page.touchscreen.tap(r.x, r.y);
  await page.waitForTimeout(250);
}
async function readSave(page) {
  return page.evaluate((f) => {
    try { return JSON.parse(new TextDecoder().decode(Module.FS.readFile(f))); } catch (e) { return null; }
  }, SAVE);
}
// Waits until everything the game wrote is in IndexedDB.
async function untilStored(page) {
  await page.evaluate(() => new Promise((resolve) => {
    Module.onStorageWritten = () => resolve();
    _sd_web_storage_flush(1);  // the page's own call (library_web.js), forced
  }));
}
// The save as IndexedDB holds it (what the next start reads), parsed.
async function storedSave(page) {
  return page.evaluate((f) => new Promise((resolve) => {
    const open = indexedDB.open('/home/web');
    open.onsuccess = () => {
      const get = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').get(f);
      get.onsuccess = () => {
        try { resolve(JSON.parse(new TextDecoder().decode(get.result.contents))); } catch (e) { resolve(null); }
      };
      get.onerror = () => resolve(null);
    };
    open.onerror = () => resolve(null);
  }), SAVE);
}

// STYLEDUEL_WEB_SHOTS=<folder>: pictures of the page on the way (the README's pictures).
async function shot(page, name) {
  if (process.env.STYLEDUEL_WEB_SHOTS)
    await page.screenshot({ path: path.join(process.env.STYLEDUEL_WEB_SHOTS, `web_${name}.png`) });
}

// ---- the tests ----
const C = '/Canvas/GamePlayPanel/AllScrollers';
const LOOK = [  // a look that wins the seeded contest: four categories, the opponent dresses the same four
  `${C}/DressUpHalf/dressScroller/Content/Dress03`,
  `${C}/MakeUpButton`,
  `${C}/MakeUpHalf/Tabs/Hair`, `${C}/MakeUpHalf/hairScroller/Content/Hair03`,
  `${C}/MakeUpHalf/Tabs/LipStick`, `${C}/MakeUpHalf/lipstickScroller/Content/LipStick03`,
  `${C}/MakeUpHalf/Tabs/NeckLace`, `${C}/MakeUpHalf/necklaceScroller/Content/NeckLace03`,
];

const tests = [];
const test = (name, fn) => tests.push({ name, fn });
let base = '';
let browser = null;

test('from the consent, a casual contest by touch pays the win', async () => {
  const { page } = browser;
  await page.goto(`${base}?seed=${SEED}`);
  await untilStarted(page);
  await untilActive(page, '/Canvas/Dialog/Panel/Yes');
  await page.waitForTimeout(800);
  await shot(page, 'consent');
  await tap(page, '/Canvas/Dialog/Panel/Yes');
  await untilScene(page, 'MyMainMenu');
  await untilActive(page, '/Canvas/AvatarPanel/Panel');
  await tap(page, '/Canvas/AvatarPanel/Panel/Save');
  await tap(page, '/Canvas/UI_Panel/Play');
  await untilScene(page, 'ModeSelection');
  await page.waitForTimeout(500);
  await tap(page, '/Canvas/UI_Panel/ModeScroller/Content/Casual');
  await tap(page, '/Canvas/UI_Panel/VsPanel/Start');
  await untilScene(page, 'CasualMode');
  await page.waitForTimeout(1500);
  for (const p of LOOK) await tap(page, p);
  await page.waitForTimeout(1500);
  await shot(page, 'dressing');
  await tap(page, `${C}/PreviewButton`);
  await page.waitForTimeout(3500);
  await tap(page, '/Canvas/PreviewPanel/Submit');
  await until('the win\'s coins', async () => { await closeAds(page); return (await readSave(page))?.Coins === 4000; }, 90);
  await untilStored(page);
  await page.waitForTimeout(1500);
  await shot(page, 'result');
});

test('a reload keeps the coins and an unlock', async () => {
  const { page } = browser;
  // The next contest's dearest dress is bought: the unlock and the price are saved together.
  await page.goto(base);
  await untilStarted(page);
  const before = await readSave(page);
  if (before?.Coins !== 4000) throw new Error('the coins after the win were not read back: ' + before?.Coins);
  await tap(page, '/Canvas/UI_Panel/Play');
  await untilScene(page, 'ModeSelection');
  await page.waitForTimeout(500);
  await tap(page, '/Canvas/UI_Panel/ModeScroller/Content/Casual');
  await tap(page, '/Canvas/UI_Panel/VsPanel/Start');
  await untilScene(page, 'CasualMode');
  await page.waitForTimeout(1500);
  await tap(page, `${C}/DressUpHalf/dressScroller/Content/Dress04`);
  await tap(page, '/Canvas/UnlockPanel/Panel/Buy');
  await until('the purchase in the save', async () => (await readSave(page))?.Coins === 3500, 10);
  await untilStored(page);
  await page.reload();
  await untilStarted(page);
  const after = await readSave(page);
  if (after?.Coins !== 3500 || after?.casualProps?.dressLocked?.[4] !== false)
    throw new Error(`after the reload: coins ${after?.Coins}, dress 4 locked ${after?.casualProps?.dressLocked?.[4]}`);
});

test('a browser killed in the middle of a save leaves the old save or the new one, whole', async () => {
  let { page, context } = browser;
  const old = await storedSave(page);
  // The next write to IndexedDB kills the browser as it starts: the save is on its way.
  let killed = false;
  await page.exposeFunction('killNow', () => {
    killed = true;
    const pids = execFileSync('pgrep', ['-f', '--', `--user-data-dir=${profile}`]).toString().trim().split('\n');
    for (const pid of pids) try { process.kill(Number(pid), 'SIGKILL'); } catch (e) { /* gone already */ }
  });
  await page.evaluate(() => {
    const flush = Module.FS.syncfs;
    Module.FS.syncfs = function (populate, cb) { if (!populate) window.killNow(); return flush.call(Module.FS, populate, cb); };
  }).catch(() => {});
  // A purchase writes the save: the second dearest dress.
  await tap(page, `${C}/DressUpHalf/dressScroller/Content/Dress07`).catch(() => {});
  await tap(page, '/Canvas/UnlockPanel/Panel/Buy').catch(() => {});
  await until('the save on its way to IndexedDB', () => killed, 15);
  await context.close().catch(() => {});
  ({ page, context } = await openBrowser());
  browser = { page, context };
  await page.goto(base);
  await untilStarted(page);
  const now = await readSave(page);
  if (!now) throw new Error('the save did not read back after the kill');
  const same = (a, b) => a.Coins === b.Coins && a.casualProps.dressLocked[7] === b.casualProps.dressLocked[7];
  const isOld = same(now, old);
  const isNew = now.Coins === old.Coins - 1000 || (now.Coins < old.Coins && now.casualProps.dressLocked[7] === false);
  if (!isOld && !isNew) throw new Error(`neither the old save nor the new: coins ${now.Coins}`);
  if (now.hashOfSaveData === undefined || now.hashOfSaveData === '') throw new Error('the save has no stamp');
  console.log(`  the save read back ${isOld ? 'as it was before the purchase' : 'with the purchase'}`);
});

test('offline, a reload starts the game', async () => {
  const { page, context } = browser;
  await until('the service worker', () => page.evaluate(() => navigator.serviceWorker.ready.then(() => true)), 20);
  await page.reload();  // the worker now controls the page and has cached every file
  await untilStarted(page);
  await stopServing();
  await context.setOffline(true);
  await page.reload();
  await untilStarted(page, 30);
  await untilScene(page, 'MyMainMenu', 30);
});

// ---- run ----
let failed = 0;
try {
  const port = await listen();
  base = `http://127.0.0.1:${port}/`;
  browser = await openBrowser();
  for (const t of tests) {
    const started = Date.now();
    try {
      await t.fn();
      console.log(`ok      ${t.name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
    } catch (e) {
      ++failed;
      console.log(`FAILED  ${t.name}: ${e.message}`);
      await browser.page.screenshot({ path: path.join(profile, `failed-${failed}.png`) }).catch(() => {});
    }
  }
} finally {
  await browser?.context.close().catch(() => {});
  server.close();
  if (failed) console.log(`pictures of the failures: ${profile}`);
  else fs.rmSync(profile, { recursive: true, force: true });
}
process.exit(failed);
