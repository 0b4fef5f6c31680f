// What the browser tests and the web benchmark share: a static server of the site, Debian's chromium in a
// phone-sized touch context (390x844 at pixel ratio 3, touch and mobile on), and the game asked where its
// objects are (sd_web_probe) so that they are tapped by real touch.
import { chromium } from 'playwright-core';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

const chromiumPath = process.env.CHROMIUM || findOnPath(['chromium', 'chromium-browser']);
export const SAVE = '/home/web/data/SavedGame.json';
export const newProfile = () => fs.mkdtempSync(path.join(os.tmpdir(), 'styleduel-web-'));

function findOnPath(names) {
  for (const dir of (process.env.PATH || '').split(':'))
    for (const n of names) if (fs.existsSync(path.join(dir, n))) return path.join(dir, n);
  throw new Error('no chromium on PATH (set CHROMIUM)');
}

// ---- the static server: a folder on a free port in 18080-18099, gzip for clients that ask (compressed before
// the first request; the bytes it sent are counted), stopped at once with its connections (an offline start) ----
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.json': 'application/json', '.webmanifest': 'application/manifest+json', '.png': 'image/png' };
// `hold(name)` keeps back the answers for files of that name until the function it returns is called.
export async function serve(root, { gzip = false } = {}) {
  const sockets = new Set();
  const held = new Map();  // file name -> the answers kept back
  const packed = new Map();
  const served = { bytes: 0 };
  const compressed = (file, body) => {
    if (!packed.has(file)) packed.set(file, zlib.gzipSync(body, { level: 9 }));
    return packed.get(file);
  };
  // A host that compresses keeps what it compressed (or stores it so): the time to compress is not the page's.
  if (gzip) {
    (function walk(dir) {
      for (const e of fs.readdirSync(dir, { withFileTypes: true })) {
        const f = path.join(dir, e.name);
        if (e.isDirectory()) walk(f);
        else compressed(f, fs.readFileSync(f));
      }
    })(root);
  }
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://x');
    const waiting = held.get(path.basename(url.pathname));
    if (waiting) { waiting.push(() => answer(req, res, url)); return; }
    answer(req, res, url);
  });
  const answer = (req, res, url) => {
    let file = path.join(root, decodeURIComponent(url.pathname));
    if (!file.startsWith(root)) { res.writeHead(403).end(); return; }
    if (fs.existsSync(file) && fs.statSync(file).isDirectory()) file = path.join(file, 'index.html');
    if (!fs.existsSync(file)) { res.writeHead(404).end(); return; }
    const headers = { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' };
    let body = fs.readFileSync(file);
    if (gzip && /gzip/.test(req.headers['accept-encoding'] || '')) {
      body = compressed(file, body);
      headers['Content-Encoding'] = 'gzip';
    }
    served.bytes += body.length;
    res.writeHead(200, headers).end(body);
  };
  server.on('connection', (s) => { sockets.add(s); s.on('close', () => sockets.delete(s)); });
  for (let port = 18080; port <= 18099; ++port) {
    const ok = await new Promise((resolve) => {
      server.once('error', () => resolve(false));
      server.listen(port, '127.0.0.1', () => resolve(true));
    });
    if (ok) {
      return {
        url: `http://127.0.0.1:${port}/`,
        served,
        hold: (name) => {
          held.set(name, []);
          return () => { const answers = held.get(name) || []; held.delete(name); answers.forEach((a) => a()); };
        },
        stop: () => new Promise((resolve) => { server.close(() => resolve()); for (const s of sockets) s.destroy(); }),
      };
    }
  }
  throw new Error('no free port in 18080-18099');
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
// A browser on its own profile folder (kept across launches: IndexedDB, the service worker's cache); `options`
// adds to the phone's (a `locale`: the browser's language; `serviceWorkers: 'block'`).
export async function openBrowser(profile, options = {}) {
  const context = await chromium.launchPersistentContext(profile, { ...launchOptions, ...options });
  const page = context.pages()[0] || await context.newPage();
  page.on('pageerror', (e) => console.log('  page error:', e.message));
  return { context, page };
}

export async function probe(page, objectPath = '') {
  return page.evaluate((p) => {
    if (!window.Module || !Module.ccall || !window.styleDuelStarted) return null;
    return JSON.parse(Module.ccall('sd_web_probe', 'string', ['string'], [p]));
  }, objectPath);
}
export async function until(what, fn, seconds) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const v = await fn();
    if (v) return v;
    if (Date.now() > end) throw new Error('timed out waiting for ' + what);
    await new Promise((r) => setTimeout(r, 100));
  }
}
export const untilStarted = (page, seconds = 60) => until('the first frame', () => probe(page), seconds);
// Waiting closes the test ads that come up meanwhile, as a player would.
export const untilScene = (page, name, seconds = 20) =>
  until('scene ' + name, async () => { await closeAds(page); return (await probe(page))?.scene === name; }, seconds);
