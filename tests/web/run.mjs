// The web build in Debian's chromium, played by real touch: node tests/web/run.mjs [site folder] (default
// build-web/site). Each test prints ok or FAILED; the exit status is the number that failed. The browser keeps
// one profile for the whole run, so a reload, a killed browser and an offline start meet what the earlier
// steps stored.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { SAVE, closeAds, drag, newProfile, openBrowser, probe, readSave, serve, storedSave, tap, unlikeWholeRedraw,
  until, untilActive, untilScene, untilStarted, untilStored } from './harness.mjs';

const site = path.resolve(process.argv[2] || 'build-web/site');
const profile = newProfile();
// A seed the casual contest below wins with (the rival's draws come from it).
const SEED = 1;
let server = null;
// STYLEDUEL_WEB_SHOTS=<folder>: pictures of the page on the way (the README's pictures).
async function shot(page, name) {
  if (process.env.STYLEDUEL_WEB_SHOTS)
    await page.screenshot({ path: path.join(process.env.STYLEDUEL_WEB_SHOTS, `web_${name}.png`) });
}

// ---- the tests ----
const C = '/Canvas/GamePlayPanel/AllScrollers';
// The best free card of each of the four categories, each strip dragged by a finger to bring it in: the
// rival dresses the same four from every card, so she beats this look only with a rare run of the few dearer
// cards (and the seed below is one she does not).
const LOOK = [];
for (const [half, tab, strip, card] of [['DressUpHalf', null, 'dressScroller', 'Dress05'],
  ['MakeUpHalf', 'Hair', 'hairScroller', 'Hair05'], ['MakeUpHalf', 'LipStick', 'lipstickScroller', 'LipStick05'],
  ['MakeUpHalf', 'NeckLace', 'necklaceScroller', 'NeckLace05']]) {
  if (half === 'MakeUpHalf' && tab === 'Hair') LOOK.push({ tap: `${C}/MakeUpButton` });
  if (tab) LOOK.push({ tap: `${C}/${half}/Tabs/${tab}` });
  LOOK.push({ drag: `${C}/${half}/${strip}/Content/${card.replace('05', '02')}`, dx: -130 });
  LOOK.push({ tap: `${C}/${half}/${strip}/Content/${card}` });
}

const tests = [];
const test = (name, fn) => tests.push({ name, fn });
let base = '';
let browser = null;

