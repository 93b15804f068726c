// Registers the pages' service worker (offline.js), which keeps what they
// load for use without a network. Where the browser has none (or refuses
// it, as it does outside a secure origin), the pages work online only.
export function workOffline() {
  if (!('serviceWorker' in navigator)) return Promise.resolve(null);
  return navigator.serviceWorker.register('offline.js').catch((e) => {
    console.warn('no offline copy:', e);
    return null;
  });
}
