// Zentrel's service worker: keeps this version's page, game and data for offline play. The build
// writes the cache name from everything listed here, so each build gets a cache of its own.
const CACHE = 'zentrel-@CACHE_VERSION@';
const SHELL = [
  './', 'index.html', 'manifest.webmanifest',
  'icons/ball_red.png', 'icons/title.png', 'icons/zentrel.png',
  'zentrel.js', 'zentrel.wasm', 'zentrel.data',
];

self.addEventListener('install', (event) => {
  // Straight from the network: an HTTP cache must not mix an older file into this version.
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(SHELL.map((url) => new Request(url, { cache: 'reload' })))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('zentrel-') && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// The page asks a waiting version to take over once the player agrees to reload.
self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // Cache first, so a version never mixes with another; a query (?seed=) still finds the page.
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(request, { ignoreSearch: true }))
    .then((hit) => hit || fetch(request)));
});