test('from the consent, a name typed on the phone\'s keyboard, a casual contest by touch to the win\'s coins and its picture downloaded', async () => {
  const { page } = browser;
  await page.goto(`${base}?seed=${SEED}`);
  await untilStarted(page);
  await untilActive(page, '/Canvas/Dialog/Panel/Yes');
  await page.waitForTimeout(800);
  await shot(page, 'consent');
  await tap(page, '/Canvas/Dialog/Panel/Yes');
  await untilScene(page, 'MyMainMenu');
  await untilActive(page, '/Canvas/AvatarPanel/Panel');
  // The name field takes the phone's keyboard: typed there, the name is the player's.
  await tap(page, '/Canvas/AvatarPanel/Panel/NameField');
  const focused = await page.evaluate(() => document.activeElement && document.activeElement.id);
  if (focused !== 'name') throw new Error('the name field did not take the keyboard (focus on ' + focused + ')');
  await page.keyboard.type('Anna');
  await tap(page, '/Canvas/AvatarPanel/Panel/Save');
  await tap(page, '/Canvas/UI_Panel/Play');
  await untilScene(page, 'ModeSelection');
  await page.waitForTimeout(500);
  await tap(page, '/Canvas/UI_Panel/ModeScroller/Content/Casual');
  await tap(page, '/Canvas/UI_Panel/VsPanel/Start');
  await untilScene(page, 'CasualMode');
  await page.waitForTimeout(1500);
  for (const step of LOOK) await (step.drag ? drag(page, step.drag, step.dx) : tap(page, step.tap));
  await page.waitForTimeout(1500);
  await shot(page, 'dressing');
  await tap(page, `${C}/PreviewButton`);
  await page.waitForTimeout(3500);
  await tap(page, '/Canvas/PreviewPanel/Submit');
  await until('the win\'s coins', async () => { await closeAds(page); return (await readSave(page))?.Coins === 4000; }, 90);
  await untilStored(page);
  const save = await readSave(page);  // the name typed goes to the file with the next save: the win's
  if (save.PlayerName !== 'Anna') throw new Error('the typed name did not reach the save: ' + save.PlayerName);
  await page.waitForTimeout(1500);
  await shot(page, 'result');
  // The test banner shows whole over the result screen, as a whole redraw shows it: none of the presents since
  // it came up left it in pieces, and a resize event that kept the size left it blank.
  const { banners } = await probe(page);
  if (!banners.length) throw new Error('no test banner over the result screen');
  for (const when of ['the result screen', 'a resize event']) {
    if (when === 'a resize event') await page.evaluate(() => window.dispatchEvent(new Event('resize')));
    const { count, at } = await unlikeWholeRedraw(page, banners[0]);
    if (count) throw new Error(`on ${when} the banner differs from a whole redraw in ${count} pixels, within ${at}`);
  }
  // The end screen's camera saves the picture of her look: on a page, a PNG download that carries the look.
  const download = page.waitForEvent('download', { timeout: 15000 });
  await tap(page, '/Canvas/LevelComplete/Buttons/Camera');
  const file = await (await download).path();
  const png = fs.readFileSync(file);
  if (png.subarray(1, 4).toString() !== 'PNG') throw new Error('the download is not a PNG');
  if (!png.includes('styleduel-look')) throw new Error('the downloaded picture carries no look');
  // and the photo's panel says where it went: the page has no album.
  await until('the photo note of a download', async () => {
    const p = await probe(page, '/Canvas/SS_Panel/Saved');
    return p && p.shown === 'Saved to your downloads' ? p : null;
  }, 5).catch(async (e) => {
    throw new Error(`${e.message}: it reads "${(await probe(page, '/Canvas/SS_Panel/Saved'))?.shown}"`);
  });
  await page.waitForTimeout(1500);  // the photo's panel goes

  // Share: a browser with a share sheet (stubbed here, recording what it is handed) gets the picture as a file;
  // one without gets it as a download.
  await page.evaluate(() => {
    window.shared = [];
    const define = (name, value) => Object.defineProperty(navigator, name, { configurable: true, value });
    define('canShare', (data) => !!(data && data.files && data.files.length));
    define('share', (data) => {
      window.shared.push(Promise.all(data.files.map(async (f) => {
        const text = new TextDecoder('latin1').decode(await f.arrayBuffer());
        return { name: f.name, type: f.type, png: text.substring(1, 4) === 'PNG', look: text.includes('styleduel-look') };
      })));
      return Promise.resolve();
    });
  });
  await tap(page, '/Canvas/LevelComplete/Buttons/Share');
  await until('the share sheet', () => page.evaluate(() => window.shared.length > 0), 15);
  const [sheet] = await page.evaluate(() => window.shared[0]);
  if (!sheet || !sheet.png || !sheet.look || sheet.type !== 'image/png' || !sheet.name.endsWith('.png'))
    throw new Error('the share sheet got ' + JSON.stringify(sheet));
  await page.evaluate(() => ['share', 'canShare'].forEach((name) =>
    Object.defineProperty(navigator, name, { configurable: true, value: undefined })));
  const shareDownload = page.waitForEvent('download', { timeout: 15000 });
  await tap(page, '/Canvas/LevelComplete/Buttons/Share');
  const shareFile = fs.readFileSync(await (await shareDownload).path());
  if (shareFile.subarray(1, 4).toString() !== 'PNG' || !shareFile.includes('styleduel-look'))
    throw new Error('without a share sheet the download is not the picture with its look');
  if (await page.evaluate(() => window.shared.length) !== 1) throw new Error('the sheet was asked again');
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
  ({ page, context } = await openBrowser(profile));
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

// A second browser on a profile of its own, for what must meet a first visit: its service worker is off, so
// every file it asks for is the test server's (and the test's routes) answer.
let fresh = null;
let releaseSpa = null;
test('a link opens in a new tab after the web-link check; a refused link opens none', async () => {
  fresh = await openBrowser(newProfile(), { serviceWorkers: 'block' });
  const { page, context } = fresh;
  // Vibration recorded as the browser's call gets it.
  await context.addInitScript(() => {
    window.vibrations = [];
    Object.defineProperty(navigator, 'vibrate', { configurable: true,
      value: (pattern) => { window.vibrations.push(pattern); return true; } });
  });
  // The privacy link made one the check refuses (of the same length, so the pack's index still holds).
  await context.route('**/start.pack', async (route) => {
    const response = await route.fetch();
    const body = (await response.body()).toString('latin1')
      .replaceAll('"https://styleduel.example.com/privacy"', '"file:///styleduel.example.com/privacy"');
    await route.fulfill({ response, body: Buffer.from(body, 'latin1') });
  });
  await context.route('https://play.google.com/**', (route) => route.fulfill({ contentType: 'text/html', body: 'store' }));
  // The spa's pictures come only when the next test says so.
  releaseSpa = server.hold('spa.pack');
  await page.goto(base);
  await untilStarted(page);
  await tap(page, '/Canvas/Dialog/Panel/Yes');
  await untilScene(page, 'MyMainMenu');
  await tap(page, '/Canvas/AvatarPanel/Panel/Save');
  const tab = context.waitForEvent('page', { timeout: 10000 });
  await tap(page, '/Canvas/UI_Panel/RateUs');
  const store = await tab;
  await store.waitForURL(/^https:\/\/play\.google\.com\/store\/apps\/details\?id=com\.example\.styleduel$/, { timeout: 10000 });
  await store.close();
  let refused = null;
  context.on('page', (p) => { refused = refused || p.url() || 'a tab'; });
  await tap(page, '/Canvas/UI_Panel/PrivacyPolicy');
  await page.waitForTimeout(1500);
  if (refused) throw new Error('the refused link opened ' + refused);
  if (context.pages().length !== 1) throw new Error(`${context.pages().length} tabs after the refused link`);
});

test('a screen whose pictures are still on their way waits behind the loading bar, then shows them', async () => {
  const { page } = fresh;
  const barShown = () => page.evaluate(() => getComputedStyle(document.getElementById('loading')).display !== 'none');
  await tap(page, '/Canvas/UI_Panel/Play');
  await untilScene(page, 'ModeSelection');
  await page.waitForTimeout(500);
  await tap(page, '/Canvas/UI_Panel/ModeScroller/Content/Casual');
  await tap(page, '/Canvas/UI_Panel/VsPanel/Start/SpaFirst');
  await untilScene(page, 'FacialSpa');
  await until('the loading bar over the game', barShown, 10);
  if ((await probe(page, '/Canvas/Face')).drawn) throw new Error('the face is drawn before its pack came');
  await page.waitForTimeout(1000);
  if (!(await barShown())) throw new Error('the loading bar went before the files came');
  releaseSpa();
  await until('the loading bar gone', async () => !(await barShown()), 20);
  const face = await probe(page, '/Canvas/Face');
  if (!face.drawn) throw new Error(`the face's picture ${face.picture} is still missing once its pack came`);
});

test('a spa tool on her face vibrates through the browser\'s vibration call', async () => {
  const { page } = fresh;
  await untilActive(page, '/Canvas/ToolTray/Puff');
  await page.waitForTimeout(1500);  // the tool glides in to its place first
  const tool = await probe(page, '/Canvas/ToolTray/Puff');
  const face = await probe(page, '/Canvas/Face');
  await drag(page, '/Canvas/ToolTray/Puff', face.x - tool.x, face.y - tool.y);
  await until('a vibration', () => page.evaluate(() => window.vibrations.length > 0), 5);
  await fresh.context.close();
  fresh = null;
});

// A text's translation in po/<language>.po (a one-line entry without a context).
function translation(language, msgid) {
  const po = fs.readFileSync(new URL(`../../po/${language}.po`, import.meta.url), 'utf8');
  for (const e of po.matchAll(/(?<!msgctxt .*\n)^msgid "((?:[^"\\]|\\.)*)"\nmsgstr "((?:[^"\\]|\\.)+)"$/gm))
    if (JSON.parse(`"${e[1]}"`) === msgid) return JSON.parse(`"${e[2]}"`);
  throw new Error(`no ${language} entry for "${msgid}"`);
}
// The page's texts are in `language`: the service's and the label's at `label` (its English wording `msgid`).
async function expectLanguage(page, language, label, msgid) {
  const want = translation(language.replace('-', '_'), msgid);
  const r = await until(`"${want}"`, async () => {
    const p = await probe(page, label);
    return p && p.shown === want && p.language === language ? p : null;
  }, 10).catch(async (e) => {
    const p = await probe(page, label);
    throw new Error(`${e.message}: the page reads "${p?.shown}" in "${p?.language}"`);
  });
  return r;
}

test('a Hindi browser opens the game in Hindi; Spanish chosen in the settings shows at once and outlasts a reload', async () => {
  const own = newProfile();
  const { page, context } = await openBrowser(own, { locale: 'hi-IN' });
  const comfort = async () => {
    await tap(page, '/Canvas/UI_Panel/Settings');
    await tap(page, '/Canvas/SettingPanel/Panel/Comfort');
    await page.waitForTimeout(800);
  };
  try {
    await page.goto(base);
    await untilStarted(page);
    await untilActive(page, '/Canvas/Dialog/Panel/Yes');
    await expectLanguage(page, 'hi', '/Canvas/Dialog/Panel/Yes/Caption', 'Yes, let\'s play!');
    await page.waitForTimeout(800);
    await shot(page, 'hi_consent');
    await tap(page, '/Canvas/Dialog/Panel/Yes');
    await untilScene(page, 'MyMainMenu');
    await untilActive(page, '/Canvas/AvatarPanel/Panel');
    await tap(page, '/Canvas/AvatarPanel/Panel/NameField');
    await page.keyboard.type('Asha');
    await tap(page, '/Canvas/AvatarPanel/Panel/Save');
    await comfort();
    await expectLanguage(page, 'hi', '/Canvas/ComfortPanel/Panel/Language/Label', 'Language');
    await shot(page, 'hi_comfort');
    // Hindi, then Spanish, in the settings' order: one tap, and the page reads Spanish at once.
    await tap(page, '/Canvas/ComfortPanel/Panel/Language');
    await expectLanguage(page, 'es', '/Canvas/ComfortPanel/Panel/Language/Label', 'Language');
    await untilStored(page);
    await page.reload();
    await untilStarted(page);
    await untilScene(page, 'MyMainMenu');
    await comfort();
    await expectLanguage(page, 'es', '/Canvas/ComfortPanel/Panel/Language/Label', 'Language');
    const value = (await probe(page, '/Canvas/ComfortPanel/Panel/Language/Value')).shown;
    if (value !== 'Español') throw new Error('the language setting reads ' + value);
    await shot(page, 'es_comfort');
    await page.reload();
    await untilStarted(page);
    await tap(page, '/Canvas/UI_Panel/Play');
    await untilScene(page, 'ModeSelection');
    await page.waitForTimeout(1500);
    await shot(page, 'es_modes');
  } finally {
    await context.close().catch(() => {});
    fs.rmSync(own, { recursive: true, force: true });
  }
});

test('offline, a reload starts the game', async () => {
  const { page, context } = browser;
  await until('the service worker', () => page.evaluate(() => navigator.serviceWorker.ready.then(() => true)), 20);
  await page.reload();  // the worker now controls the page and has cached every file
  await untilStarted(page);
  await server.stop();
  await context.setOffline(true);
  await page.reload();
  await untilStarted(page, 30);
  await untilScene(page, 'MyMainMenu', 30);
});

// ---- run ----
let failed = 0;
try {
  server = await serve(site);
  base = server.url;
  browser = await openBrowser(profile);
  for (const t of tests) {
    const started = Date.now();
    try {
      await t.fn();
      console.log(`ok      ${t.name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
    } catch (e) {
      ++failed;
      console.log(`FAILED  ${t.name}: ${e.message}`);
      await (fresh || browser).page.screenshot({ path: path.join(profile, `failed-${failed}.png`) }).catch(() => {});
    }
  }
} finally {
  await browser?.context.close().catch(() => {});
  await fresh?.context.close().catch(() => {});
  await server?.stop();
  if (failed) console.log(`pictures of the failures: ${profile}`);
  else fs.rmSync(profile, { recursive: true, force: true });
}
process.exit(failed);
