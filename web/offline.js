// The pages' service worker: every file the pages load is kept as it was
// last fetched, so the pages work without a network once loaded. The
// network is asked first, so a page always gets the newest build it can.
const kCache = 'tarnvalesk';
const kFiles = [
  './', 'index.html', 'check.html', 'style.css', 'editor.js', 'check.js', 'english.js', 'files.js',
  'offline-register.js', 'check-worker.js', 'checker-module.js', 'speller-web.js', 'speller-web.wasm', 'speller-check-web.js', 'speller-check-web.wasm',
  'hunspell.js', 'en_US.aff', 'en_US.dic', 'engine-words.tsv',
];

self.addEventListener('install', (e) => {
  e.waitUntil(caches.open(kCache).then((c) => c.addAll(kFiles)).then(() => self.skipWaiting()));
});
self.addEventListener('activate', (e) => e.waitUntil(self.clients.claim()));

self.addEventListener('fetch', (e) => {
  const url = new URL(e.request.url);
  if (e.request.method !== 'GET' || url.origin !== self.location.origin) return;
  e.respondWith(
    fetch(e.request)
      .then((r) => {
        if (r.ok) {
          const copy = r.clone();
          caches.open(kCache).then((c) => c.put(e.request, copy));
        }
        return r;
      })
      .catch(() => caches.match(e.request, { ignoreSearch: true })),
  );
});
