// Keeps the game's files for starts without a network. Every file but the page and this worker lives under
// v/<version>/, named by the page of its own version, so a page always starts one version whole. A new version
// is cached whole beside the old one before it takes over; the old one goes once the new one is complete.
'use strict';
const VERSION = '@VERSION@';
const FILES = @FILES@;
const CACHE = 'styleduel-' + VERSION;

// A version's own folder never changes, so what the first visit just downloaded is taken from the browser's
// cache as it is (no second download of the game); the page, the manifest and the icons are asked afresh.
const request = (f) => new Request(f, { cache: f.startsWith('v/') ? 'force-cache' : 'reload' });

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches.open(CACHE)
      .then((cache) => cache.addAll(FILES.map(request)))
      .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((keys) => Promise.all(keys.filter((k) => k.startsWith('styleduel-') && k !== CACHE)
        .map((k) => caches.delete(k))))
      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // The page (any address of the folder) is this version's page; the rest is what the cache holds, else the
  // network (what is not the game's: nothing is cached on the way).
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  const isPage = request.mode === 'navigate' && url.pathname.startsWith(scope.pathname);
  event.respondWith(
    caches.open(CACHE).then((cache) =>
      cache.match(isPage ? new URL('index.html', scope).href : request, { ignoreSearch: isPage })
        .then((hit) => hit || fetch(request))));
});
