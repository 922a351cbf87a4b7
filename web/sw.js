// Zentrel's service worker: keeps this version's page, game and data for offline play. The build
// writes the cache name from everything listed here and gives each game file its content hash as
// a query, so a cached file is exactly one version of it.
const CACHE = 'zentrel-@CACHE_VERSION@';
const SHELL = @SHELL@;
// The older versions' caches; the page's art cache (zentrel-art-*) is the page's to keep.
const isOlderShell = (k) => k.startsWith('zentrel-') && !k.startsWith('zentrel-art-') && k !== CACHE;

// The page registers this worker only once the game has loaded, so on a first visit every file
// is already in the browser's HTTP cache: 'force-cache' takes it from there without the network.
// On an update, a file whose hash did not change is copied from the old cache; the rest (and
// the unversioned page, which must not come from an older HTTP cache entry) are fetched once.
async function fill(cache) {
  const older = (await caches.keys()).filter(isOlderShell);
  await Promise.all(SHELL.map(async (url) => {
    if (await cache.match(url)) return;
    for (const name of older) {
      const hit = await (await caches.open(name)).match(url);
      if (hit) return cache.put(url, hit);
    }
    const versioned = url.includes('?v=');
    const response = await fetch(new Request(url, { cache: versioned || older.length === 0 ? 'force-cache' : 'no-cache' }));
    if (!response.ok) throw new Error(`service worker: ${url} answered ${response.status}`);
    return cache.put(url, response);
  }));
}

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then(fill));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter(isOlderShell).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// The page asks a waiting version to take over once the player agrees to reload.
self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // Cache first, so a version never mixes with another; the page's own query (?seed=) still finds
  // the page, while a game file must match its version exactly.
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(request, { ignoreSearch: request.mode === 'navigate' }))
    .then((hit) => hit || fetch(request)));
});
