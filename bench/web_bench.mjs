// The web rows of the performance table, each beside the bare page's figure from the same run:
//   cmake --build build-web --target web_trivial && node bench/web_bench.mjs [build-web]
// The bare page (bench/web_trivial.c) is SDL's window on a canvas filled whole each frame, built with the game's
// flags and libraries. Both are served gzip-compressed (what a compressing static host sends, compressed before
// the first request) to a fresh
// headless chromium in the phone-sized touch context of the browser tests.
import fs from 'node:fs';
import path from 'node:path';
import { closeAds, newProfile, openBrowser, probe, serve, tap, untilScene, untilStarted } from '../tests/web/harness.mjs';

const build = path.resolve(process.argv[2] || 'build-web');
const bare = path.join(build, 'bare');
fs.writeFileSync(path.join(bare, 'index.html'), `<!doctype html><html><head><meta name="viewport"
 content="width=device-width, initial-scale=1"><style>body{margin:0;overflow:hidden}</style></head><body>
<canvas id="canvas" style="position:fixed;left:0;top:0"></canvas><script>var Module = { canvas:
document.getElementById('canvas'), onGameStarted: function () { window.styleDuelStarted = performance.now(); } };
</script><script async src="web_trivial.js"></script></body></html>`);

const quantile = (xs, q) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length ? s[Math.min(s.length - 1, Math.floor(q * s.length))] : NaN;
};
const memoryMB = (page) => page.evaluate(() => Module.HEAP8.length / 1048576);

// A fresh start: the time to the first drawn frame (from the navigation's start), and the bytes sent until every
// file of the game is here (the packs fetched after the first frame and what the service worker then keeps).
async function firstStart(root, { allFiles = false } = {}) {
  const server = await serve(root, { gzip: true });
  const { context, page } = await openBrowser(newProfile());
  await page.goto(server.url);
  await page.waitForFunction(() => window.styleDuelStarted, null, { timeout: 60000 });
  const firstFrameMs = await page.evaluate(() => window.styleDuelStarted);
  if (allFiles) {
    await page.waitForFunction(() => window.styleDuelFilesHere, null, { timeout: 120000 });
    await page.evaluate(() => navigator.serviceWorker.ready);
  }
  await page.waitForTimeout(500);
  return { server, context, page, bytes: server.served.bytes, firstFrameMs };
}

async function frames(page, seconds, fn = 'sd_web_take_frame_times') {
  if (fn) await page.evaluate((f) => Module.ccall(f, 'string', [], []), fn);
  await page.waitForTimeout(seconds * 1000);
  const text = await page.evaluate((f) => Module.ccall(f, 'string', [], []), fn);
  return text.split('\n').filter(Boolean).map(Number);
}

const rows = [];
const row = (what, value, bareValue, goal) => rows.push({ what, value, bare: bareValue, goal });

const b = await firstStart(bare);
const bareFrames = await b.page.evaluate(async () => {
  Module.frameTimes = [];
  await new Promise((r) => setTimeout(r, 3000));
  return Module.frameTimes;
});
const bareMemory = await memoryMB(b.page);
await b.context.close();
await b.server.stop();

const g = await firstStart(path.join(build, 'site'), { allFiles: true });
const { page } = g;
await untilStarted(page);
await tap(page, '/Canvas/Dialog/Panel/Yes');
await untilScene(page, 'MyMainMenu');
await tap(page, '/Canvas/AvatarPanel/Panel/Save');
await page.waitForTimeout(1000);
const menu = await frames(page, 3);
await tap(page, '/Canvas/UI_Panel/Play');
await untilScene(page, 'ModeSelection');
await page.waitForTimeout(500);
await tap(page, '/Canvas/UI_Panel/ModeScroller/Content/Casual');
await tap(page, '/Canvas/UI_Panel/VsPanel/Start');
await untilScene(page, 'CasualMode');
await page.waitForTimeout(1500);
// Every category of the casual wardrobe worn (its first card).
const C = '/Canvas/GamePlayPanel/AllScrollers';
const halves = {
  DressUpHalf: ['Dress:dressScroller', 'Shoes:shoeScroller', 'Purse:purseScroller', 'BG:bGScroller',
    'Mufferl:MufferlScroller', 'Ring:RingScroller', 'Watch:WatchScroller', 'Hat:HatScroller', 'Flower:FlowerScroller'],
  MakeUpHalf: ['Hair:hairScroller', 'LipStick:lipstickScroller', 'NeckLace:necklaceScroller', 'Eye:eyeScroller',
    'EyeBrow:eyeBrowScroller', 'EyeShade:eyeShadesScroller', 'Blush:blushScroller', 'Glasses:GlassesScroller',
    'Highlighter:highlighterScroller'],
};
let worn = 0;
for (const [half, list] of Object.entries(halves)) {
  if (half === 'MakeUpHalf') await tap(page, `${C}/MakeUpButton`);
  for (const entry of list) {
    const [name, scroller] = entry.split(':');
    const card = `${C}/${half}/${scroller}/Content/${name}00`;
    if (!(await probe(page, card))?.found) continue;
    await tap(page, `${C}/${half}/Tabs/${name}`);
    await tap(page, card);
    ++worn;
  }
}
await page.waitForTimeout(2000);
const dressing = await frames(page, 3);
await tap(page, `${C}/PreviewButton`);
await page.waitForTimeout(3500);
await tap(page, '/Canvas/PreviewPanel/Submit');
const judging = await frames(page, 20);
await closeAds(page);
const peakMemory = await memoryMB(page);
await g.context.close();
await g.server.stop();

row('web: first start transferred, gzip (MB)', (g.bytes / 1048576).toFixed(1), (b.bytes / 1048576).toFixed(2),
  '≤ 20');
row('web: first drawn frame, headless chromium (s)', (g.firstFrameMs / 1000).toFixed(2),
  (b.firstFrameMs / 1000).toFixed(2), '≤ 2 and ≤ 3x');
for (const [name, xs] of [['main menu', menu], [`dressing, ${worn} items worn`, dressing], ['judging (live)', judging]])
  row(`web: frame: ${name}, median / p99 (ms)`, `${quantile(xs, 0.5).toFixed(2)} / ${quantile(xs, 0.99).toFixed(2)}`,
    `${quantile(bareFrames, 0.5).toFixed(2)} / ${quantile(bareFrames, 0.99).toFixed(2)}`, '≤ 8 / ≤ 16.7');
row('web: wasm memory at its peak (MB)', peakMemory.toFixed(0), bareMemory.toFixed(0), '≤ 256');
for (const r of rows) console.log(`| ${r.what} | ${r.value} | bare page ${r.bare} | ${r.goal} |`);
