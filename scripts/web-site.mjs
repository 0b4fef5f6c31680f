// Lays out build-web/site/ from the linked game (build-web/out/), the page shell (web/) and the assets:
//   node scripts/web-site.mjs <out> <web> <assets> <site>
// The game's files go under v/<version>/ (the version: a hash of their bytes), the page names that folder, and
// the service worker lists exactly this version's files, so a start never mixes two versions.
//
// The assets go in packs, in the order web/packs.json gives: the first ("start") holds every file no later pack
// names, which is what the first screens need; the page mounts it before the game starts and fetches the others
// in the background, in that order (page.js). A pack is its files' bytes one after another; packs.json beside
// them lists each pack's files (path under the asset folder, size, offset in the pack). Files packs.json's
// "leave" names are not sent: the page never reads them.
import { createHash } from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';

const [out, web, assets, site] = process.argv.slice(2);

// ---- the packs ----
const table = JSON.parse(fs.readFileSync(path.join(web, 'packs.json'), 'utf8')).packs;
if (!table.length || table[0].paths.length) throw new Error('packs.json: the first pack takes what no other names');
const listed = [];
(function walk(rel) {
  for (const e of fs.readdirSync(path.join(assets, rel), { withFileTypes: true }).sort((a, b) =>
    (a.name < b.name ? -1 : a.name > b.name ? 1 : 0))) {
    const p = rel ? `${rel}/${e.name}` : e.name;
    if (e.isDirectory()) walk(p);
    else if (e.isFile()) listed.push(p);
  }
})('');
const left = JSON.parse(fs.readFileSync(path.join(web, 'packs.json'), 'utf8')).leave || [];
const packs = table.map((t) => ({ name: t.name, paths: t.paths, files: [] }));
for (const f of listed) {
  if (left.some((prefix) => f.startsWith(prefix))) continue;
  const owner = packs.find((p) => p.paths.some((prefix) => f.startsWith(prefix))) || packs[0];
  owner.files.push(f);
}
for (const p of packs) if (!p.files.length) throw new Error(`packs.json: pack ${p.name} takes no file`);
// The catalogue without its indentation: half the bytes for the game to read before the first frame (its keys
// are picture ids, none a number, so the order stays as it was).
const bytesOf = (f) => {
  const bytes = fs.readFileSync(path.join(assets, f));
  return f === 'catalog.json' ? Buffer.from(JSON.stringify(JSON.parse(bytes.toString('utf8')))) : bytes;
};
// Files of the same bytes (a card two styles share) are sent once: the earliest pack that has one holds the
// bytes and mounts them under every name, so each name still belongs to one pack.
const packFiles = packs.map(() => []);  // per pack: [name, bytes, offset], offset shared by copies
const packParts = packs.map(() => []);
const packSize = packs.map(() => 0);
const first = new Map();  // sha-256 -> [pack, offset]
packs.forEach((p, i) => {
  for (const f of p.files) {
    const bytes = bytesOf(f);
    const key = createHash('sha256').update(bytes).digest('hex');
    let at = first.get(key);
    if (!at) {
      at = [i, packSize[i]];
      first.set(key, at);
      packParts[i].push(bytes);
      packSize[i] += bytes.length;
    }
    packFiles[at[0]].push([f, bytes, at[1]]);
  }
});
const packBytes = packParts.map((parts) => Buffer.concat(parts));
const index = JSON.stringify(packs.map((p, i) => ({
  name: p.name,
  file: `${p.name}.pack`,
  bytes: packBytes[i].length,
  files: packFiles[i].map(([f, bytes, offset]) => [f, bytes.length, offset]),
})));

// ---- the version's files ----
const shellFiles = ['styleduel.js', 'styleduel.wasm', 'page.js'];
const source = (f) => (f === 'page.js' ? path.join(web, f) : path.join(out, f));
const contents = new Map(shellFiles.map((f) => [f, fs.readFileSync(source(f))]));
contents.set('packs.json', Buffer.from(index));
packs.forEach((p, i) => contents.set(`${p.name}.pack`, packBytes[i]));

const hash = createHash('sha256');
for (const [f, bytes] of contents) hash.update(f).update(bytes);
const version = hash.digest('hex').slice(0, 16);

fs.rmSync(path.join(site, 'v'), { recursive: true, force: true });
fs.mkdirSync(path.join(site, 'v', version), { recursive: true });
fs.mkdirSync(path.join(site, 'icons'), { recursive: true });
for (const [f, bytes] of contents) fs.writeFileSync(path.join(site, 'v', version, f), bytes);
for (const size of [256, 512]) {
  fs.copyFileSync(path.join(assets, 'pictures', 'app', `icon_${size}.png`), path.join(site, 'icons', `icon_${size}.png`));
}
fs.copyFileSync(path.join(web, 'manifest.webmanifest'), path.join(site, 'manifest.webmanifest'));
const page = fs.readFileSync(path.join(web, 'index.html'), 'utf8')
  .replace('src="page.js"', `src="v/${version}/page.js"`)
  .replace('src="styleduel.js"', `src="v/${version}/styleduel.js"`);
fs.writeFileSync(path.join(site, 'index.html'), page);

const files = ['./', 'index.html', 'manifest.webmanifest', 'icons/icon_256.png', 'icons/icon_512.png',
  ...[...contents.keys()].map((f) => `v/${version}/${f}`)];
const worker = fs.readFileSync(path.join(web, 'sw.js'), 'utf8')
  .replace('@VERSION@', version)
  .replace('@FILES@', JSON.stringify(files));
fs.writeFileSync(path.join(site, 'sw.js'), worker);
const mb = (n) => (n / 1048576).toFixed(1);
console.log(`web site: version ${version} in ${site}; packs ${packs.map((p, i) => `${p.name} ${mb(packBytes[i].length)} MB`).join(', ')}`);