export const untilActive = (page, p, seconds = 20) => until(p, async () => {
  await closeAds(page);
  const r = await probe(page, p);
  return r && r.found && r.active ? r : null;
}, seconds);
export async function closeAds(page) {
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
export async function tap(page, p) {
  await closeAds(page);
  const r = await untilActive(page, p);
  await page.touchscreen.tap(r.x, r.y);
  await page.waitForTimeout(250);
}
// A real drag: one finger put down on the object's centre, moved by (dx, dy) page pixels over a few frames,
// lifted; then the strip's glide is given time to settle.
export async function drag(page, p, dx, dy = 0) {
  await closeAds(page);
  const r = await untilActive(page, p);
  const cdp = await page.context().newCDPSession(page);
  const at = (f) => [{ x: r.x + dx * f, y: r.y + dy * f }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: at(0) });
  const steps = 10;
  for (let i = 1; i <= steps; ++i) {
    await page.waitForTimeout(16);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: at(i / steps) });
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
  await page.waitForTimeout(1200);
}
export async function readSave(page) {
  return page.evaluate((f) => {
    try { return JSON.parse(new TextDecoder().decode(Module.FS.readFile(f))); } catch (e) { return null; }
  }, SAVE);
}
// Waits until everything the game wrote is in IndexedDB.
export async function untilStored(page) {
  await page.evaluate(() => new Promise((resolve) => {
    Module.onStorageWritten = () => resolve();
    _sd_web_storage_flush(1);  // the page's own call (library_web.js), forced
  }));
}
// The save as IndexedDB holds it (what the next start reads), parsed.
export async function storedSave(page) {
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

// What the page's canvas shows in `box` (page pixels, [x, y, w, h]) against the same frame drawn and presented
// whole (the game's frame and its overlays): the pixels that differ and their bounding box in canvas pixels.
export async function unlikeWholeRedraw(page, box) {
  return page.evaluate(async (box) => {
    const canvas = Module.canvas;
    const k = canvas.width / canvas.clientWidth;
    // A pixel in from each side: the edges of a scaled picture round either way.
    const x = Math.ceil(box[0] * k) + 1, y = Math.ceil(box[1] * k) + 1;
    const w = Math.floor(box[2] * k) - 2, h = Math.floor(box[3] * k) - 2;
    const read = () => canvas.getContext('2d').getImageData(x, y, w, h).data;
    const frames = (n) => new Promise((done) => {
      const step = () => (n-- > 0 ? requestAnimationFrame(step) : done());
      step();
    });
    await frames(2);
    const shown = read();
    Module.ccall('sd_web_redraw_whole', null, [], []);
    await frames(3);
    const whole = read();
    let count = 0, x0 = Infinity, y0 = Infinity, x1 = -1, y1 = -1;
    for (let i = 0; i < shown.length; i += 4) {
      if (shown[i] === whole[i] && shown[i + 1] === whole[i + 1] && shown[i + 2] === whole[i + 2]) continue;
      const p = i / 4, px = x + (p % w), py = y + Math.floor(p / w);
      ++count, x0 = Math.min(x0, px), x1 = Math.max(x1, px), y0 = Math.min(y0, py), y1 = Math.max(y1, py);
    }
    return { count, at: count ? [x0, y0, x1 - x0 + 1, y1 - y0 + 1] : null };
  }, box);
}
