// Lays out build-web/site/ from the linked game (build-web/out/) and the page shell (web/):
//   node scripts/web-site.mjs <out> <web> <assets> <site>
// The game's files go under v/<version>/ (the version: a hash of their bytes), the page names that folder, and
// the service worker lists exactly this version's files, so a start never mixes two versions.
import { createHash } from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';

const [out, web, assets, site] = process.argv.slice(2);
const gameFiles = ['styleduel.js', 'styleduel.wasm', 'styleduel.data', 'page.js'];
const source = (f) => (f === 'page.js' ? path.join(web, f) : path.join(out, f));

const hash = createHash('sha256');
for (const f of gameFiles) hash.update(f).update(fs.readFileSync(source(f)));
const version = hash.digest('hex').slice(0, 16);

fs.rmSync(path.join(site, 'v'), { recursive: true, force: true });
fs.mkdirSync(path.join(site, 'v', version), { recursive: true });
fs.mkdirSync(path.join(site, 'icons'), { recursive: true });
for (const f of gameFiles) fs.copyFileSync(source(f), path.join(site, 'v', version, f));
for (const size of [256, 512]) {
  fs.copyFileSync(path.join(assets, 'pictures', 'app', `icon_${size}.png`), path.join(site, 'icons', `icon_${size}.png`));
}
fs.copyFileSync(path.join(web, 'manifest.webmanifest'), path.join(site, 'manifest.webmanifest'));
const page = fs.readFileSync(path.join(web, 'index.html'), 'utf8')
  .replace('src="page.js"', `src="v/${version}/page.js"`)
  .replace('src="styleduel.js"', `src="v/${version}/styleduel.js"`);
fs.writeFileSync(path.join(site, 'index.html'), page);

const files = ['./', 'index.html', 'manifest.webmanifest', 'icons/icon_256.png', 'icons/icon_512.png',
  ...gameFiles.map((f) => `v/${version}/${f}`)];
const worker = fs.readFileSync(path.join(web, 'sw.js'), 'utf8')
  .replace('@VERSION@', version)
  .replace('@FILES@', JSON.stringify(files));
fs.writeFileSync(path.join(site, 'sw.js'), worker);
console.log(`web site: version ${version} in ${site}`);
